#pragma once

// The dialog that captures the wheel's toggle key: a key with its
// modifiers, the middle or a side mouse button, or a pad button.

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QTimer;

namespace velmor::gui {

class SettingsEngine;

// The toggle-key name of a Qt key code ("f5", "a", "pageup"); empty for a
// key that has none.
QString ToggleKeyName(int qtKey);

// "ctrl+", "shift+", "alt+", "win+" in that order, for the modifiers held.
QString ToggleKeyPrefix(Qt::KeyboardModifiers modifiers);

// Pads 0-3 read every 40 ms: the first reading of a pad only records what
// it holds, so a button already down when the capture opens counts only
// once it was released and pressed again. A pad that stops answering
// starts over when it is back.
class PadCapture {
 public:
  // One reading of pad `index`; `present` false when it did not answer.
  // The "pad:" name of the first button newly pressed, else empty.
  QString update(int index, bool present, std::uint32_t buttons);

 private:
  std::array<std::optional<std::uint32_t>, 4> last_{};
};

class ToggleKeyCaptureDialog : public QDialog {
  Q_OBJECT
 public:
  ToggleKeyCaptureDialog(SettingsEngine& engine, QWidget* parent = nullptr);
  // The captured name once accepted.
  QString captured() const { return captured_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void take(const QString& name);
  void pollPads();

  SettingsEngine& engine_;
  PadCapture pads_;
  QTimer* padTimer_ = nullptr;
  QString captured_;
};

}  // namespace velmor::gui
