// The engine's event queue on Linux, driven as the Qt host will drive it
// (poll the descriptor, dispatch) and by RunEventLoop; and the requests of
// other processes, sent by copies of this test binary started as helpers.

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/linux/event_queue_linux.h"
#include "engine/platform/program_dir.h"
#include "tests/platform/linux/child_process.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// ---- the helper side: this binary started with VELMOR_QUEUE_HELPER set ----

std::uint64_t Fnv1a(const void* data, std::size_t n) {
  // Hashes the bytes with the 64-bit FNV-1a scheme (each byte XORed in, then a multiply), so a
  // payload's content can be compared in one printed line; for n == 0 the result is the starting
  // value and data is never read, which is why the tests pass nullptr with size 0.
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= static_cast<const unsigned char*>(data)[i];
    h *= 0x100000001B3ull;
  }
  return h;
}

// Produces the line a listening helper prints for copy data and the tests rebuild to compare
// against: the tag, the byte count and the hash as 16 hex digits, which fit in 96 bytes even for
// the largest tag.
std::string CopyDataLine(std::uintptr_t tag, const void* data, std::size_t n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "copydata %llu %zu %016llx", static_cast<unsigned long long>(tag),
                n, static_cast<unsigned long long>(Fnv1a(data, n)));
  return buf;
}

