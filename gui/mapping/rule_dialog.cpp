/*
 * Edits one mapping rule: where it applies (every device of the source's kind, or one device), its
 * gesture and its list of steps, then writes or deletes it through the rule files. The constructor
 * builds the controls, fills the device list from the engine's device text filtered by kind, and
 * picks the starting scope. Every change of scope, gesture or device runs refresh, which looks up
 * the rule for the resulting device key and source key and loads it into the step editor. Save and
 * delete use those same keys and close the dialog only when the file was written. A given device
 * key fixes the scope and disables its controls.
 */
#include "gui/mapping/rule_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/mapping/rule_files.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/message_box.h"
#include "gui/shell/style_hooks.h"
#include "gui/wheels/step_editor.h"

namespace velmor::gui {

namespace {

// The role under which each real device row keeps its device key; the placeholder row has none.
constexpr int kKeyRole = Qt::UserRole;

// The left-button warning stores its "do not show again" choice here.
QSettings UiSettings() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"));
}

// Turns a source kind into the kind text of a device line, for example kSourceKeyboard gives
// "kbd". Any kind other than mouse or keyboard counts as a pad.
const char* DeviceKindOf(int sourceKind) {
  switch (sourceKind) {
    case kSourceMouse:
      return "mouse";
    case kSourceKeyboard:
      return "kbd";
    default:
      return "pad";
  }
}

// Scrolls its content up and down only: as wide as the content needs, so
// that no line is cut at the right.
class VerticalScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // The width is the content's minimum width plus the scroll bar and both frame sides, so the
  // dialog cannot get narrower than its content. The height is the base class's, so vertical
  // scrolling still takes over.
  QSize minimumSizeHint() const override {
    const int content = widget() ? widget()->minimumSizeHint().width() : 0;
    return {content + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
            QScrollArea::minimumSizeHint().height()};
  }
};

}  // namespace

