/*
 * Runs command recognition on a thread of its own. The thread loads the recogniser library and
 * looks its functions up by name, builds a model and a grammar-restricted recogniser, and feeds
 * microphone blocks to it until the stop flag is set. Final results are matched exactly against
 * the phrase table, filtered by confidence and optionally logged. Each match is then posted to the
 * engine as a command, a global action or a wheel field, with an optional toast. Rebuilding the
 * phrase table under `phraseLock_` bumps `generation_`, which the thread polls to swap its
 * grammar. The thread's model is published under `modelLock_` for word lookups, with a separately
 * loaded dictionary model as fallback.
 */
#include "engine/voice/voice.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/engine_messages.h"
#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "engine/platform/audio_capture.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/shared_library.h"

namespace velmor::voice {

namespace {

// ---- the recogniser library --------------------------------------------------

using SetLogLevelFn = void (*)(int);
using ModelNewFn = void* (*)(const char*);
using ModelFreeFn = void (*)(void*);
using FindWordFn = int (*)(void*, const char*);
using RecognizerNewGrmFn = void* (*)(void*, float, const char*);
using SetGrmFn = void (*)(void*, const char*);
using AcceptFn = int (*)(void*, const char*, int);
using ResultFn = const char* (*)(void*);
using RecognizerFreeFn = void (*)(void*);
using SetWordsFn = void (*)(void*, int);

}  // namespace

struct VoskApi {
  std::unique_ptr<platform::SharedLibrary> library;
  SetLogLevelFn setLogLevel = nullptr;
  ModelNewFn modelNew = nullptr;
  ModelFreeFn modelFree = nullptr;
  RecognizerNewGrmFn recognizerNewGrm = nullptr;
  SetGrmFn setGrm = nullptr;
  AcceptFn accept = nullptr;
  ResultFn result = nullptr;
  RecognizerFreeFn recognizerFree = nullptr;
  FindWordFn findWord = nullptr;
  SetWordsFn setWords = nullptr;

