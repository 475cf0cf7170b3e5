/*
 * Drives a phone from the engine by starting external tools: a mirror program, and a bridge
 * program given shell commands to place a call, answer or hang up. Mirror and bridge processes go
 * to Watch, which starts a waiter thread that polls the exit code until the process ends, a
 * deadline passes or stop is set; a nonzero exit posts a failure toast. Waiter threads live in a
 * shared Waiters block, where finished ones are joined on the next Watch and the rest by Stop or
 * the destructor. Settings are copied under a lock at each use, so they can be replaced from
 * another thread.
 */
#include "engine/speech/phone.h"

#include <condition_variable>
#include <list>

#include "engine/core/engine_messages.h"
#include "engine/core/messages.h"
#include "engine/platform/event_queue.h"

namespace velmor::phone {

namespace {

// How often a waiter looks at its process.
constexpr std::int64_t kPollMs = 50;

}  // namespace

// The keyboard setting picks the mode: "uhid" gives uhid, "raw" gives sdk, and anything else, the
// empty string included, gives sdk plus --prefer-text.
std::vector<std::u16string> MirrorArguments(const std::u16string& keyboard) {
  std::vector<std::u16string> args = {u"--window-title", u"Telefon"};
  if (keyboard == u"uhid") {
    args.push_back(u"--keyboard=uhid");
  } else if (keyboard == u"raw") {
    args.push_back(u"--keyboard=sdk");
  } else {
    args.push_back(u"--keyboard=sdk");
    args.push_back(u"--prefer-text");
  }
  return args;
}

// Keeps digits, '+' and '*', turns '#' into %23 and drops every other character, so "+49 (30) 12#"
// becomes "+493012%23". With nothing kept it returns nullopt, and PlaceCall starts no process.
std::optional<std::u16string> EncodeNumber(const std::u16string& number) {
  std::u16string out;
  bool any = false;
  for (char16_t c : number) {
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'*') {
      out += c;
      any = true;
    } else if (c == u'#') {
      out += u"%23";
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return out;
}

std::vector<std::u16string> CallArguments(const std::u16string& encoded) {
  return {u"shell",         u"am", u"start", u"-a", u"android.intent.action.CALL", u"-d",
          u"tel:" + encoded};
}

std::vector<std::u16string> AnswerArguments() {
  return {u"shell", u"input", u"keyevent", u"5"};
}

std::vector<std::u16string> HangUpArguments() {
  return {u"shell", u"input", u"keyevent", u"6"};
}

// The waiter threads. Shared with them, so that a waiter never reaches
// into a phone that is gone.
struct Phone::Waiters {
  std::mutex mutex;
  std::condition_variable cv;
  std::list<std::thread> threads;      // under mutex
  std::vector<std::thread::id> ended;  // under mutex: to be joined
  std::size_t watching = 0;            // under mutex
  std::atomic<bool> stop{false};

  // Joins the threads that have ended. Caller holds no lock.
  void JoinEnded() {
    std::list<std::thread> done;
    {
      std::lock_guard lock(mutex);
      for (auto it = threads.begin(); it != threads.end();) {
        const auto id = it->get_id();
        bool isEnded = false;
        for (const auto& e : ended) isEnded |= e == id;
        if (isEnded) {
          done.splice(done.end(), threads, it++);
        } else {
          ++it;
        }
      }
      ended.clear();
    }
    for (auto& t : done) t.join();
  }
};

Phone::Phone(Clock& clock, MessagePayloads& payloads, std::unique_ptr<platform::PhoneTools> tools)
    : clock_(clock),
      payloads_(payloads),
      tools_(std::move(tools)),
      waiters_(std::make_shared<Waiters>()) {}

// Setting stop first makes every waiter leave its loop within one poll. Threads are swapped out
// and joined outside the lock, because each waiter locks the mutex before it ends.
Phone::~Phone() {
  waiters_->stop = true;
  std::list<std::thread> all;
  {
    std::lock_guard lock(waiters_->mutex);
    all.swap(waiters_->threads);
  }
  for (auto& t : all) t.join();
}

void Phone::SetSettings(PhoneSettings settings) {
  std::lock_guard lock(settingsLock_);
  settings_ = std::move(settings);
}

PhoneSettings Phone::CopySettings() const {
  std::lock_guard lock(settingsLock_);
  return settings_;
}

std::size_t Phone::Watching() const {
  std::lock_guard lock(waiters_->mutex);
  return waiters_->watching;
}

void Phone::ShowFailure() {
  const PhoneSettings s = CopySettings();
  platform::PostEngineMessage(
      WM_OVL_TOAST,
      payloads_.Put(std::u16string(EngineMessageText(EngineMessage::PhoneFailed, s.language))));
}

void Phone::StartMirror() {
  const PhoneSettings s = CopySettings();
  const auto program = tools_->MirrorProgram(s.dir);
  if (program.empty()) {
    ShowFailure();
    return;
  }
  auto process =
      tools_->Start(program, MirrorArguments(s.keyboard), tools_->ToolFolder(s.dir), true);
  if (!process) {
    ShowFailure();
    return;
  }
  Watch(std::move(process));
}

void Phone::RunAdb(const std::vector<std::u16string>& args) {
  const PhoneSettings s = CopySettings();
  const auto program = tools_->AdbProgram(s.dir);
  if (program.empty()) return;  // no bridge: calls are silently off
  auto process = tools_->Start(program, args, tools_->ToolFolder(s.dir), false);
  if (process) Watch(std::move(process));
}

void Phone::PlaceCall(const std::u16string& number) {
  if (auto encoded = EncodeNumber(number)) RunAdb(CallArguments(*encoded));
}

void Phone::Watch(std::unique_ptr<platform::ToolProcess> process) {
  // Reaps finished waiters first, so the thread list does not grow with each started process.
  waiters_->JoinEnded();
  auto w = waiters_;
  std::shared_ptr<platform::ToolProcess> p(std::move(process));
  std::lock_guard lock(w->mutex);
  // Once Stop or the destructor has begun, a new process is not watched and no thread is added.
  if (w->stop) return;
  ++w->watching;
  try {
    // The lambda holds its own copy of the Waiters pointer, so the block outlives the phone's
    // reference to it.
    w->threads.emplace_back([this, w, p] {
      const std::int64_t deadline = clock_.NowMs() + kWatchMs;
      bool failed = false;
      while (!w->stop) {
        if (auto code = p->ExitCode()) {
          failed = *code != 0;
          break;
        }
        // Reaching the deadline neither kills the process nor counts as a failure.
        if (clock_.NowMs() >= deadline) break;  // still running: left alone
        clock_.SleepMs(kPollMs);
      }
      // The phone outlives its waiters (its destructor joins them).
      if (failed && !w->stop) ShowFailure();
      std::lock_guard done(w->mutex);
      --w->watching;
      w->ended.push_back(std::this_thread::get_id());
      w->cv.notify_all();
    });
  } catch (const std::system_error&) {
    --w->watching;
  }
}

void Phone::Stop() {
  const PhoneSettings s = CopySettings();
  const auto adb = tools_->OwnAdbProgram(s.dir);
  if (!adb.empty()) {
    // Asks the bridge to kill its server and waits at most kKillServerWaitMs for it to exit, then
    // joins the waiters as the destructor does. Stop stays set afterwards, so later processes are
    // not watched.
    if (auto p = tools_->Start(adb, {u"kill-server"}, tools_->ToolFolder(s.dir), false)) {
      const std::int64_t deadline = clock_.NowMs() + kKillServerWaitMs;
      while (!p->ExitCode() && clock_.NowMs() < deadline) clock_.SleepMs(kPollMs);
    }
  }
  waiters_->stop = true;
  std::list<std::thread> all;
  {
    std::lock_guard lock(waiters_->mutex);
    all.swap(waiters_->threads);
  }
  for (auto& t : all) t.join();
}

}  // namespace velmor::phone
