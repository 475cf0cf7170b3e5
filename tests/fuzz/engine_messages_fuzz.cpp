// What another process can send the engine's main window: any message with
// any two numbers (PostMessage on Windows, the host socket on X11) and any
// copy-data request. None may crash the engine or make it read memory it
// did not allocate; the worst a request may do is what the engine's own
// posts do.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/engine_messages.h"
#include "engine/host/engine.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"

namespace {

velmor::Engine& TheEngine() {
  static velmor::Engine* engine = [] {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("velmor-fuzz-messages-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // A wheel with fields, so the run-field and select-wheel paths have
    // something to find; voice off.
    std::FILE* f = std::fopen((dir / "config.json").string().c_str(), "wb");
    if (f) {
      std::fputs("{\"voiceEnabled\": false}", f);
      std::fclose(f);
    }
    velmor::platform::fake::Reset();
    auto* e = new velmor::Engine(velmor::platform::fake::Clock(), dir);
    e->Start();
    return e;
  }();
  return *engine;
}

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T v{};
  const std::size_t n = size < sizeof v ? size : sizeof v;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmor::Engine& engine = TheEngine();
  while (size > 0) {
    const auto kind = Take<std::uint8_t>(data, size);
    if (kind % 4 == 0) {
      // Copy-data: a tag and the rest of a short run of bytes.
      const auto tag = Take<std::uint8_t>(data, size);
      const auto len = static_cast<std::size_t>(Take<std::uint8_t>(data, size));
      const std::size_t n = len < size ? len : size;
      // The quit tag would end the loop of a host that has one; the fake's
      // has none to end.
      velmor::platform::fake::DeliverCopyData(tag % 4, data, n);
      data += n;
      size -= n;
    } else {
      // A message of the engine's range most of the time, any otherwise
      // (the toggle key's hotkey message among them).
      auto msg = Take<std::uint32_t>(data, size);
      if (kind % 4 == 1) msg = velmor::kWmApp + msg % 16;
      if (kind % 4 == 2) msg = velmor::kWmHotkey;
      const auto w = Take<std::uint64_t>(data, size);
      const auto l = Take<std::int64_t>(data, size);
      velmor::platform::PostEngineMessage(msg, static_cast<std::uintptr_t>(w),
                                          static_cast<std::intptr_t>(l));
    }
    velmor::platform::fake::PumpMessages();
  }
  // Fields started by the messages end at once on the fake clock.
  engine.Steps().WaitForFieldsIdle(10000);
  if (engine.WheelVisible()) engine.HideWheel();
  velmor::platform::fake::ClearEvents();
  return 0;
}
