// A process for the tests that kill it with SIGKILL in the middle of its
// work, on the real backend:
//
//   velmor_kill_driver schemes DIR   switch DIR's live rules between the
//                                    schemes "a" and "b" and save them as
//                                    "c", over and over
//   velmor_kill_driver hold          press Shift and the left button and
//                                    wait
//
// Each prints "ready" once its work is under way.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/file_set.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/input.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "schemes" && argc == 3) {
    const std::filesystem::path dir = argv[2];
    velmor::RecoverFileSet(dir);
    for (unsigned i = 0;; ++i) {
      velmor::mapping::CopySchemeToLive(dir, i % 2 ? u"b" : u"a");
      velmor::mapping::SaveScheme(dir, u"c");
      if (i == 0) {
        std::puts("ready");
        std::fflush(stdout);
      }
    }
  }
  if (mode == "hold") {
    velmor::platform::SendKey(0x10, false, false);
    velmor::platform::SendMouseButton(0, false);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  std::fputs("usage: velmor_kill_driver schemes DIR | hold\n", stderr);
  return 2;
}