  // Each slot takes whatever the library returns for that name. Only the functions Complete checks
  // are needed to start; the others are used when present.
  template <typename F>
  void Find(F& slot, const char* name) {
    slot = reinterpret_cast<F>(library->Symbol(name));
  }
  bool Complete() const {
    // set_grm is not required: the recogniser libraries of the npm package
    // (0.3.39) do not export it, and a new recogniser with the new grammar
    // does the same.
    return modelNew && modelFree && recognizerNewGrm && accept && result && recognizerFree;
  }
};

namespace {

// A call into the library that may fault; false when it did.
template <typename F>
bool Guarded(F&& f) {
  // CallGuarded takes a plain function and a context pointer, so a captureless trampoline casts
  // the pointer back to the callable and invokes it.
  return platform::CallGuarded([](void* c) { (*static_cast<std::remove_reference_t<F>*>(c))(); },
                               &f);
}

}  // namespace

struct Voice::DictModel {
  VoskApi api;
  void* model = nullptr;
  std::filesystem::path path;
};
struct Voice::Finished {
  std::mutex mutex;
  std::condition_variable cv;
  // Starts true. StartRecogniser sets it false before the thread exists, and the thread's Done
  // guard sets it true on every exit.
  bool done = true;
};

Voice::Voice(Clock& clock, MessagePayloads& payloads, VoiceHost& host)
    : clock_(clock), payloads_(payloads), host_(host) {}

Voice::~Voice() {
  // A thread stuck inside the library is let go by the stop after its
  // 2000 ms; the library hanging is the one case this cannot recover from.
  Shutdown();
}

VoiceSettings Voice::CopySettings() const {
  std::lock_guard lock(settingsLock_);
  return settings_;
}

void Voice::SetState(VoiceState s) {
  state_ = static_cast<int>(s);
}

namespace {

using Settings = VoiceSettings;

std::u16string ModelFolder(const Settings& s) {
  return ModelFolderName(s.voiceModel, ResolveVoiceLanguage(s.language, s.dir));
}

// A model name with a drive (or an absolute path) stands for itself; any
// other is a folder of the program directory.
// Nothing when the name cannot be a path: that model is never found.
std::optional<std::filesystem::path> ModelPathOf(const std::u16string& name,
                                                 const std::filesystem::path& dir) {
  const auto p = WideToPath(name);
  if (!p) return std::nullopt;
  // Example: C:\models\x is returned as it stands, while model-pl becomes the program folder
  // joined with model-pl.
  if (name.find(u':') != std::u16string::npos || p->is_absolute()) return p;
  return dir / *p;
}

bool LoadApi(const Settings& s, VoskApi& api) {
  // Three tries, in order: the configured library path, the library's name in the program folder,
  // then the bare name.
  if (!s.dllPath.empty()) api.library = platform::LoadSharedLibrary(s.dllPath, true);
  if (!api.library)
    api.library = platform::LoadSharedLibrary(
        PathToWide(s.dir / std::filesystem::path(platform::RecogniserLibraryName())), true);
  if (!api.library)
    api.library = platform::LoadSharedLibrary(platform::RecogniserLibraryName(), false);
  if (!api.library) return false;
  api.Find(api.setLogLevel, "vosk_set_log_level");
  api.Find(api.modelNew, "vosk_model_new");
  api.Find(api.modelFree, "vosk_model_free");
  api.Find(api.recognizerNewGrm, "vosk_recognizer_new_grm");
  api.Find(api.setGrm, "vosk_recognizer_set_grm");
  api.Find(api.accept, "vosk_recognizer_accept_waveform");
  api.Find(api.result, "vosk_recognizer_result");
  api.Find(api.recognizerFree, "vosk_recognizer_free");
  api.Find(api.findWord, "vosk_model_find_word");
  api.Find(api.setWords, "vosk_recognizer_set_words");
  return true;
}

int LookupWord(FindWordFn findWord, void* model, const std::string& word) {
  int r = -1;
  // A fault inside the lookup counts as not found.
  if (!Guarded([&] { r = findWord(model, word.c_str()); })) return -1;
  return r;
}

}  // namespace

std::string Voice::GrammarFor(const VoskApi& api, void* model) {
  WordLookup lookup;
  // Without a word lookup function or a model, the grammar is built with an empty lookup.
  if (api.findWord && model)
    lookup = [&](const std::string& w) { return LookupWord(api.findWord, model, w); };
  std::lock_guard lock(phraseLock_);
  return BuildGrammarText(phrases_, lookup);
}

namespace {

void* NewRecognizer(const VoskApi& api, void* model, const std::string& grammar) {
  void* r = nullptr;
  if (!Guarded([&] { r = api.recognizerNewGrm(model, 16000.0f, grammar.c_str()); })) return nullptr;
  // The setWords call runs only when that function exists; if it faults, the recogniser is kept as
  // created.
  if (r && api.setWords) Guarded([&] { api.setWords(r, 1); });
  return r;
}

void FreeRecognizer(const VoskApi& api, void*& r) {
  if (r) Guarded([&] { api.recognizerFree(r); });
  r = nullptr;
}

}  // namespace

void Voice::WithdrawAndFreeModel(const VoskApi& api, void*& model) {
  {
    // The model is withdrawn from `threadModel_` under `modelLock_` before it is freed. WordKnown
    // looks words up while holding that lock, so it never reaches a freed model.
    std::lock_guard lock(modelLock_);
    threadModel_ = {};
  }
  if (model) Guarded([&] { api.modelFree(model); });
  model = nullptr;
}

// Sleeps `ms` in 100 ms steps; false when the stop flag came first.
bool Voice::SleepWatchingStop(int ms) {
  // Polls in 100 ms steps, so a 3000 ms sleep checks the flag 30 times and ends within about 100
  // ms of a stop.
  for (int waited = 0; waited < ms; waited += 100) {
    if (stop_) return false;
    clock_.SleepMs(100);
  }
  return !stop_;
}

void Voice::RecogniserThread(std::shared_ptr<Finished> finished) {
  // Done's destructor marks the thread finished on every return path below, including the early
  // failures.
  struct Done {
    std::shared_ptr<Finished> f;
    ~Done() {
      std::lock_guard lock(f->mutex);
      f->done = true;
      f->cv.notify_all();
    }
  } done{std::move(finished)};

  const Settings s = CopySettings();
  SetState(VoiceState::Loading);
  VoskApi api;
  if (!LoadApi(s, api)) {
    SetState(VoiceState::LibraryMissing);
    return;
  }
  if (!api.Complete()) {
    SetState(VoiceState::InitError);
    return;
  }
  if (api.setLogLevel) Guarded([&] { api.setLogLevel(-1); });

  void* model = nullptr;
  const auto modelDir = ModelPathOf(ModelFolder(s), s.dir);
  const std::string modelPath = modelDir ? PathToUtf8(*modelDir) : std::string();
  if (!modelDir || !Guarded([&] { model = api.modelNew(modelPath.c_str()); }) || !model) {
    SetState(VoiceState::ModelMissing);
    return;
  }
  {
    std::lock_guard lock(modelLock_);
    threadModel_ = {model, api.findWord};
  }
  // The generation is read before the grammar is built, so a phrase table rebuilt meanwhile still
  // differs at the first check and swaps the grammar.
  std::uint64_t generation = generation_.load();
  void* recognizer = NewRecognizer(api, model, GrammarFor(api, model));
  if (!recognizer) {
    SetState(VoiceState::InitError);
    WithdrawAndFreeModel(api, model);
    return;
  }

  std::unique_ptr<platform::AudioCapture> mic;
  // A missing microphone is retried every 3 s, with the state set to NoMicrophone, until it opens
  // or the stop comes.
  while (!stop_) {
    mic = platform::OpenAudioCapture(s.audioInDevice);
    if (mic) break;
    SetState(VoiceState::NoMicrophone);
    if (!SleepWatchingStop(3000)) break;
  }
  if (!mic) {
    FreeRecognizer(api, recognizer);
    WithdrawAndFreeModel(api, model);
    return;
  }
  SetState(VoiceState::Listening);

  std::vector<std::vector<std::uint8_t>> blocks;
  while (!stop_) {
    blocks.clear();
    // Waits up to 250 ms for audio blocks; a false return makes the microphone be dropped below.
    const bool alive = mic->Wait(250, blocks);
    if (generation_.load() != generation) {
      generation = generation_.load();
      const std::string grammar = GrammarFor(api, model);
      // A missing or faulting setGrm both lead to a fresh recognizer. If even that fails, the
      // state becomes InitError and the loop ends, freeing the model.
      if (!api.setGrm || !Guarded([&] { api.setGrm(recognizer, grammar.c_str()); })) {
        // No set_grm, or the library faulted inside its own state: start
        // afresh with the new grammar.
        FreeRecognizer(api, recognizer);
        recognizer = NewRecognizer(api, model, grammar);
        if (!recognizer) {
          SetState(VoiceState::InitError);
          break;
        }
      }
    }
    for (const auto& block : blocks) {
      if (block.empty()) continue;
      int r = 0;
      if (!Guarded([&] {
            r = api.accept(recognizer, reinterpret_cast<const char*>(block.data()),
                           static_cast<int>(block.size()));
          }))
        continue;
      // Only an accept result of 1 makes the recogniser's result be read and handled.
      if (r != 1) continue;
      std::string json;
      if (Guarded([&] {
            const char* text = api.result(recognizer);
            json = text ? text : "";
          }))
        HandleResult(json);
    }
    // A microphone gone is not reopened; the thread waits for its stop.
    if (!alive) mic.reset();
    // Without a microphone, the thread only sleeps in 100 ms steps until the stop flag is set,
    // keeping the model available to WordKnown.
    if (!mic) {
      while (!stop_) clock_.SleepMs(100);
    }
  }
  mic.reset();
  FreeRecognizer(api, recognizer);
  WithdrawAndFreeModel(api, model);
}

namespace {

void AppendLog(const std::filesystem::path& dir, int percent, bool ok, const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  static std::mutex timeLock;  // localtime's buffer is shared
  {
    std::lock_guard lock(timeLock);
    if (const std::tm* lt = std::localtime(&now)) t = *lt;
  }
  char head[64];
  // The head holds the date and time, the percent right-aligned in three columns, then one of two
  // five-character labels, followed by the recognised text.
  std::snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d:%02d  %3d%%  %s  ", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, percent,
                ok ? "OK   " : "ODRZ ");
  // The file is opened for each line in append mode; a failed open writes nothing.
  std::ofstream out(dir / "voice_confidence.log", std::ios::app | std::ios::binary);
  out << head << text << "\r\n";
}

}  // namespace