// Returns true when the user continues, or when "do not show again" was ticked earlier. Cancel,
// Escape or closing the box return false. The tick is stored even when the user cancels, so every
// later call returns true without asking.
bool ConfirmLeftButtonRule(QWidget* parent) {
  const QString key = QStringLiteral("mapping/hideLmbWarn");
  if (UiSettings().value(key, false).toBool()) return true;
  QMessageBox box(
      QMessageBox::Warning, RuleDialog::tr("Mapowanie lewego przycisku myszy"),
      RuleDialog::tr("Zmapowanie lewego (głównego) przycisku myszy w mapowaniu GLOBALNYM "
                     "zablokuje klikanie wszędzie poza Velmor — na pulpicie, w przeglądarce i w "
                     "innych programach.\n\nJeśli ma działać tylko w grze, lepiej zmapować "
                     "konkretną mysz (wybierz ją na liście urządzeń), a nie „Globalne”.\n\n"
                     "Kontynuować mimo to?"),
      QMessageBox::NoButton, parent);
  QPushButton* go = box.addButton(RuleDialog::tr("Kontynuuj"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(RuleDialog::tr("Anuluj"), QMessageBox::RejectRole);
  // Cancel is both the default and the escape button, so Enter or Esc alone never confirms a
  // global left-button rule.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  auto* never = new QCheckBox(RuleDialog::tr("Nie pokazuj więcej"), &box);
  box.setCheckBox(never);
  // As every message box of the program: the row of buttons is no focus
  // stop of its own (see ShowMessage).
  for (auto* row : box.findChildren<QDialogButtonBox*>()) row->setFocusProxy(nullptr);
  box.exec();
  if (never->isChecked()) UiSettings().setValue(key, true);
  return box.clickedButton() == go;
}

// deviceText_ is read from engine_ here, so engine_ must stay declared before it in the class. The
// text is read once: devices that appear while the dialog is open are not listed.
RuleDialog::RuleDialog(int sourceKind, const QString& source, const QString& deviceKey,
                       const QString& sourceKey, int gesture, QWidget* parent, RuleEngine* engine)
    : QDialog(parent),
      engine_(engine ? engine : &EngineRules()),
      kind_(sourceKind),
      source_(source),
      givenDevice_(deviceKey),
      givenSource_(sourceKey),
      deviceText_(engine_->inputDevices()) {
  resize(680, 640);
  auto* outer = new QVBoxLayout(this);
  // With the large themes the controls need more height than a small
  // screen has: they scroll rather than squeeze into each other. The
  // buttons stay in view below.
  auto* scroll = new VerticalScrollArea(this);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* body = new QWidget(scroll);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);

  title_ = RoleLabel(QString(), "pageTitle", this);
  title_->setWordWrap(true);
  layout->addWidget(title_);
  const QString scopeTitle = tr("Czego dotyczy reguła?");
  layout->addWidget(RoleLabel(scopeTitle, "cardTitle", this));

  auto* scopeRow = new QHBoxLayout;
  all_ = new QRadioButton(kind_ == kSourceMouse      ? tr("Wszystkich myszy")
                          : kind_ == kSourceKeyboard ? tr("Wszystkich klawiatur")
                                                     : tr("Wszystkich padów"),
                          this);
  device_ = new QRadioButton(tr("Konkretnego urządzenia:"), this);
  scopeRow->addWidget(all_);
  scopeRow->addWidget(device_);
  scopeRow->addStretch(1);
  layout->addLayout(scopeRow);

  devices_ = new QListWidget(this);
  devices_->setMaximumHeight(92);
  devices_->setAccessibleName(tr("Urządzenia"));
  // Only device lines of the source's kind get a row. Each row keeps its GuiDeviceKey, which
  // effectiveDeviceKey returns.
  const QLatin1String wanted(DeviceKindOf(kind_));
  for (const DeviceLine& line : ParseDeviceList(deviceText_)) {
    if (line.kind != wanted) continue;
    auto* item = new QListWidgetItem(line.name, devices_);
    item->setData(kKeyRole, GuiDeviceKey(line.identifier));
  }
  // A given device that is not connected still gets a row, so its scope can be shown and selected.
  if (!givenDevice_.isEmpty() && givenDevice_ != QLatin1String("global") &&
      devices_->count() == 0) {
    auto* item = new QListWidgetItem(ScopeLabel(givenDevice_, givenSource_, deviceText_), devices_);
    item->setData(kKeyRole, givenDevice_);
  }
  // With no rows, an unselectable placeholder is shown and the device option is disabled, so the
  // scope falls back to global. preselectDevice removes this placeholder when it adds a real row.
  if (devices_->count() == 0) {
    auto* item = new QListWidgetItem(tr("(nie wykryto urządzeń tego typu)"), devices_);
    item->setFlags(Qt::NoItemFlags);
    device_->setEnabled(false);
  }
  layout->addWidget(devices_);
  if (IsStickOrNumbered(source_)) {
    all_->setEnabled(false);
    all_->setToolTip(
        tr("Kierunki gałek i numerowane przyciski pada HID działają tylko dla konkretnego pada"));
  }

  auto* gestureRow = new QHBoxLayout;
  auto* gestureLabel = RoleLabel(tr("Gest:"), "cardTitle", this);
  gesture_ = new QComboBox(this);
  for (int g = kGestureSingle; g <= kGestureHold; ++g) gesture_->addItem(GestureComboLabel(g));
  // Out-of-range gestures are clamped: 5 selects index 2, -1 selects index 0.
  gesture_->setCurrentIndex(qBound(0, gesture, 2));
  gesture_->setAccessibleName(tr("Gest"));
  gesture_->view()->setAccessibleName(gesture_->accessibleName());
  gestureLabel->setBuddy(gesture_);
  gestureRow->addWidget(gestureLabel);
  gestureRow->addWidget(gesture_);
  gestureRow->addStretch(1);
  layout->addLayout(gestureRow);

  auto* help = RoleLabel(tr("Lista akcji — jedna akcja „mapowanie” zamienia przycisk na inny "
                            "(trzymany, póki wciśnięty); kilka akcji wykonuje się po kolei, "
                            "„czekaj” nadaje tempo"),
                         "cardTitle", this);
  help->setWordWrap(true);
  layout->addWidget(help);
  steps_ = new StepListEditor(this);
  steps_->setAllowRemap(true);
  layout->addWidget(steps_, 1);
  status_ = RoleLabel(QString(), "ok", this);
  status_->setWordWrap(true);
  // The status label sits outside the scroll area, so it stays in view however far the steps
  // scroll.
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
  outer->addWidget(status_);

  auto* buttons = new QHBoxLayout;
  save_ = new QPushButton(tr("Zapisz"), this);
  save_->setObjectName(QStringLiteral("Primary"));
  delete_ = new QPushButton(tr("Usuń regułę"), this);
  cancel_ = new QPushButton(tr("Anuluj"), this);
  // Enter in the step controls must not save the rule behind the user's
  // back.
  for (QPushButton* b : {save_, delete_, cancel_}) b->setAutoDefault(false);
  buttons->addWidget(save_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(cancel_);
  outer->addLayout(buttons);

  // This is false when the only row is the placeholder.
  const bool firstSelectable =
      devices_->count() > 0 && (devices_->item(0)->flags() & Qt::ItemIsSelectable);
  // Stick and numbered sources start on one device, because their "all" option is disabled. Other
  // sources start on "all". Either way the first real device is made current.
  if (givenDevice_.isEmpty()) {
    if (IsStickOrNumbered(source_))
      device_->setChecked(true);
    else
      all_->setChecked(true);
    if (firstSelectable) devices_->setCurrentRow(0);
  } else {
    if (givenDevice_ == QLatin1String("global"))
      all_->setChecked(true);
    else
      device_->setChecked(true);
    // The given key's row is selected, and all scope controls are disabled so the key cannot
    // change.
    for (int row = 0; row < devices_->count(); ++row)
      if (devices_->item(row)->data(kKeyRole).toString() == givenDevice_)
        devices_->setCurrentRow(row);
    all_->setEnabled(false);
    device_->setEnabled(false);
    devices_->setEnabled(false);
  }

  // The signals are connected only after the initial choice, so setting the first row above does
  // not switch the scope to one device. refresh is then run once by hand.
  connect(all_, &QRadioButton::toggled, this, &RuleDialog::refresh);
  connect(gesture_, &QComboBox::currentIndexChanged, this, &RuleDialog::refresh);
  // Picking a device row switches to the single-device scope, unless that option is disabled.
  connect(devices_, &QListWidget::currentRowChanged, this, [this] {
    if (device_->isEnabled()) device_->setChecked(true);
    refresh();
  });
  connect(save_, &QPushButton::clicked, this, &RuleDialog::save);
  connect(delete_, &QPushButton::clicked, this, &RuleDialog::remove);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  refresh();
}

void RuleDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Taller than the usual size when the theme's text needs it, as far as
  // the screen allows; beyond that the controls scroll.
  auto* scroll = findChild<QScrollArea*>();
  // The layout is activated first, so the sizes measured below are current.
  if (layout()) layout()->activate();
  // Overflow is the content height needed at the viewport's width minus the viewport's height. For
  // example, a 500 viewport and 620 of content give 120, so a 640 dialog grows to 760, capped at
  // the screen height minus 40. Without a screen, room is the current height and nothing grows.
  // std::max keeps the dialog from ever shrinking here.
  const int overflow =
      scroll->widget()->heightForWidth(scroll->viewport()->width()) - scroll->viewport()->height();
  const int room = screen() ? screen()->availableGeometry().height() - 40 : height();
  if (overflow > 0) resize(width(), std::max(height(), std::min(height() + overflow, room)));
}

// False for a missing row (currentRow -1 gives no item) and for the placeholder.
bool RuleDialog::selectable(int row) const {
  const QListWidgetItem* item = devices_->item(row);
  return item && (item->flags() & Qt::ItemIsSelectable);
}

// A given key always wins. Otherwise the single-device scope needs a selectable current row. Every
// other case, including "device" checked with no real row, yields "global".
QString RuleDialog::effectiveDeviceKey() const {
  if (!givenDevice_.isEmpty()) return givenDevice_;
  if (!all_->isChecked() && selectable(devices_->currentRow()))
    return devices_->currentItem()->data(kKeyRole).toString();
  return QStringLiteral("global");
}

// A given source key is used as it stands. For pad rules of one device, a "pad:" source found in
// PadButtonOrder becomes btnN, with N its 1-based position: the third name gives "btn3". Global
// pad rules keep the "pad:" name.
QString RuleDialog::bareSource() const {
  if (!givenSource_.isEmpty()) return givenSource_;
  if (kind_ == kSourcePad && effectiveDeviceKey() != QLatin1String("global") &&
      source_.startsWith(QLatin1String("pad:"))) {
    const qsizetype index = PadButtonOrder().indexOf(source_.mid(4));
    if (index >= 0) return QStringLiteral("btn%1").arg(index + 1);
  }
  return source_;
}

// refresh, save and remove all use this key, so they address the same rule.
QString RuleDialog::effectiveSourceKey() const {
  return bareSource() + GestureFileSuffix(gesture_->currentIndex());
}

void RuleDialog::refresh() {
  // A call that arrives while a refresh runs returns at once.
  if (busy_) return;
  busy_ = true;
  const QString device = effectiveDeviceKey();
  const QString sourceKey = effectiveSourceKey();
  const QString title = tr("Mapowanie: %1").arg(RuleLabel(device, sourceKey, deviceText_));
  setWindowTitle(title);
  title_->setText(title);
  const FoundRule rule = FindRule(device, sourceKey);
  // A "to" rule shows as a single Remap step with its target. Any other rule's value is parsed as
  // a JSON array of steps; text that is not an array yields an empty list.
  if (rule.found && rule.mode == QLatin1String("to")) {
    steps_->setSteps({StepModel{StepKind::Remap, rule.value, 1, {}}});
    status_->setText(tr("Obecnie: mapowanie → %1").arg(rule.value));
  } else if (rule.found) {
    QList<StepModel> steps;
    for (const QJsonValue step : QJsonDocument::fromJson(rule.value.toUtf8()).array())
      steps.append(StepFromJson(step.toObject()));
    steps_->setSteps(steps);
    status_->setText(tr("Obecnie: lista %n akcji.", "", static_cast<int>(steps.size())));
  } else {
    steps_->setSteps({});
    status_->setText(tr("Brak reguły dla tego zakresu i gestu — dodaj akcje i Zapisz."));
  }
  busy_ = false;
}

// Returns true only for Written. Each message names the file of the current device key.
bool RuleDialog::reportFile(RuleFileResult result) {
  const QString name = QFileInfo(RuleFilePath(effectiveDeviceKey())).fileName();
  switch (result) {
    case RuleFileResult::Written:
      return true;
    case RuleFileResult::Unreadable:
      ShowMessage(this, QMessageBox::Information, tr("Reguła"),
                  tr("Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo "
                     "usuń, aby zmienić regułę.")
                      .arg(name));
      return false;
    case RuleFileResult::Unwritable:
      ShowMessage(this, QMessageBox::Information, tr("Reguła"),
                  tr("Nie można zapisać pliku „%1” — reguła nie została zmieniona.").arg(name));
      return false;
  }
  // Reached only for a value outside the enum, which counts as failure.
  return false;
}

void RuleDialog::save() {
  const QList<StepModel> steps = steps_->steps();
  const auto say = [this](const QString& text) {
    ShowMessage(this, QMessageBox::Information, tr("Reguła"), text);
  };
  if (steps.isEmpty()) {
    say(tr("Lista akcji jest pusta — dodaj akcję albo użyj „Usuń regułę”."));
    return;
  }
  // A Remap step must stand alone and is saved as a "to" rule with one target. Any other list is
  // saved as "seq".
  const bool anyRemap = std::any_of(steps.begin(), steps.end(),
                                    [](const StepModel& s) { return s.kind == StepKind::Remap; });
  if (anyRemap && steps.size() > 1) {
    say(
        tr("Akcja „mapowanie” musi być jedyną akcją na liście: zamienia przycisk na inny na czas "
           "wciśnięcia. Do sekwencji użyj „klik”, „przytrzymaj”, „puść” i „czekaj”."));
    return;
  }
  const QString device = effectiveDeviceKey();
  // Only a global rule on the left button asks first, compared case-insensitively. Device rules on
  // it are saved without asking.
  if (device == QLatin1String("global") &&
      bareSource().compare(QLatin1String("lmb"), Qt::CaseInsensitive) == 0 &&
      !ConfirmLeftButtonRule(this))
    return;
  RuleFileResult result;
  if (anyRemap) {
    // The target is the remap step's key, trimmed. An empty target saves nothing.
    const QString target = steps.front().key.trimmed();
    if (target.isEmpty()) {
      say(tr("Podaj cel mapowania."));
      return;
    }
    result = WriteRule(*engine_, device, effectiveSourceKey(), QStringLiteral("to"), target);
  } else {
    QJsonArray array;
    for (const StepModel& s : steps) array.append(StepToJson(s));
    // The steps are stored as compact JSON array text, the form refresh parses back.
    result = WriteRule(*engine_, device, effectiveSourceKey(), QStringLiteral("seq"),
                       QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
  }
  // On failure the dialog stays open with its edits, so the user can try again.
  if (reportFile(result)) accept();
}

void RuleDialog::remove() {
  const RuleFileResult result = DeleteRule(*engine_, effectiveDeviceKey(), effectiveSourceKey());
  if (reportFile(result)) accept();
}

// Does nothing when a device key was given, or when the key is empty or "global". An existing row
// with the key is selected, and the device option is enabled even if the placeholder had disabled
// it. Otherwise the placeholder is dropped and a row is added, labelled with the name, or with the
// key in upper case when the name is empty ("abc" shows "ABC").
void RuleDialog::preselectDevice(const QString& deviceKey, const QString& name) {
  if (!givenDevice_.isEmpty() || deviceKey.isEmpty() || deviceKey == QLatin1String("global"))
    return;
  for (int row = 0; row < devices_->count(); ++row) {
    if (devices_->item(row)->data(kKeyRole).toString() == deviceKey) {
      device_->setEnabled(true);
      device_->setChecked(true);
      devices_->setCurrentRow(row);
      return;
    }
  }
  if (devices_->count() == 1 && !selectable(0)) devices_->clear();
  auto* item = new QListWidgetItem(name.isEmpty() ? deviceKey.toUpper() : name, devices_);
  item->setData(kKeyRole, deviceKey);
  device_->setEnabled(true);
  device_->setChecked(true);
  devices_->setCurrentItem(item);
}

}  // namespace velmor::gui