// Prints what it receives, one line each, and stops on copy-data tag 2.
class PrintingSink : public platform::EngineEvents {
 public:
  // Each line is flushed at once, since the parent reads the helper's stdout line by line through
  // a pipe while the helper is still running.
  void OnMessage(std::uint32_t msg, std::uintptr_t w, std::intptr_t l) override {
    std::printf("message %X %llu %lld\n", msg, static_cast<unsigned long long>(w),
                static_cast<long long>(l));
    std::fflush(stdout);
  }
  void OnTimer(std::uint32_t id) override { std::printf("timer %u\n", id); }
  void OnCopyData(std::uintptr_t tag, const void* data, std::size_t n) override {
    std::printf("%s\n", CopyDataLine(tag, data, n).c_str());
    std::fflush(stdout);
    // QuitEventLoop makes RunEventLoop in the "listen" helper return, so the helper exits with
    // status 0 once this line is printed and the tests' Lines() then reaches the end of its
    // output.
    if (tag == kCopyDataQuit) platform::QuitEventLoop();
  }
  void OnHotkey(int id) override { std::printf("hotkey %d\n", id); }
  // Replies with the request's units in reverse order, and a long reply
  // for the request "long".
  std::u16string OnRequest(const void* data, std::size_t n) override {
    // The request is read as n / 2 UTF-16 units, so an odd trailing byte is dropped; "status"
    // arrives as 12 bytes, is printed as "request 12" and answered "sutats".
    std::u16string text(n / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    std::printf("request %zu\n", n);
    std::fflush(stdout);
    if (text == u"long") return std::u16string(100000, u'x');
    return std::u16string(text.rbegin(), text.rend());
  }
};

// Byte i is i * 7 + (i >> 8), truncated to 8 bits; the high part changes the pattern from one
// 256-byte block to the next (byte 256 is 1793 mod 256 = 1, not 0), so a payload shifted by a
// whole block would not hash the same.
std::vector<unsigned char> Pattern(std::size_t n) {
  std::vector<unsigned char> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(i * 7 + (i >> 8));
  return v;
}

// "listen" | "copydata TAG SIZE" (a fixed pattern of SIZE bytes) | "post MSG W L".
// Exit status 0 when the request was taken, 1 when no engine answered.
int RunHelper(const std::string& command) {
  // Exit statuses beyond those above: 3 when this helper could not start its own queue, 2 for an
  // unknown verb.
  std::istringstream in(command);
  std::string verb;
  in >> verb;
  if (verb == "listen") {
    PrintingSink sink;
    if (!platform::StartEventQueue(&sink)) return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    platform::RunEventLoop();
    return 0;
  }
  if (verb == "copydata") {
    unsigned long long tag = 0;
    std::size_t size = 0;
    in >> tag >> size;
    auto bytes = Pattern(size);
    return platform::SendCopyDataToRunningEngine(tag, bytes.data(), bytes.size()) ? 0 : 1;
  }
  if (verb == "request") {
    // The rest of the line, ASCII, as UTF-16; the reply's length and its
    // ASCII units are printed.
    std::string text;
    // Each ASCII char becomes one UTF-16 unit; the reply is printed as its length plus its text,
    // or "(long)" once it exceeds 40 units.
    std::getline(in >> std::ws, text);
    auto reply = platform::RequestRunningEngine(std::u16string(text.begin(), text.end()));
    if (!reply) return 1;
    std::string ascii;
    for (char16_t c : *reply) ascii += c < 128 ? static_cast<char>(c) : '?';
    std::printf("%zu %s\n", reply->size(), ascii.size() > 40 ? "(long)" : ascii.c_str());
    return 0;
  }
  if (verb == "post") {
    std::uint32_t msg = 0;
    unsigned long long w = 0;
    long long l = 0;
    in >> std::hex >> msg >> std::dec >> w >> l;
    return platform::PostToRunningEngine(msg, w, static_cast<std::intptr_t>(l)) ? 0 : 1;
  }
  return 2;
}

// Runs during static initialisation, before GoogleTest's main, so a copy started with
// VELMOR_QUEUE_HELPER acts as a helper and never runs the tests; std::_Exit skips stdio flushing
// and static destructors, hence the explicit flush before it.
[[maybe_unused]] const int kHelperHook = [] {
  if (const char* command = std::getenv("VELMOR_QUEUE_HELPER")) {
    int rc = RunHelper(command);
    std::fflush(stdout);
    std::_Exit(rc);
  }
  return 0;
}();

// ---- the tests ----

struct Delivery {
  enum class Kind { kMessage, kTimer } kind;
  std::uint32_t id;  // message or timer id
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  // Time of delivery, against which the timer test checks that no firing comes before its due
  // time.
  Steady::time_point at;
};

constexpr std::uint32_t kTestMsg = kWmApp + 0x100;
constexpr std::uint32_t kHeapMsg = kWmApp + 0x101;

class RecordingSink : public platform::EngineEvents {
 public:
  void OnMessage(std::uint32_t msg, std::uintptr_t w, std::intptr_t l) override {
    // The poster allocated a std::string and passed its address as lParam; taking it into a
    // unique_ptr frees it here, so each heap message must be delivered exactly once.
    if (msg == kHeapMsg) {
      // The receiver owns a heap payload.
      std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(l));
      heapTexts.push_back(*text);
    }
    deliveries.push_back({Delivery::Kind::kMessage, msg, w, l, Steady::now()});
    if (onMessage) onMessage(msg);
  }
  void OnTimer(std::uint32_t id) override {
    deliveries.push_back({Delivery::Kind::kTimer, id, 0, 0, Steady::now()});
    if (onTimer) onTimer(id);
  }
  void OnCopyData(std::uintptr_t, const void*, std::size_t) override {}
  void OnHotkey(int) override {}

  std::vector<Delivery> deliveries;
  std::vector<std::string> heapTexts;
  std::function<void(std::uint32_t)> onTimer, onMessage;
};

class LinuxEventQueue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::StartEventQueue(&sink_)); }
  void TearDown() override { platform::StartEventQueue(nullptr); }

  // The host side: wait on the descriptor, dispatch, until `done` or the
  // deadline.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    // done() is checked before each wait, so the loop returns at once if the condition already
    // holds; DispatchEngineEvents runs after every poll, whether it woke on input or on the
    // timeout.
    auto deadline = Steady::now() + timeout;
    while (!done()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
      if (left.count() <= 0) return false;
      pollfd p{platform::EventQueueFd(), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left.count()));
      platform::DispatchEngineEvents();
    }
    return true;
  }

  std::size_t CountTimers() const {
    std::size_t n = 0;
    for (auto& d : sink_.deliveries) n += d.kind == Delivery::Kind::kTimer;
    return n;
  }

  RecordingSink sink_;
};

