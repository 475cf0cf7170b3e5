// Audio capture and run-time libraries of the fake backend. Libraries are
// symbol tables the test registers under a path; capture hands out the
// blocks the test queued, and a wait with nothing queued moves the fake
// clock on by its timeout, so the recogniser's loop runs through virtual
// time as fast as the machine allows.

#include <condition_variable>
#include <deque>
#include <functional>
#include <thread>

#include "engine/core/text.h"
#include "engine/platform/audio_capture.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"
#include "engine/platform/shared_library.h"

namespace velmor::platform {

namespace {

// Voice and library state. It has its own mutex, separate from the shared fake state.
struct VoiceState {
  std::mutex mutex;
  std::map<std::u16string, fake::SymbolTable> libraries;
  std::vector<std::u16string> gazeFolders;
  std::vector<std::u16string> inputs, outputs;
  int openFailures = 0;
  int opens = 0;
  std::u16string openedName;  // "" for the default device
  bool captureOpen = false;
  bool captureFails = false;
  std::deque<std::vector<std::uint8_t>> blocks;
  std::vector<std::u16string> loads;
  std::function<void()> waitHook;
};

VoiceState& Voice() {
  // Never destroyed: a recogniser thread may still use it at the process's end.
  static VoiceState* v = new VoiceState;
  return *v;
}

class FakeLibrary final : public SharedLibrary {
 public:
  explicit FakeLibrary(fake::SymbolTable table) : table_(std::move(table)) {}
  // An empty table yields null for every name. The table is copied at load, so a later
  // RegisterLibrary or ResetVoice does not change a library already loaded.
  void* Symbol(const char* name) override { return table_ ? table_(name) : nullptr; }

 private:
  fake::SymbolTable table_;
};

class FakeCapture final : public AudioCapture {
 public:
  // Clears only captureOpen; openedName stays readable through Audio.
  ~FakeCapture() override {
    auto& v = Voice();
    std::lock_guard lock(v.mutex);
    v.captureOpen = false;
  }
  bool Wait(int timeoutMs, std::vector<std::vector<std::uint8_t>>& out) override {
    // The hook is copied under the lock and run outside it, so the hook may call setters such as
    // QueueAudio that take the same mutex.
    std::function<void()> hook;
    {
      auto& v = Voice();
      std::lock_guard lock(v.mutex);
      hook = v.waitHook;
    }
    if (hook) hook();
    {
      auto& v = Voice();
      std::lock_guard lock(v.mutex);
      if (v.captureFails) return false;
      // Blocks already in out count toward the limit. For example, with a limit of four, six
      // queued and out empty: four are handed out and two stay queued.
      while (!v.blocks.empty() && out.size() < static_cast<std::size_t>(kAudioBlocksInFlight)) {
        out.push_back(std::move(v.blocks.front()));
        v.blocks.pop_front();
      }
    }
    // When nothing was handed out, the fake clock moves on by the timeout. The yield lets other
    // threads run before the recogniser loops again.
    if (out.empty()) {
      fake::Clock().SleepMs(timeoutMs);
      std::this_thread::yield();
    }
    return true;
  }
};

}  // namespace

// Every attempt is logged before the lookup, including misses. besideItself only adds " beside" to
// the log entry.
std::unique_ptr<SharedLibrary> LoadSharedLibrary(const std::u16string& path, bool besideItself) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  v.loads.push_back(path + (besideItself ? u" beside" : u""));
  auto it = v.libraries.find(path);
  if (it == v.libraries.end()) return nullptr;
  return std::make_unique<FakeLibrary>(it->second);
}

const char16_t* RecogniserLibraryName() {
  return u"libvosk.dll";
}

const char16_t* GazeLibraryName() {
  return u"tobii_stream_engine.dll";
}

std::vector<std::u16string> GazeLibraryFolders() {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  return v.gazeFolders;
}

void fake::SetGazeLibraryFolders(std::vector<std::u16string> folders) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  v.gazeFolders = std::move(folders);
}

// Only C++ exceptions are caught; anything else is not turned into false.
bool CallGuarded(void (*fn)(void*), void* context) {
  // A fake library's fault is a thrown exception.
  try {
    fn(context);
    return true;
  } catch (...) {
    return false;
  }
}

std::unique_ptr<AudioCapture> OpenAudioCapture(const std::u16string& deviceName) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  ++v.opens;
  // Failed opens still count in opens. For example, after FailAudioOpens(2), the first two opens
  // give null, the third succeeds, and opens reads 3.
  if (v.openFailures > 0) {
    --v.openFailures;
    return nullptr;
  }
  // A name not among the inputs, including the empty one, is recorded as the default device, but
  // the capture still opens.
  bool known = false;
  for (const auto& d : v.inputs) known = known || d == deviceName;
  v.openedName = known ? deviceName : std::u16string();
  v.captureOpen = true;
  v.captureFails = false;
  return std::make_unique<FakeCapture>();
}

std::vector<std::u16string> AudioInputDevices() {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  return v.inputs;
}

std::vector<std::u16string> AudioOutputDevices() {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  return v.outputs;
}

void fake::RegisterLibrary(const std::u16string& path, SymbolTable symbols) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  // An empty function removes the path instead of storing it.
  if (symbols)
    v.libraries[path] = std::move(symbols);
  else
    v.libraries.erase(path);
}

void fake::SetAudioDevices(std::vector<std::u16string> inputs,
                           std::vector<std::u16string> outputs) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  v.inputs = std::move(inputs);
  v.outputs = std::move(outputs);
}

void fake::FailAudioOpens(int count) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  // Replaces any count still pending rather than adding to it.
  v.openFailures = count;
}

void fake::QueueAudio(std::size_t blocks, std::size_t bytes) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  // Each block is `bytes` zero bytes.
  for (std::size_t i = 0; i < blocks; ++i) v.blocks.emplace_back(bytes, std::uint8_t{0});
}

fake::AudioSnapshot fake::Audio() {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  return {v.opens, v.captureOpen, v.openedName, v.blocks.size()};
}

void fake::SetAudioWaitHook(std::function<void()> hook) {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  v.waitHook = std::move(hook);
}

std::vector<std::u16string> fake::LibraryLoads() {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  return v.loads;
}

// captureOpen is left as it is: it follows the live FakeCapture, whose destructor clears it.
void fake::ResetVoice() {
  auto& v = Voice();
  std::lock_guard lock(v.mutex);
  v.loads.clear();
  v.waitHook = nullptr;
  v.libraries.clear();
  v.gazeFolders.clear();
  v.inputs.clear();
  v.outputs.clear();
  v.openFailures = 0;
  v.opens = 0;
  v.openedName.clear();
  v.captureFails = false;
  v.blocks.clear();
}

}  // namespace velmor::platform