VoiceState Voice::CurrentState() const {
  return static_cast<VoiceState>(state_.load());
}

std::u16string Voice::StatusText(int languageIndex) const {
  static constexpr EngineMessage kTexts[] = {EngineMessage::VoiceDisabled,
                                             EngineMessage::VoiceLoadingModel,
                                             EngineMessage::VoiceLibraryMissing,
                                             EngineMessage::VoiceModelMissing,
                                             EngineMessage::VoiceNoMicrophone,
                                             EngineMessage::GazeActive,
                                             EngineMessage::InitError};
  const int s = state_.load();
  // A state outside 0 to 6 shows the first text.
  return std::u16string(EngineMessageText(kTexts[s >= 0 && s <= 6 ? s : 0], languageIndex));
}

void Voice::SetVoiceSettings(const EngineSettings& e, const std::filesystem::path& dir) {
  std::lock_guard lock(settingsLock_);
  // This only copies the values. The thread reads them at its next start, and HandleResult reads
  // them at each result.
  settings_.dir = dir;
  settings_.language = e.language;
  settings_.voiceModel = e.voiceModel;
  settings_.dllPath = e.voiceDllPath;
  settings_.audioInDevice = e.audioInDevice;
  settings_.enabled = e.voiceEnabled;
  settings_.global = e.voiceGlobal;
  settings_.confidence = e.voiceConfidence;
  settings_.confShow = e.voiceConfShow;
  settings_.toast = e.voiceToast;
}