TEST_F(LinuxEventQueue, PostsFromManyThreadsArriveEachInItsOrder) {
  constexpr int kThreads = 4, kPerThread = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i)
        platform::PostEngineMessage(kTestMsg, static_cast<std::uintptr_t>(t), i);
      platform::PostEngineMessage(
          kHeapMsg, 0,
          reinterpret_cast<std::intptr_t>(new std::string("from thread " + std::to_string(t))));
    });
  }
  // 4 threads × (500 numbered posts + 1 heap post) = 2004 deliveries; threads are joined only
  // after pumping, since their posts are consumed while they run.
  ASSERT_TRUE(PumpUntil([&] { return sink_.deliveries.size() == kThreads * (kPerThread + 1); }));
  for (auto& th : threads) th.join();

  // next[t] is the lParam expected next from thread t: posts of different threads may interleave,
  // but each thread's own must arrive as 0, 1, …, 499.
  std::vector<std::intptr_t> next(kThreads, 0);
  for (const Delivery& d : sink_.deliveries) {
    if (d.id != kTestMsg) continue;
    ASSERT_LT(d.wParam, static_cast<std::uintptr_t>(kThreads));
    EXPECT_EQ(d.lParam, next[d.wParam]) << "thread " << d.wParam;
    next[d.wParam] = d.lParam + 1;
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kPerThread);
  // Sorted because the threads' heap posts arrive in no fixed order relative to each other.
  std::sort(sink_.heapTexts.begin(), sink_.heapTexts.end());
  EXPECT_EQ(sink_.heapTexts, (std::vector<std::string>{"from thread 0", "from thread 1",
                                                       "from thread 2", "from thread 3"}));
  // -1 means no timer is pending, as none was set in this test.
  EXPECT_EQ(platform::MsUntilNextTimer(), -1);
}

TEST_F(LinuxEventQueue, TimersFireInTimeOrderAndObeyKillAndRestart) {
  // 11 every 30 ms, killed at its second firing, which also restarts 13 so
  // it is due at 60 + 100 ms instead of 100. 12 every 70 ms.
  // Due times: 11@30 11@60 12@70 12@140 13@160 12@210.
  const auto start = Steady::now();
  platform::SetEngineTimer(11, 30);
  platform::SetEngineTimer(12, 70);
  platform::SetEngineTimer(13, 100);
  int fired11 = 0;
  Steady::time_point restarted13;
  sink_.onTimer = [&](std::uint32_t id) {
    if (id == 11 && ++fired11 == 2) {
      platform::KillEngineTimer(11);
      restarted13 = Steady::now();
      platform::SetEngineTimer(13, 100);
    }
    // Timer 13 kills itself on its first firing, so it appears once in the expected ids.
    if (id == 13) platform::KillEngineTimer(13);
  };
  // Measured right after the timers are set, so the first due time, timer 11's, bounds it to 1..30
  // ms.
  const int until = platform::MsUntilNextTimer();
  EXPECT_GT(until, 0);
  EXPECT_LE(until, 30);
  ASSERT_TRUE(PumpUntil([&] { return CountTimers() == 6; }));
  platform::KillEngineTimer(12);
  EXPECT_EQ(platform::MsUntilNextTimer(), -1);

  std::vector<std::uint32_t> ids;
  for (auto& d : sink_.deliveries) ids.push_back(d.id);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{11, 11, 12, 12, 13, 12}));
  // Never early: each firing comes at or after its due time.
  const std::chrono::milliseconds due[] = {30ms, 60ms, 70ms, 140ms, 0ms, 210ms};
  for (std::size_t i = 0; i < sink_.deliveries.size(); ++i) {
    if (i == 4) continue;  // the restarted timer, checked against its restart
    EXPECT_GE(sink_.deliveries[i].at - start, due[i]) << "firing " << i;
  }
  EXPECT_GE(sink_.deliveries[4].at - restarted13, 100ms);
}

