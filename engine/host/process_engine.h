#pragma once

// The engine the C API drives, for the process's own hosts (the headless
// host's voice line, its quit request and its wait for running fields).
// Null before the first OverlayEngineStart.

#include "engine/host/engine.h"

namespace velmor {

Engine* ProcessEngine();

}  // namespace velmor