void Voice::BuildGlobalVoiceActions(LoadReport* report) {
  const std::filesystem::path dir = CopySettings().dir;
  // Actions are built without the lock and swapped in under it. BuildPhraseTable reads them, so
  // they must be rebuilt before the phrase table for them to take effect.
  auto actions = GlobalVoiceActions(dir, host_.SchemeNames(dir), report);
  std::lock_guard lock(phraseLock_);
  globalActions_ = std::move(actions);
}

void Voice::BuildPhraseTable(const WheelList& wheels) {
  const Settings s = CopySettings();
  const std::u16string language = ResolveVoiceLanguage(s.language, s.dir);
  {
    std::lock_guard lock(phraseLock_);
    phrases_ = BuildPhrases(language, wheels, globalActions_);
  }
  // Bumped after the swap, so the thread's next check builds its grammar from the new phrases.
  ++generation_;
}

std::size_t Voice::PhraseCount() {
  std::lock_guard lock(phraseLock_);
  return phrases_.size();
}

void Voice::RunGlobalAction(std::size_t index) {
  WheelAction action;
  {
    std::lock_guard lock(phraseLock_);
    // The action is copied under the lock and run outside it, so the host's call never holds
    // `phraseLock_`; an index past the list does nothing.
    if (index >= globalActions_.size()) return;
    action = globalActions_[index];
  }
  host_.RunFieldAfterSendDelay(action);
}

bool Voice::RecogniserRunning() const {
  return finished_ && [this] {
    std::lock_guard lock(finished_->mutex);
    return !finished_->done;
  }();
}