TEST_F(LinuxEventQueue, TimerMessagesAndPostsWakeTheDescriptor) {
  pollfd p{platform::EventQueueFd(), POLLIN, 0};
  ASSERT_GE(p.fd, 0);
  platform::DispatchEngineEvents();
  // A zero-timeout poll returns 0 when nothing is pending and 1 once an event waits, without
  // consuming it.
  EXPECT_EQ(poll(&p, 1, 0), 0) << "readable with nothing due";
  platform::PostEngineMessage(kTestMsg, 1, 2);
  EXPECT_EQ(poll(&p, 1, 0), 1);
  platform::DispatchEngineEvents();
  ASSERT_EQ(sink_.deliveries.size(), 1u);
  EXPECT_EQ(poll(&p, 1, 0), 0);
  // A handler that posts again runs in the next dispatch, and the
  // descriptor says so.
  sink_.onMessage = [](std::uint32_t) { platform::PostEngineMessage(kTestMsg + 1); };
  platform::PostEngineMessage(kTestMsg);
  platform::DispatchEngineEvents();
  // Only the first post is delivered in that dispatch; the one its handler posts stays queued and
  // keeps the descriptor readable.
  EXPECT_EQ(sink_.deliveries.size(), 2u);
  EXPECT_EQ(poll(&p, 1, 0), 1);
}

TEST_F(LinuxEventQueue, RunEventLoopEndsOnQuitFromAThreadOrASignal) {
  // The post may happen before RunEventLoop starts; the check below requires it to be delivered
  // before the quit ends the loop.
  std::thread poster([] {
    platform::PostEngineMessage(kTestMsg, 7);
    platform::QuitEventLoop();
  });
  platform::RunEventLoop();
  poster.join();
  ASSERT_FALSE(sink_.deliveries.empty());
  EXPECT_EQ(sink_.deliveries.front().wParam, 7u);

  struct sigaction sa {
  }, old{};
  sa.sa_handler = [](int) { platform::QuitEventLoop(); };
  sigemptyset(&sa.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &sa, &old), 0);
  const pthread_t loopThread = pthread_self();
  // The signal is aimed at the thread running RunEventLoop, so QuitEventLoop is called from a
  // signal handler on that thread; the old disposition is restored afterwards.
  std::thread signaller([loopThread] { pthread_kill(loopThread, SIGUSR1); });
  platform::RunEventLoop();
  signaller.join();
  sigaction(SIGUSR1, &old, nullptr);
}

// Copies of this binary in folders of their own are engines and senders
// whose names no other test run shares.
class CrossProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary root is named by pid and a clock reading so concurrent or repeated runs get
    // distinct folders.
    root_ = std::filesystem::temp_directory_path() /
            ("velmor-queue-" + std::to_string(getpid()) + "-" +
             std::to_string(Steady::now().time_since_epoch().count()));
    for (const char* name : {"a", "b", "none"}) {
      auto dir = root_ / name;
      std::filesystem::create_directories(dir);
      auto self = platform::ProgramDirectory() / "velmor_platform_tests";
      std::error_code ec;
      // A hard link fails across file systems, among other cases; then the binary is copied
      // instead, and copy_file throws if that fails too.
      std::filesystem::create_hard_link(self, dir / "velmor_platform_tests", ec);
      if (ec) std::filesystem::copy_file(self, dir / "velmor_platform_tests");
    }
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string Binary(const char* dir) { return (root_ / dir / "velmor_platform_tests").string(); }

  // The helper gets no arguments; its command travels in VELMOR_QUEUE_HELPER, which kHelperHook
  // reads at start-up.
  std::unique_ptr<testing_proc::ChildProcess> Start(const char* dir, const std::string& command) {
    return std::make_unique<testing_proc::ChildProcess>(
        Binary(dir), std::vector<std::string>{},
        std::vector<std::string>{"VELMOR_QUEUE_HELPER=" + command});
  }
  // Runs a sender to the end; its exit status.
  std::optional<int> Send(const char* dir, const std::string& command) {
    auto child = Start(dir, command);
    return child->Wait(20s);
  }
  std::vector<std::string> Lines(testing_proc::ChildProcess& child) {
    std::vector<std::string> lines;
    while (auto line = child.ReadLine(10s)) lines.push_back(*line);
    return lines;
  }

  std::filesystem::path root_;
};

