#pragma once

// Input synthesis and the input state the engine reads. Callable from any
// thread.

#include <cstdint>
#include <string>

namespace velmor::platform {

// One keyboard event for a Windows virtual key. The backend derives the
// scan code (Win32: MapVirtualKeyW) and sends by scan code, with the
// extended flag when asked. A release of a key the engine pressed carries
// the flags of that press whatever `extended` says: the scan code with the
// other flag is another key (the arrow and the keypad digit), and releasing
// that one would leave the pressed key down.
void SendKey(std::uint16_t vk, bool extended, bool up);

// One mouse button event with no motion: 0 left, 1 right, 2 middle, 3 X1, 4 X2.
void SendMouseButton(int button, bool up);

// The asynchronous (physical or synthesized) down state of a virtual key,
// mouse buttons included (1 left, 2 right, 4 middle, 5 X1, 6 X2).
bool IsKeyDown(int vk);

// Releases every key and button this process has pressed through SendKey
// and SendMouseButton and not released yet. Every exit path calls it. On
// Windows it is safe in a crash handler (no lock, no allocation). On X11 a
// crash cannot reach the X server safely, so a small guard process that the
// backend starts with the first press does it when this process dies.
void ReleaseEngineInput();
// Whether something this process pressed is still down.
bool EngineInputHeld();

// Opens a URL, document or program with the shell's "open" verb. Results
// are not reported.
void ShellOpen(const std::u16string& target);

}  // namespace velmor::platform
