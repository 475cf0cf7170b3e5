#include "engine/platform/win32/input_thread_win32.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace velmor::platform::win32 {

namespace {

// A thread message that only says "requests are waiting": it carries
// nothing, so one posted by another process can do no more than make the
// thread look at an empty list.
constexpr UINT kWake = WM_APP + 0x200;

struct Request {
  const std::function<void()>* work = nullptr;
  bool done = false;  // under the mutex
};

class InputThread {
 public:
  InputThread() = default;
  InputThread(const InputThread&) = delete;
  InputThread& operator=(const InputThread&) = delete;
  ~InputThread() {
    // Only reached at process exit with the engine never stopped. Joining
    // here could wait on the loader lock the exiting process holds; the
    // process ends the thread and its hooks anyway.
    if (thread_.joinable()) thread_.detach();
  }

  bool Run(const std::function<void()>& work) {
    if (OnThread()) {
      work();
      return true;
    }
    Request request{&work};
    DWORD id = 0;
    {
      std::unique_lock lock(mutex_);
      if (!StartLocked(lock)) return false;
      pending_.push_back(&request);
      id = id_.load();
    }
    // Posted outside the lock; a lost wake-up (a full queue) is made good by
    // the next one, and the thread also looks before it ends.
    PostThreadMessageW(id, kWake, 0, 0);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return request.done; });
    return true;
  }

  void Stop() {
    DWORD id = 0;
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable() || stopping_) return;
      stopping_ = true;
      id = id_.load();
    }
    PostThreadMessageW(id, WM_QUIT, 0, 0);
    thread_.join();
    std::lock_guard lock(mutex_);
    id_.store(0);
    stopping_ = false;
  }

  bool OnThread() const {
    const DWORD id = id_.load();
    return id != 0 && id == GetCurrentThreadId();
  }

 private:
  bool StartLocked(std::unique_lock<std::mutex>& lock) {
    if (stopping_) return false;
    if (thread_.joinable()) return true;
    started_ = false;
    thread_ = std::thread([this] { Loop(); });
    changed_.wait(lock, [&] { return started_; });
    return true;
  }

  void Loop() {
    MSG msg;
    // The first call creates the thread's message queue, so that nothing
    // posted to it before the loop starts is lost.
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    {
      std::lock_guard lock(mutex_);
      id_.store(GetCurrentThreadId());
      started_ = true;
    }
    changed_.notify_all();
    for (;;) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == -1) break;
      if (got == 0) {
        // A quit another process posted does not end the hooks' loop.
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        continue;
      }
      if (msg.hwnd == nullptr && msg.message == kWake) {
        RunPending();
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Nobody is left waiting on a request made before the stop.
    RunPending();
  }

  void RunPending() {
    for (;;) {
      Request* request = nullptr;
      {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        request = pending_.front();
        pending_.pop_front();
      }
      (*request->work)();
      {
        std::lock_guard lock(mutex_);
        request->done = true;
      }
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Request*> pending_;  // under mutex_
  bool started_ = false;          // under mutex_
  bool stopping_ = false;         // under mutex_
  std::atomic<DWORD> id_{0};
  std::thread thread_;
};

InputThread& Thread() {
  static InputThread thread;
  return thread;
}

}  // namespace

bool RunOnInputThread(const std::function<void()>& work) {
  return Thread().Run(work);
}

void StopInputThread() {
  Thread().Stop();
}

bool OnInputThread() {
  return Thread().OnThread();
}

}  // namespace velmor::platform::win32
