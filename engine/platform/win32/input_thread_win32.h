#pragma once

// The thread the low-level hooks live on. Windows calls a low-level hook on
// the thread that installed it and holds the desktop's input until it
// returns; installed from the GUI thread, which a takeover can keep busy for
// minutes, every key and click would wait on it, and Windows silently drops
// a hook that keeps it waiting. This thread has a message loop of its own
// and runs nothing but the hooks and the requests to install or remove them.

#include <functional>

namespace velmor::platform::win32 {

// Runs `work` on the input thread and returns once it has run, starting the
// thread on first use; on the input thread itself it runs at once. False,
// with `work` not run, when the thread cannot be started or is stopping.
// `work` must not wait for the caller's thread.
bool RunOnInputThread(const std::function<void()>& work);

// Ends the input thread after the requests already made; the next request
// starts a new one. The hooks must have been removed first: a hook outlives
// nothing but its thread's loop.
void StopInputThread();

// Whether the calling thread is the input thread.
bool OnInputThread();

}  // namespace velmor::platform::win32