void Voice::StartRecogniser() {
  if (RecogniserRunning()) return;
  // A thread that ended on its own must be joined first, because assigning to a joinable
  // std::thread would terminate the program.
  if (thread_.joinable()) thread_.join();  // ended on its own
  stop_ = false;
  const Settings s = CopySettings();
  // Recorded so ApplyVoiceSettings can tell when the model folder changes.
  loadedModel_ = ModelFolder(s);
  finished_ = std::make_shared<Finished>();
  finished_->done = false;
  SetState(VoiceState::Loading);
  try {
    thread_ = std::thread([this, f = finished_] { RecogniserThread(f); });
  } catch (const std::system_error&) {
    // If the thread cannot be created, the block is marked done at once so RecogniserRunning
    // reports false.
    finished_->done = true;
    SetState(VoiceState::InitError);
  }
}

void Voice::RequestRecogniserStop() {
  // Sets the flag only; the thread ends at its next check, and nothing waits for it here.
  stop_ = true;
}

void Voice::StopRecogniser() {
  stop_ = true;
  if (!thread_.joinable()) return;
  bool done = false;
  {
    std::unique_lock lock(finished_->mutex);
    // Waits up to 2000 ms for Done's signal before joining.
    done = finished_->cv.wait_for(lock, std::chrono::milliseconds(2000),
                                  [this] { return finished_->done; });
  }
  if (done) {
    thread_.join();
  } else {
    // Stuck inside the library: it ends on its own when the call returns.
    thread_.detach();
  }
}

void Voice::ApplyVoiceSettings() {
  const Settings s = CopySettings();
  if (!s.enabled) {
    StopRecogniser();
    SetState(VoiceState::Off);
    return;
  }
  if (!RecogniserRunning()) {
    StartRecogniser();
  } else if (ModelFolder(s) != loadedModel_) {
    StopRecogniser();
    StartRecogniser();
  }
}

int Voice::WordKnown(std::u16string_view word) {
  if (word.empty()) return -1;
  const std::string utf8 = WideToUtf8(ToLower(word));
  std::lock_guard lock(modelLock_);
  void* model = threadModel_.model;
  FindWordFn find = threadModel_.findWord;
  // The thread's model is preferred and the dictionary model from DictEnsure is the fallback; with
  // neither, the answer is -1.
  if (!model && dict_) {
    model = dict_->model;
    find = dict_->api.findWord;
  }
  if (!model || !find) return -1;
  // Returns 1 for a known word and 0 for an unknown one. The lower-cased UTF-8 form is looked up
  // while `modelLock_` is held.
  return LookupWord(find, model, utf8) >= 0 ? 1 : 0;
}

int Voice::DictEnsure(std::u16string_view modelName) {
  const Settings s = CopySettings();
  std::lock_guard lock(modelLock_);
  // With the recogniser's model loaded, no dictionary is needed; finding the same path already
  // loaded is also success.
  if (threadModel_.model) return 1;
  const auto modelDir =
      ModelPathOf(modelName.empty() ? ModelFolder(s) : std::u16string(modelName), s.dir);
  if (!modelDir) return 0;
  const std::filesystem::path& path = *modelDir;
  if (dict_ && dict_->path == path) return 1;
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) return 0;
  auto dict = std::make_unique<DictModel>();
  // A dictionary needs only model creation and word lookup, not the full set Complete asks for.
  if (!LoadApi(s, dict->api) || !dict->api.modelNew || !dict->api.findWord) return 0;
  if (dict->api.setLogLevel) Guarded([&] { dict->api.setLogLevel(-1); });
  const std::string utf8 = PathToUtf8(path);
  if (!Guarded([&] { dict->model = dict->api.modelNew(utf8.c_str()); }) || !dict->model) return 0;
  dict->path = path;
  // The old dictionary model is freed only after the new one has loaded, so any failure above
  // keeps the old one.
  if (dict_ && dict_->model && dict_->api.modelFree)
    Guarded([&] { dict_->api.modelFree(dict_->model); });
  dict_ = std::move(dict);
  return 1;
}

