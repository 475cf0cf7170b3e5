#pragma once

// Voice control at run time: the phrase table and the global voice actions
// of the running engine, the recogniser thread that listens to the
// microphone, and the vocabulary questions of the GUI. One engine owns one
// `Voice`.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/message_payloads.h"
#include "engine/core/settings.h"
#include "engine/voice/phrases.h"

namespace velmor::voice {

// Voice states; their status texts are engine messages.
enum class VoiceState : int {
  Off = 0,
  Loading = 1,
  LibraryMissing = 2,
  ModelMissing = 3,
  NoMicrophone = 4,
  Listening = 5,
  InitError = 6,
};

// The voice settings as the thread and the result handling read them.
struct VoiceSettings {
  std::filesystem::path dir;
  std::u16string language = u"pl";
  std::u16string voiceModel = u"vosk-model-small-pl-0.22";
  std::u16string dllPath;
  std::u16string audioInDevice;
  bool enabled = true;
  bool global = true;
  int confidence = 0;
  bool confShow = false;
  bool toast = true;
};

// The recogniser library's functions, loaded at run time (voice.cpp).
struct VoskApi;

// What voice reads and asks of the rest of the engine. Any thread.
class VoiceHost {
 public:
  virtual bool WheelVisible() const = 0;
  // The scheme names of the program folder ("schemat NAME" commands).
  virtual std::vector<std::u16string> SchemeNames(const std::filesystem::path& dir) = 0;
  // Runs a global voice action as a field, after the send delay.
  virtual void RunFieldAfterSendDelay(const WheelAction& field) = 0;

 protected:
  ~VoiceHost() = default;
};

class Voice {
 public:
  // Results reach the main window through `payloads` (toast texts);
  // the thread's waits are the clock's.
  Voice(Clock& clock, MessagePayloads& payloads, VoiceHost& host);
  // The thread stopped (see Shutdown).
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  VoiceState CurrentState() const;
  std::u16string StatusText(int languageIndex) const;

  // The voice settings the thread and the result handling read (taken at
  // every settings load).
  void SetVoiceSettings(const EngineSettings& settings, const std::filesystem::path& dir);

  // voice.json's voiced fields plus one "schemat NAME" per scheme.
  void BuildGlobalVoiceActions(LoadReport* report = nullptr);
  // From the given wheel list and the global actions; bumps the generation.
  void BuildPhraseTable(const WheelList& wheels);
  std::size_t PhraseCount();
  // The global action `index` runs as a field (WM_OVL_RUNCOMMAND).
  void RunGlobalAction(std::size_t index);

  // Thread control (GUI thread). Start does nothing while a thread runs;
  // Stop waits for it at most 2000 ms.
  void StartRecogniser();
  void StopRecogniser();
  // Only sets the stop flag (any thread); StopRecogniser also waits.
  void RequestRecogniserStop();
  bool RecogniserRunning() const;
  // After a settings reload: stop, start or restart as the settings ask.
  void ApplyVoiceSettings();

  // 1 known, 0 unknown, -1 no word or no model.
  int WordKnown(std::u16string_view word);
  // Loads the dictionary model (see OverlayVoiceDictEnsure); 1 on success.
  int DictEnsure(std::u16string_view modelName);

  // One final result of the recogniser, as the thread handles it.
  void HandleResult(std::string_view json);

  // Engine stop: the thread stopped, the dictionary model freed.
  void Shutdown();

 private:
  struct ModelRecord {
    void* model = nullptr;
    int (*findWord)(void*, const char*) = nullptr;
  };
  struct DictModel;
  struct Finished;

  VoiceSettings CopySettings() const;
  void SetState(VoiceState s);
  std::string GrammarFor(const VoskApi& api, void* model);
  void WithdrawAndFreeModel(const VoskApi& api, void*& model);
  bool SleepWatchingStop(int ms);
  void RecogniserThread(std::shared_ptr<Finished> finished);

  Clock& clock_;
  MessagePayloads& payloads_;
  VoiceHost& host_;

  mutable std::mutex settingsLock_;
  VoiceSettings settings_;  // under settingsLock_

  std::mutex phraseLock_;
  PhraseTable phrases_;                     // under phraseLock_
  std::vector<WheelAction> globalActions_;  // under phraseLock_
  std::atomic<std::uint64_t> generation_{0};

  std::atomic<int> state_{0};

  // The speech-model record: the recogniser's model while the thread runs,
  // and the dictionary model of the GUI's word checks.
  std::mutex modelLock_;
  ModelRecord threadModel_;          // under modelLock_
  std::unique_ptr<DictModel> dict_;  // under modelLock_

  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::u16string loadedModel_;  // GUI thread
  std::shared_ptr<Finished> finished_;
};

// One final result's parts. Exposed for the checker and the benchmarks. The
// confidence is the lowest "conf" of the words, kept within 0..1; 1 when
// there is none.
double ResultConfidence(std::string_view json);
std::string ResultText(std::string_view json);

}  // namespace velmor::voice