TEST_F(CrossProcess, RequestsReachOnlyTheEngineOfTheSameFolder) {
  auto engineA = Start("a", "listen");
  auto engineB = Start("b", "listen");
  ASSERT_EQ(engineA->ReadLine(20s), "ready");
  ASSERT_EQ(engineB->ReadLine(20s), "ready");

  constexpr std::size_t kBig = 64 * 1024;
  // Sizes 5, 64 KiB and 0 check that small, large and empty payloads arrive whole and in order.
  EXPECT_EQ(Send("a", "copydata 1 5"), 0);
  EXPECT_EQ(Send("a", "copydata 1 " + std::to_string(kBig)), 0);
  EXPECT_EQ(Send("a", "copydata 9 0"), 0);
  EXPECT_EQ(Send("a", "post 8004 3 9"), 0);
  EXPECT_EQ(Send("b", "copydata 5 3"), 0);
  // No engine runs in this folder: nothing answers, whatever runs elsewhere.
  EXPECT_EQ(Send("none", "copydata 1 5"), 1);
  EXPECT_EQ(Send("none", "post 8004 0 0"), 1);
  // Tag 2 goes last to each engine so its loop ends and its output is complete before Lines reads
  // it.
  EXPECT_EQ(Send("a", "copydata 2 0"), 0);
  EXPECT_EQ(Send("b", "copydata 2 0"), 0);

  auto five = Pattern(5), big = Pattern(kBig), three = Pattern(3);
  EXPECT_EQ(Lines(*engineA),
            (std::vector<std::string>{
                CopyDataLine(1, five.data(), 5), CopyDataLine(1, big.data(), kBig),
                CopyDataLine(9, nullptr, 0), "message 8004 3 9", CopyDataLine(2, nullptr, 0)}));
  EXPECT_EQ(Lines(*engineB), (std::vector<std::string>{CopyDataLine(5, three.data(), 3),
                                                       CopyDataLine(2, nullptr, 0)}));
  EXPECT_EQ(engineA->Wait(10s), 0);
  EXPECT_EQ(engineB->Wait(10s), 0);
}

TEST_F(CrossProcess, RequestsGetTheirReplies) {
  auto engine = Start("a", "listen");
  ASSERT_EQ(engine->ReadLine(20s), "ready");
  auto ask = [&](const char* dir, const std::string& text) -> std::optional<std::string> {
    auto sender = Start(dir, "request " + text);
    auto line = sender->ReadLine(20s);
    // A nonzero exit status, as from a sender whose request no engine answered, gives nullopt
    // here.
    if (sender->Wait(20s) != 0) return std::nullopt;
    return line;
  };
  // "command 106" has 11 units, hence "11 601 dnammoc" and "request 22"; "long" is 4 units, hence
  // "request 8".
  EXPECT_EQ(ask("a", "status"), "6 sutats");
  EXPECT_EQ(ask("a", "command 106"), "11 601 dnammoc");
  // A reply longer than the channel carries is cut, not lost.
  EXPECT_EQ(ask("a", "long"), "16384 (long)");
  EXPECT_EQ(ask("none", "status"), std::nullopt);
  EXPECT_EQ(Send("a", "copydata 2 0"), 0);
  EXPECT_EQ(Lines(*engine), (std::vector<std::string>{"request 12", "request 22", "request 8",
                                                      CopyDataLine(2, nullptr, 0)}));
  EXPECT_EQ(engine->Wait(10s), 0);
}

TEST_F(CrossProcess, ASecondEngineInTheSameFolderLeavesTheFirstReachable) {
  auto first = Start("a", "listen");
  ASSERT_EQ(first->ReadLine(20s), "ready");
  auto second = Start("a", "listen");
  ASSERT_EQ(second->ReadLine(20s), "ready");
  EXPECT_EQ(Send("a", "post 8004 1 2"), 0);
  EXPECT_EQ(Send("a", "copydata 2 0"), 0);
  // Only the first engine's output and exit are checked: the post and the quit reach it and not
  // the engine started after it.
  EXPECT_EQ(Lines(*first),
            (std::vector<std::string>{"message 8004 1 2", CopyDataLine(2, nullptr, 0)}));
  EXPECT_EQ(first->Wait(10s), 0);
}

}  // namespace
}  // namespace velmor