double ResultConfidence(std::string_view json) {
  double lowest = 1.0;
  bool any = false;
  constexpr std::string_view kConf = "\"conf\"";
  // Example: "conf" values of 0.9 and 0.6 give 0.6, and a result without any "conf" gives 1.0.
  for (std::size_t at = json.find(kConf); at != std::string_view::npos;
       at = json.find(kConf, at + kConf.size())) {
    const std::size_t colon = json.find(':', at + kConf.size());
    if (colon == std::string_view::npos) break;
    // At most 64 characters after the colon are parsed as the number.
    const std::string rest(json.substr(colon + 1, 64));
    double v = std::strtod(rest.c_str(), nullptr);
    // The recogniser's text is data: "nan", "inf" or 1e300 must not reach
    // the percent conversion, whose overflow is undefined.
    if (!(v >= 0.0)) v = 0.0;
    if (v > 1.0) v = 1.0;
    lowest = any ? std::min(lowest, v) : v;
    any = true;
  }
  return lowest;
}

std::string ResultText(std::string_view json) {
  // Takes the characters between the first two quotes after the colon that follows the "text" key.
  const std::size_t key = json.find("\"text\"");
  if (key == std::string_view::npos) return {};
  const std::size_t colon = json.find(':', key + 6);
  if (colon == std::string_view::npos) return {};
  const std::size_t open = json.find('"', colon + 1);
  if (open == std::string_view::npos) return {};
  const std::size_t close = json.find('"', open + 1);
  if (close == std::string_view::npos) return {};
  return std::string(json.substr(open + 1, close - open - 1));
}

void Voice::HandleResult(std::string_view json) {
  const double confidence = ResultConfidence(json);
  const std::string text = ResultText(json);
  if (text.empty()) return;
  Phrase match;
  {
    std::lock_guard lock(phraseLock_);
    const Phrase* found = nullptr;
    // The first phrase whose text equals the result exactly is taken; a result not in the table is
    // dropped silently.
    for (const auto& p : phrases_)
      if (p.text == text) {
        found = &p;
        break;
      }
    if (!found) return;
    match = *found;
  }
  const Settings s = CopySettings();
  // Rounded to the nearest percent: 0.874 gives 87.9, which is cut to 87 and then compared with
  // the confidence setting.
  const int percent = static_cast<int>(confidence * 100.0 + 0.5);
  const bool accepted = percent >= s.confidence;
  // The log records rejected results as well as accepted ones.
  if (s.confShow) AppendLog(s.dir, percent, accepted, text);
  if (!accepted) return;
  if (match.command != 0) {
    platform::PostEngineMessage(WM_OVL_COMMAND, static_cast<std::uintptr_t>(match.command));
  } else if (match.wheel == kWheelGlobalAction) {
    platform::PostEngineMessage(WM_OVL_RUNCOMMAND, static_cast<std::uintptr_t>(match.field));
  } else {
    // Wheel fields fire only when the wheel is visible, unless global voice is set.
    if (!s.global && !host_.WheelVisible()) return;
    platform::PostEngineMessage(WM_OVL_RUNFIELD, static_cast<std::uintptr_t>(match.wheel),
                                match.field);
  }
  if (s.toast) {
    std::u16string toast = Utf8ToWide(text);
    if (s.confShow) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " \xC2\xB7 %d%%", percent);
      toast += Utf8ToWide(buf);
    }
    // The toast text is stored in `payloads_`, and the message carries only the value Put returns.
    platform::PostEngineMessage(WM_OVL_TOAST, payloads_.Put(std::move(toast)));
  }
}

void Voice::Shutdown() {
  StopRecogniser();
  SetState(VoiceState::Off);
  // The dictionary model is freed under `modelLock_`, so no WordKnown call can be using it.
  std::lock_guard lock(modelLock_);
  if (dict_ && dict_->model && dict_->api.modelFree)
    Guarded([&] { dict_->api.modelFree(dict_->model); });
  dict_.reset();
}

}  // namespace velmor::voice
