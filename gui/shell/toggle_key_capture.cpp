/*
 * Captures the wheel's toggle key as a name string. The modal dialog watches key and mouse events
 * through an event filter on itself and its children, and it polls pads 0-3 on a timer through
 * SettingsEngine::padState. Each pad reading goes to PadCapture, which reports only buttons newly
 * pressed since that pad's previous reading. Whichever source yields a name first goes through
 * take, which records it, stops the timer and accepts; later names are dropped. ToggleKeyName and
 * ToggleKeyPrefix build key names, so Ctrl+Shift+F5 gives "ctrl+shift+f5".
 */
#include "gui/shell/toggle_key_capture.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/shell/settings_engine.h"

namespace velmor::gui {

namespace {

// Poll interval in milliseconds, the same period the PadCapture header describes.
constexpr int kPadPollMs = 40;

// One pad button: its bit in the word padState fills, and the name that follows "pad:".
struct PadButton {
  std::uint32_t bit;
  const char* name;
};

// Checked in this order: the first newly pressed one wins.
constexpr PadButton kPadButtons[] = {
    {0x1000, "a"},  {0x2000, "b"},   {0x4000, "x"},   {0x8000, "y"},   {0x100, "lb"}, {0x200, "rb"},
    {0x20, "back"}, {0x10, "start"}, {0x40, "l3"},    {0x80, "r3"},    {0x1, "up"},   {0x2, "down"},
    {0x4, "left"},  {0x8, "right"},  {0x10000, "lt"}, {0x20000, "rt"},
};

}  // namespace

QString ToggleKeyName(int key) {
  // Letters and digits map by their offset within Qt's contiguous code runs, so Qt::Key_C gives
  // "c" and Qt::Key_7 gives "7".
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(u'a' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(u'0' + (key - Qt::Key_0)));
  // Function keys are numbered from 1, so Key_F5 gives "f5" and Key_F24 gives "f24".
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return QStringLiteral("f%1").arg(key - Qt::Key_F1 + 1);
  switch (key) {
    case Qt::Key_Tab:
      return QStringLiteral("tab");
    case Qt::Key_Space:
      return QStringLiteral("space");
    case Qt::Key_Backspace:
      return QStringLiteral("backspace");
    case Qt::Key_Return:
    // Return and keypad Enter share the one name "enter".
    case Qt::Key_Enter:
      return QStringLiteral("enter");
    case Qt::Key_Insert:
      return QStringLiteral("insert");
    case Qt::Key_Delete:
      return QStringLiteral("delete");
    case Qt::Key_Home:
      return QStringLiteral("home");
    case Qt::Key_End:
      return QStringLiteral("end");
    case Qt::Key_Left:
      return QStringLiteral("left");
    case Qt::Key_Up:
      return QStringLiteral("up");
    case Qt::Key_Right:
      return QStringLiteral("right");
    case Qt::Key_Down:
      return QStringLiteral("down");
    case Qt::Key_PageUp:
      return QStringLiteral("pageup");
    case Qt::Key_PageDown:
      return QStringLiteral("pagedown");
    case Qt::Key_CapsLock:
      return QStringLiteral("capslock");
    default:
      // Any other key has no name, and the dialog swallows its press without taking it.
      return QString();
  }
}

QString ToggleKeyPrefix(Qt::KeyboardModifiers modifiers) {
  // Modifiers are added in a fixed order, whatever order they were pressed in, so Alt+Ctrl+X and
  // Ctrl+Alt+X both end as "ctrl+alt+x".
  QString prefix;
  if (modifiers & Qt::ControlModifier) prefix += QLatin1String("ctrl+");
  if (modifiers & Qt::ShiftModifier) prefix += QLatin1String("shift+");
  if (modifiers & Qt::AltModifier) prefix += QLatin1String("alt+");
  if (modifiers & Qt::MetaModifier) prefix += QLatin1String("win+");
  return prefix;
}

QString PadCapture::update(int index, bool present, std::uint32_t buttons) {
  // An index outside 0-3 is ignored, so last_ is never indexed out of range.
  if (index < 0 || index >= static_cast<int>(last_.size())) return QString();
  std::optional<std::uint32_t>& last = last_[static_cast<std::size_t>(index)];
  // A silent pad forgets its last reading, so its first reading after it returns only records
  // buttons again.
  if (!present) {
    last.reset();
    return QString();
  }
  const std::optional<std::uint32_t> before = last;
  last = buttons;
  // This is the first reading since the start or since the pad came back. It is stored and nothing
  // is reported, so a button already held never counts.
  if (!before) return QString();
  // Only bits set now and clear before count, and releases drop out. For example, before 0x1000
  // and now 0x3000 leaves 0x2000, which gives "pad:b".
  const std::uint32_t pressed = buttons & ~*before;
  // When several buttons are newly pressed in one reading, the earliest entry in kPadButtons wins.
  for (const PadButton& b : kPadButtons)
    if (pressed & b.bit) return QStringLiteral("pad:") + QLatin1String(b.name);
  return QString();
}

ToggleKeyCaptureDialog::ToggleKeyCaptureDialog(SettingsEngine& engine, QWidget* parent)
    : QDialog(parent), engine_(engine) {
  setWindowTitle(tr("Velmor"));
  setModal(true);
  setFixedSize(430, 150);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(22, 18, 22, 18);
  layout->setSpacing(12);
  const QString text =
      tr("Naciśnij klawisz lub kombinację (Ctrl/Shift/Alt/Win + klawisz), kliknij w tym oknie "
         "środkowym lub bocznym przyciskiem myszy, albo naciśnij przycisk na padzie.");
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  layout->addWidget(label);
  setAccessibleName(windowTitle());
  setAccessibleDescription(text);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* cancel = new QPushButton(tr("Anuluj"), this);
  // Not the default button, so Enter does not cancel the dialog; the filter captures it as "enter"
  // instead.
  cancel->setAutoDefault(false);
  cancel->setAccessibleName(cancel->text());
  cancel->setAccessibleDescription(text);
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Keys reach the focused button, clicks whatever is under the pointer:
  // the filter sits on the dialog and on everything in it.
  installEventFilter(this);
  // Only widgets that exist at this point get the filter, so the layout must be complete before
  // this loop.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  padTimer_ = new QTimer(this);
  padTimer_->setInterval(kPadPollMs);
  connect(padTimer_, &QTimer::timeout, this, &ToggleKeyCaptureDialog::pollPads);
  padTimer_->start();
  // Polling once at once records each pad's first reading before the first tick. If the pad
  // library is missing, the timer stops here.
  pollPads();
}

bool ToggleKeyCaptureDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Every key is the dialog's: no shortcut of the window behind it runs.
    event->accept();
    // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress to this filter, instead of
    // firing a shortcut.
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A key held while the dialog opened repeats into it: only a new press
    // is taken.
    if (key->isAutoRepeat()) return true;
    // Escape cancels and can never be captured. A modifier pressed alone is swallowed and waits
    // for the key it modifies.
    switch (key->key()) {
      case Qt::Key_Escape:
        reject();
        return true;
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Meta:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Super_L:
      case Qt::Key_Super_R:
        return true;
      default:
        break;
    }
    // Shift+Tab arrives as Backtab.
    const int code = key->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : key->key();
    const QString name = ToggleKeyName(code);
    if (!name.isEmpty()) take(ToggleKeyPrefix(key->modifiers()) + name);
    // Keys without a name are swallowed too, so they neither reach the buttons nor close the
    // dialog.
    return true;
  }
  // Double clicks count as presses, so a quick second click still captures. Left and right buttons
  // fall through to normal handling, which keeps Anuluj clickable.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    switch (static_cast<QMouseEvent*>(event)->button()) {
      case Qt::MiddleButton:
        take(QStringLiteral("mmb"));
        return true;
      case Qt::BackButton:
        take(QStringLiteral("mb4"));
        return true;
      case Qt::ForwardButton:
        take(QStringLiteral("mb5"));
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ToggleKeyCaptureDialog::take(const QString& name) {
  // Only the first name is kept; any event handled after it, before the dialog closes, is dropped.
  if (!captured_.isEmpty()) return;
  captured_ = name;
  padTimer_->stop();
  accept();
}

void ToggleKeyCaptureDialog::pollPads() {
  for (int i = 0; i < 4; ++i) {
    std::uint32_t buttons = 0;
    const int state = engine_.padState(i, &buttons);
    // A negative state for any index ends pad polling for the rest of this dialog.
    if (state < 0) {
      // No pad library: pads are simply not offered.
      padTimer_->stop();
      return;
    }
    const QString name = pads_.update(i, state > 0, buttons);
    // Stops at the first pad that yields a name, so later pads are not read on this tick.
    if (!name.isEmpty()) {
      take(name);
      return;
    }
  }
}

}  // namespace velmor::gui
