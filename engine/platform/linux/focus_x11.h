#pragma once

// Whether the window in front belongs to this process, followed from the
// events the server sends instead of asked at each captured mouse press.
//
// In front is what ForegroundWindow says: the window manager's
// _NET_ACTIVE_WINDOW where one publishes it, else the core input focus.
// The first is followed through PropertyNotify on the root; the second
// through FocusIn/FocusOut on the root and on every top-level window (X
// sends no event to the root when the focus goes from one top-level window
// to another, but each of the two hears of it). Both come in the one stream
// with the grabs' presses, so the answer taken while reading a press is the
// one that held when the server handled it.
//
// Everything here runs under an X11Session.

#include <X11/Xlib.h>

namespace velmor::platform::linux_backend {

// Selects the events and reads the state once; later calls do nothing.
void StartFocusTracking(Display* dpy);
// Follows `ev` (any event of the connection, read in order).
void TrackFocusEvent(Display* dpy, const XEvent& ev);
// Once every event read so far has been followed: a focus that went to a
// window too new to have been watched is asked for, so that it is known
// from here on.
void SettleFocus(Display* dpy);

enum class Ownership { kUnknown, kOurs, kNotOurs };
// As of the last event followed; kUnknown while not tracking, or when the
// focus went to a window too new to have been seen.
Ownership TrackedForegroundOwnership();

// Asked of the server, the slow way: walks up from `w` to the first window
// that names its process.
bool WindowOfOwnProcess(Display* dpy, Window w);

}  // namespace velmor::platform::linux_backend
