#pragma once

// What the Settings page asks of the engine besides config.json: the audio
// devices, the input devices and their hiding from games, and the pads the
// toggle-key capture watches. Tests give their own.

#include <QString>

#include <cstdint>

namespace velmor::gui {

class SettingsEngine {
 public:
  virtual ~SettingsEngine() = default;

  // Newline-separated device names.
  virtual QString audioInputDevices() = 0;
  virtual QString audioOutputDevices() = 0;
  // Newline-separated device lines: key, tab, name, ...
  virtual QString inputDevices() = 0;

  // The device-hiding driver.
  virtual bool hidHideInstalled() = 0;
  // Starts its installer and returns without waiting for it.
  virtual void installHidHide() = 0;
  virtual bool hideDevice(const QString& key, bool hide) = 0;

  // Pad `index` (0-3): 1 with its buttons (the XInput word, bit 16 and 17
  // for the triggers pressed), 0 when no pad answers there, -1 when pads
  // cannot be read at all.
  virtual int padState(int index, std::uint32_t* buttons) = 0;
};

// The running engine, through its C interface.
SettingsEngine& EngineSettingsCalls();

}  // namespace velmor::gui
