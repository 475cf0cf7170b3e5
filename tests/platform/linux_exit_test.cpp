// What a process killed with SIGKILL leaves behind, on the real backend: no
// key or button it pressed stays down on the X server, and a scheme switch
// or save cut short at any point reads back, after the recovery every start
// runs, as all of one scheme.

// GoogleTest first: Xlib defines macros (None, Bool) that its templates use as names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/file_set.h"
#include "support/temp_dir.h"
#include "tests/platform/linux/child_process.h"
#include "tests/platform/linux/x11_test_client.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;

TEST(KilledEngine, KeysAndButtonsItPressedComeUp) {
  if (!testing_x11::HaveDisplay()) GTEST_SKIP() << "no X display";
  testing_x11::TestDisplay dpy;
  ASSERT_TRUE(dpy);
  const KeyCode shift = XKeysymToKeycode(dpy.get(), XK_Shift_L);
  auto shiftDown = [&] {
    char keys[32] = {};
    XQueryKeymap(dpy.get(), keys);
    return (keys[shift / 8] & (1 << (shift % 8))) != 0;
  };
  auto leftDown = [&] {
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask = 0;
    XQueryPointer(dpy.get(), DefaultRootWindow(dpy.get()), &root, &child, &rx, &ry, &wx, &wy,
                  &mask);
    return (mask & Button1Mask) != 0;
  };
  ASSERT_FALSE(shiftDown());

  testing_proc::ChildProcess driver(VELMOR_KILL_DRIVER, {"hold"}, {});
  ASSERT_TRUE(driver.started());
  ASSERT_EQ(driver.ReadLine(10s), "ready");
  // The driver's requests reach the server in order but are not waited for.
  const auto pressedBy = std::chrono::steady_clock::now() + 5s;
  while (!(shiftDown() && leftDown()) && std::chrono::steady_clock::now() < pressedBy)
    std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(shiftDown());
  ASSERT_TRUE(leftDown());
  driver.Kill();
  // The guard process sees the socket close and lets go; a user waits no
  // longer than a second.
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while ((shiftDown() || leftDown()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(shiftDown());
  EXPECT_FALSE(leftDown());
}

TEST(KilledEngine, SchemeSwitchesAndSavesNeverLeaveAMixedSet) {
  test::TempDir dir;
  for (const char* s : {"a", "b"}) {
    dir.Write(std::string("profiles/") + s + "/map.json",
              std::string("{\"rules\":[],\"scheme\":\"") + s + "\"}");
    dir.Write(std::string("profiles/") + s + "/devmap.json",
              std::string("{\"rules\":[],\"scheme\":\"") + s + "\"}");
  }
  auto schemeOf = [](const std::string& text) -> std::string {
    for (const char* s : {"a", "b"})
      if (text == std::string("{\"rules\":[],\"scheme\":\"") + s + "\"}") return s;
    return "(" + text + ")";
  };

  std::mt19937 random(12345);
  const auto stopAt = std::chrono::steady_clock::now() + 60s;
  int iterations = 0, interrupted = 0;
  for (; iterations < 300 && std::chrono::steady_clock::now() < stopAt; ++iterations) {
    {
      testing_proc::ChildProcess driver(VELMOR_KILL_DRIVER, {"schemes", dir.path().string()}, {});
      ASSERT_TRUE(driver.started());
      ASSERT_EQ(driver.ReadLine(10s), "ready");
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
      driver.Kill();
    }
    // What the next start does before it reads anything.
    if (RecoverFileSet(dir.path())) ++interrupted;
    SCOPED_TRACE("iteration " + std::to_string(iterations));
    const std::string live = schemeOf(dir.Read("map.json"));
    ASSERT_TRUE(live == "a" || live == "b") << live;
    ASSERT_EQ(schemeOf(dir.Read("devmap.json")), live);
    const std::string marker = dir.Read("profiles/_active.txt");
    ASSERT_TRUE(marker == live || marker == "c") << marker << " beside " << live;
    const std::string saved = schemeOf(dir.Read("profiles/c/map.json"));
    ASSERT_TRUE(saved == "a" || saved == "b") << saved;
    ASSERT_EQ(schemeOf(dir.Read("profiles/c/devmap.json")), saved);
    ASSERT_FALSE(std::filesystem::exists(dir / kFileSetJournal));
  }
  std::printf("kill loop: %d iterations, %d killed inside a committed change\n", iterations,
              interrupted);
  EXPECT_GE(iterations, 100);
}

}  // namespace
}  // namespace velmor
