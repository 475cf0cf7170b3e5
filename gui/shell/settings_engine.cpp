/*
 * Binds the SettingsEngine interface to the engine's C calls. One function-local OverlaySettings,
 * handed out by EngineSettingsCalls, forwards each call, turning the engine's UTF-16 strings into
 * QString and its integer answers into bool.
 */
#include "gui/shell/settings_engine.h"

#include "engine/host/overlay_api.h"

namespace velmor::gui {

namespace {

// A null pointer from the engine becomes an empty QString, so callers test or split an empty text
// instead of reading through null.
QString Text(const OverlayChar* text) {
  return text ? QString::fromUtf16(text) : QString();
}

class OverlaySettings final : public SettingsEngine {
 public:
  QString audioInputDevices() override { return Text(OverlayAudioInputDevices()); }
  QString audioOutputDevices() override { return Text(OverlayAudioOutputDevices()); }
  QString inputDevices() override { return Text(OverlayInputDevices()); }
  bool hidHideInstalled() override { return OverlayHidHideInstalled() != 0; }
  void installHidHide() override { OverlayInstallHidHide(); }
  bool hideDevice(const QString& key, bool hide) override {
    return OverlayHideDevice(reinterpret_cast<const OverlayChar*>(key.utf16()), hide ? 1 : 0) != 0;
  }
  int padState(int index, std::uint32_t* buttons) override {
    return OverlayPadState(index, buttons);
  }
};

}  // namespace

SettingsEngine& EngineSettingsCalls() {
  // Created on the first call and shared by every caller after that; it holds no state of its own.
  static OverlaySettings engine;
  return engine;
}

}  // namespace velmor::gui
