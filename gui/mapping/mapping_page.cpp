/*
 * Edits the rules that turn one input into another: global rules kept in map.json, per-device
 * rules kept in devmap.json, and named schemes that save or switch the whole mapping through the
 * engine. Each rule is a list item whose hidden data packs source key, mode and value; every add,
 * change or removal rewrites the whole file from the visible list, then asks the engine to reload
 * it. Picking an item in the device list, or learning a device, chooses which card is shown:
 * "global" shows the global card, any other key shows the device card with its own source list.
 * Learning a device and reloading after a scheme switch both run on timers, so their results
 * arrive later than the button press.
 */
#include "gui/mapping/mapping_page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "engine/host/overlay_api.h"
#include "gui/mapping/rule_dialog.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/atomic_file.h"
#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/style_hooks.h"
#include "gui/wheels/step_editor.h"
#include "gui/wheels/wheel_file_model.h"

namespace velmor::gui {

namespace {

// On a rule row this holds "source\nmode\nvalue"; on a device item it holds the device identifier.
constexpr int kRowRole = Qt::UserRole;          // a rule row's data text
// The engine's reason text, empty when the engine accepts the rule.
constexpr int kProblemRole = Qt::UserRole + 1;  // why the engine drops it
// The device kind; refillDeviceSources matches "mouse", "kbd" and "pad", and any other value gets
// every source.
constexpr int kKindRole = Qt::UserRole + 2;     // a device item's kind

// A null pointer from the engine becomes an empty string; otherwise the text is read as
// zero-terminated UTF-16.
QString FromEngine(const OverlayChar* text) {
  return text ? QString::fromUtf16(text) : QString();
}

// Passes each call to the overlay C API; strings go in as pointers to the QString's own UTF-16
// data, so they are only valid for the length of that call.
class OverlayMapping : public MappingEngine {
 public:
  QString inputDevices() override { return EngineRules().inputDevices(); }
  void reloadMapRules() override { EngineRules().reloadMapRules(); }
  void reloadDevRules() override { EngineRules().reloadDevRules(); }
  // The engine answers with one line per profile; empty lines are dropped, so an empty or null
  // answer gives an empty list.
  QStringList mapProfiles() override {
    return FromEngine(OverlayMapProfiles()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QString currentMapProfile() override { return FromEngine(OverlayCurrentMapProfile()); }
  void loadMapProfile(const QString& name) override {
    OverlayLoadMapProfile(reinterpret_cast<const OverlayChar*>(name.utf16()));
  }
  // Any nonzero result from the engine counts as saved.
  bool saveMapProfile(const QString& name) override {
    return OverlaySaveMapProfile(reinterpret_cast<const OverlayChar*>(name.utf16())) != 0;
  }
  void deleteMapProfile(const QString& name) override {
    OverlayDeleteMapProfile(reinterpret_cast<const OverlayChar*>(name.utf16()));
  }
  void devLearnStart() override { OverlayDevLearnStart(); }
  QString devLearned() override { return FromEngine(OverlayDevLearned()); }
  bool hidHideInstalled() override { return OverlayHidHideInstalled() != 0; }
  void installHidHide() override { OverlayInstallHidHide(); }
  void hideDevice(const QString& identifier, bool hide) override {
    OverlayHideDevice(reinterpret_cast<const OverlayChar*>(identifier.utf16()), hide ? 1 : 0);
  }
  // The engine takes a plain target and a step list as separate arguments, and only one of them is
  // filled.
  QString ruleProblem(const QString& deviceKey, const QString& sourceKey, const QString& mode,
                      const QString& value) override {
    // Mode "seq" sends the value as the steps and an empty "to"; any other mode sends the value as
    // "to" and empty steps.
    const bool seq = mode == QLatin1String("seq");
    const QString to = seq ? QString() : value;
    const QString steps = seq ? value : QString();
    return FromEngine(OverlayRuleProblem(reinterpret_cast<const OverlayChar*>(deviceKey.utf16()),
                                         reinterpret_cast<const OverlayChar*>(sourceKey.utf16()),
                                         reinterpret_cast<const OverlayChar*>(to.utf16()),
                                         reinterpret_cast<const OverlayChar*>(steps.utf16())));
  }
};

// Compact JSON has no line breaks, and RowOf depends on that when it splits the packed row text.
QString CompactSteps(const QJsonArray& steps) {
  return QString::fromUtf8(QJsonDocument(steps).toJson(QJsonDocument::Compact));
}

// A rule object of a file as a row: "steps" make a sequence.
MappingPage::Row RowOfRule(const QJsonObject& rule) {
  // A "steps" key makes the row a sequence even if the rule also has "to". A missing "src" gives
  // an empty source key, and saveList skips such rows.
  MappingPage::Row row;
  row.sourceKey = rule.value(QLatin1String("src")).toString();
  if (rule.contains(QLatin1String("steps"))) {
    row.mode = QStringLiteral("seq");
    row.value = CompactSteps(rule.value(QLatin1String("steps")).toArray());
  } else {
    row.mode = QStringLiteral("to");
    row.value = rule.value(QLatin1String("to")).toString();
  }
  return row;
}

// Text that is not a JSON array gives 0 steps.
int StepCount(const QString& steps) {
  return static_cast<int>(QJsonDocument::fromJson(steps.toUtf8()).array().size());
}

// The mouse sources, in the order the source boxes list them.
QStringList MouseNames() {
  return {QStringLiteral("lmb"), QStringLiteral("rmb"), QStringLiteral("mmb"),
          QStringLiteral("mb4"), QStringLiteral("mb5")};
}

// Gives "btn1" to "btn16", in that order.
QStringList NumberedButtons() {
  QStringList out;
  for (int i = 1; i <= 16; ++i) out << QStringLiteral("btn%1").arg(i);
  return out;
}

// The stick directions, left stick first, exactly as the rule files write them.
QStringList StickDirections() {
  return {QStringLiteral("lsl"), QStringLiteral("lsr"), QStringLiteral("lsu"),
          QStringLiteral("lsd"), QStringLiteral("rsl"), QStringLiteral("rsr"),
          QStringLiteral("rsu"), QStringLiteral("rsd")};
}

// The entry index is what GestureFileSuffix reads and what fillEditors sets from SplitSource's
// gesture, so these three entries must stay in the order those helpers use.
QComboBox* GestureCombo(QWidget* parent, const QString& name) {
  auto* combo = new QComboBox(parent);
  combo->addItems({MappingPage::tr("pojedynczo"), MappingPage::tr("podwójnie (×2)"),
                   MappingPage::tr("przytrzymanie")});
  combo->setAccessibleName(name);
  // A list box is read by its current text; its list carries the name.
  combo->view()->setAccessibleName(name);
  return combo;
}

// NoInsert keeps typed text out of the item list. The name is set on the combo, its edit line and
// its popup list so a screen reader finds it on each of them.
QComboBox* EditableCombo(QWidget* parent, const QString& name) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setAccessibleName(name);
  combo->lineEdit()->setAccessibleName(name);
  combo->view()->setAccessibleName(name);
  return combo;
}

// Without auto-default the button does not take Enter, which stays with the focused field; the
// edit lines handle their own Enter below.
QPushButton* Button(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAccessibleName(text);
  button->setAutoDefault(false);
  return button;
}

// A wrapped explanatory label drawn in the "cardTitle" role.
QLabel* Help(const QString& text, QWidget* parent) {
  auto* label = RoleLabel(text, "cardTitle", parent);
  label->setWordWrap(true);
  return label;
}

// Single selection matters because removeRow and fillEditors act on the current row only.
QListWidget* RuleList(QWidget* parent, const QString& name, int minimumHeight) {
  auto* list = new QListWidget(parent);
  list->setAccessibleName(name);
  list->setMinimumHeight(minimumHeight);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // A row with the engine's reason is long: it wraps rather than scrolls.
  list->setWordWrap(true);
  list->setResizeMode(QListView::Adjust);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

// Matches on the item data, meaning the bare source name and not its label. A name with no item
// goes into the edit text, so a typed custom source is kept.
void SelectSourceByName(QComboBox* combo, const QString& name) {
  const int at = combo->findData(name);
  if (at >= 0)
    combo->setCurrentIndex(at);
  else
    combo->setEditText(name);
}

}  // namespace

// One function-local instance, shared by every page built without an engine of its own.
MappingEngine& EngineMapping() {
  static OverlayMapping engine;
  return engine;
}

// An item's data counts only while the shown text still equals that item's label; once the user
// edits the text, the trimmed typed text is used. For example, with the item for "lmb" chosen and
// untouched the result is "lmb"; typing " F5 " gives "F5". An item with empty data also falls back
// to the text.
QString ChosenSource(const QComboBox* combo) {
  const int at = combo->currentIndex();
  if (at >= 0 && combo->currentText() == combo->itemText(at)) {
    const QVariant data = combo->itemData(at);
    if (data.isValid() && !data.toString().isEmpty()) return data.toString();
  }
  return combo->currentText().trimmed();
}

// A null item gives an empty row. The first line is the source key and the second the mode; the
// rest is joined back so the value survives whole.
MappingPage::Row MappingPage::RowOf(const QListWidgetItem* item) {
  Row row;
  if (!item) return row;
  const QStringList parts = item->data(kRowRole).toString().split(QLatin1Char('\n'));
  row.sourceKey = parts.value(0);
  row.mode = parts.value(1);
  // The step list is compact JSON: it holds no line break of its own.
  row.value = parts.mid(2).join(QLatin1Char('\n'));
  return row;
}

// Builds four parts in reading order: the scheme card, the device list, the global rule card and
// the hidden device rule card. A null engine falls back to the shared overlay engine.
MappingPage::MappingPage(MappingEngine* engine, QWidget* parent)
    : QWidget(parent), engine_(engine ? engine : &EngineMapping()) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 18, 18, 18);
  page->setSpacing(10);
  auto* title = RoleLabel(tr("Mapowanie wejścia"), "pageTitle", this);
  page->addWidget(title);
  setAccessibleName(title->text());

  // Schemes.
  QVBoxLayout* schemes = nullptr;
  // MakeCard hands back the card's inner layout through the pointer, so `schemes` can be used from
  // this point on.
  page->addWidget(MakeCard(this, &schemes, tr("Schematy mapowania")));
  schemes->addWidget(
      Help(tr("Schemat zapisuje CAŁE mapowanie (globalne + wszystkie urządzenia). Wybierz "
              "schemat, by przełączyć się między zestawami (np. per gra). Schemat zmienisz też "
              "komendą głosową „schemat <nazwa>” albo polem koła (krok „zmień schemat”). "
              "Urządzenia niżej służą do EDYCJI reguł."),
           this));
  auto* schemeRow = new QHBoxLayout;
  scheme_ = EditableCombo(this, tr("Schemat mapowania"));
  schemeRow->addWidget(scheme_, 1);
  schemeLoad_ = Button(tr("Wczytaj"), this);
  schemeSave_ = Button(tr("Zapisz jako…"), this);
  schemeDelete_ = Button(tr("Usuń"), this);
  schemeDelete_->setAccessibleName(tr("Usuń schemat"));
  schemeRow->addWidget(schemeLoad_);
  schemeRow->addWidget(schemeSave_);
  schemeRow->addWidget(schemeDelete_);
  schemes->addLayout(schemeRow);
  schemeStatus_ = RoleLabel(QString(), "ok", this);
  schemeStatus_->setWordWrap(true);
  schemes->addWidget(schemeStatus_);

  // Devices.
  QVBoxLayout* deviceBody = nullptr;
  page->addWidget(MakeCard(this, &deviceBody, tr("Urządzenia wejściowe")));
  deviceBody->addWidget(
      Help(tr("Wszystkie wykryte urządzenia: myszy, klawiatury, pady i przejęty XAC. Kliknij "
              "urządzenie, by wybrać je do mapowania per-urządzenie (sekcja niżej). „Rozpoznaj "
              "urządzenia” odświeża listę po podpięciu nowego sprzętu."),
           this));
  // Item data holds the device identifier and kind; the text shows the device's name.
  devices_ = RuleList(this, tr("Urządzenia wejściowe"), 90);
  deviceBody->addWidget(devices_);
  detect_ = Button(tr("Rozpoznaj urządzenia"), this);
  deviceBody->addWidget(detect_, 0, Qt::AlignLeft);

  page->addWidget(
      Help(tr("Zamieniaj przyciski jednego urządzenia na inne — np. kliknięcia myszy na klawisze, "
              "przyciski pada na mysz. Trzymanie źródła trzyma cel. Reguły z tej listy działają "
              "zawsze; dodatkowe reguły może włączać i wyłączać krok „pojedyncza reguła” w polach "
              "kół, a cały zestaw przełącza krok „zmień schemat mapowania”."),
           this));
  page->addWidget(
      Help(tr("Jedno źródło może mieć osobne cele dla pojedynczego kliknięcia, podwójnego (×2) i "
              "przytrzymania. Samo pojedyncze działa od razu; gdy dochodzi ×2 lub przytrzymanie, "
              "program chwilę czeka na rozstrzygnięcie, którym gestem było naciśnięcie."),
           this));

  // Global rules.
  QVBoxLayout* global = nullptr;
  // The global card and the device card each take stretch 1, and only one of them is visible at a
  // time.
  globalCard_ = MakeCard(this, &global, tr("Globalne reguły mapowania"));
  page->addWidget(globalCard_, 1);
  globalRules_ = RuleList(this, tr("Globalne reguły mapowania"), 120);
  global->addWidget(globalRules_, 1);
  auto* globalEdit = new QHBoxLayout;
  globalSource_ = EditableCombo(this, tr("Źródło reguły globalnej"));
  // Each item shows the global label for a source and carries the bare source as data, which
  // ChosenSource returns.
  for (const QString& s : MouseNames())
    globalSource_->addItem(RuleLabel(QStringLiteral("global"), s, QString()), s);
  // Pad buttons are stored with a "pad:" prefix in global rules.
  for (const QString& b : PadButtonOrder()) {
    const QString s = QStringLiteral("pad:") + b;
    globalSource_->addItem(RuleLabel(QStringLiteral("global"), s, QString()), s);
  }
  for (const QString& s : CommonKeyNames())
    globalSource_->addItem(RuleLabel(QStringLiteral("global"), s, QString()), s);
  globalGesture_ = GestureCombo(this, tr("Gest reguły globalnej"));
  globalTarget_ = EditableCombo(this, tr("Cel reguły globalnej"));
  globalTarget_->addItems(RuleTargetNames());
  globalEdit->addWidget(globalSource_, 1);
  globalEdit->addWidget(globalGesture_);
  globalEdit->addWidget(new QLabel(QStringLiteral("→"), this));
  globalEdit->addWidget(globalTarget_, 1);
  global->addLayout(globalEdit);
  auto* globalButtons = new QHBoxLayout;
  globalAdd_ = Button(tr("Dodaj / zmień regułę"), this);
  globalSequence_ = Button(tr("Sekwencja…"), this);
  globalSequence_->setAccessibleName(tr("Sekwencja reguły globalnej"));
  globalRemove_ = Button(tr("Usuń regułę"), this);
  globalButtons->addWidget(globalAdd_);
  globalButtons->addWidget(globalSequence_);
  globalButtons->addWidget(globalRemove_);
  globalButtons->addStretch(1);
  global->addLayout(globalButtons);

  page->addWidget(
      Help(tr("Uwaga: w grach czytających mysz bezpośrednio (Raw Input) gra może widzieć także "
              "oryginalny przycisk. Mapowanie klawiszy klawiatury działa w większości gier."),
           this));

  // The selected device's rules.
  QVBoxLayout* device = nullptr;
  // Starts hidden; selectDevice swaps it with the global card according to the chosen device key.
  deviceCard_ = MakeCard(this, &device);
  auto* deviceTitle = RoleLabel(tr("Mapowanie wybranego urządzenia"), "value", this);
  deviceCard_->setAccessibleName(deviceTitle->text());
  device->addWidget(deviceTitle);
  device->addWidget(
      Help(tr("Wskaż konkretne urządzenie — drugą myszkę, klawiaturę albo pad HID (DualShock, "
              "kontroler generyczny, interfejs przycisków) — i mapuj tylko jego przyciski (pad: "
              "źródła btn1–btn64; numer podpowiada się po naciśnięciu przy wskazywaniu). Aby "
              "działało też w grach czytających wejście przez Raw Input, ukryj urządzenie przed "
              "grami (HidHide) — wtedy gra go nie widzi, a Velmor tak."),
           this));
  auto* deviceRow = new QHBoxLayout;
  deviceLabel_ = RoleLabel(tr("Urządzenie: (nie wskazano)"), "ok", this);
  deviceLabel_->setWordWrap(true);
  deviceRow->addWidget(deviceLabel_, 1);
  learn_ = Button(tr("Wskaż urządzenie"), this);
  deviceRow->addWidget(learn_);
  device->addLayout(deviceRow);
  deviceRules_ = RuleList(this, tr("Reguły wybranego urządzenia"), 220);
  device->addWidget(deviceRules_, 1);
  auto* deviceEdit = new QHBoxLayout;
  deviceSource_ = EditableCombo(this, tr("Źródło reguły urządzenia"));
  // A first fill holding every kind of source; refillDeviceSources replaces it once a device is
  // chosen.
  deviceSource_->addItems(MouseNames() + NumberedButtons() + StickDirections() + CommonKeyNames());
  deviceGesture_ = GestureCombo(this, tr("Gest reguły urządzenia"));
  deviceTarget_ = EditableCombo(this, tr("Cel reguły urządzenia"));
  deviceTarget_->addItems(RuleTargetNames());
  deviceAdd_ = Button(tr("Dodaj / zmień"), this);
  deviceAdd_->setAccessibleName(tr("Dodaj / zmień regułę urządzenia"));
  deviceSequence_ = Button(tr("Sekwencja…"), this);
  deviceSequence_->setAccessibleName(tr("Sekwencja reguły urządzenia"));
  deviceRemove_ = Button(tr("Usuń"), this);
  deviceRemove_->setAccessibleName(tr("Usuń regułę urządzenia"));
  deviceEdit->addWidget(deviceSource_, 1);
  deviceEdit->addWidget(deviceGesture_);
  deviceEdit->addWidget(new QLabel(QStringLiteral("→"), this));
  deviceEdit->addWidget(deviceTarget_, 1);
  device->addLayout(deviceEdit);
  auto* deviceButtons = new QHBoxLayout;
  deviceButtons->addWidget(deviceAdd_);
  deviceButtons->addWidget(deviceSequence_);
  deviceButtons->addWidget(deviceRemove_);
  deviceButtons->addStretch(1);
  device->addLayout(deviceButtons);
  // Toggling sends the hide request straight to the engine for the chosen device, with no save
  // step.
  hide_ = new QCheckBox(tr("Ukryj to urządzenie przed grami (HidHide)"), this);
  hide_->setAccessibleName(hide_->text());
  device->addWidget(hide_);
  page->addWidget(deviceCard_, 1);
  deviceCard_->hide();

  // The controller cards (virtual pad and adaptive controller) are placed
  // here, below the rule editing.
  controllerSlot_ = new QVBoxLayout;
  controllerSlot_->setContentsMargins(0, 0, 0, 0);
  page->addLayout(controllerSlot_);

  // Repeats every kLearnIntervalMs until pollLearn gets an answer or gives up.
  learnTimer_ = new QTimer(this);
  learnTimer_->setInterval(kLearnIntervalMs);
  connect(learnTimer_, &QTimer::timeout, this, &MappingPage::pollLearn);
  // Single-shot, so each restart within the interval pushes the reload back and only one reload
  // runs.
  schemeTimer_ = new QTimer(this);
  schemeTimer_->setSingleShot(true);
  schemeTimer_->setInterval(kSchemeReloadMs);
  connect(schemeTimer_, &QTimer::timeout, this, &MappingPage::reloadAfterScheme);

  connect(schemeLoad_, &QPushButton::clicked, this, &MappingPage::loadScheme);
  connect(schemeSave_, &QPushButton::clicked, this, &MappingPage::saveSchemeAs);
  connect(schemeDelete_, &QPushButton::clicked, this, &MappingPage::deleteScheme);
  connect(detect_, &QPushButton::clicked, this, &MappingPage::refreshDevices);
  // Clicking or moving through the list with the arrows selects a device.
  connect(devices_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (fillingDevices_ || !item) return;
    selectDevice(item->data(kRowRole).toString(), item->text(), item->data(kKindRole).toString());
  });
  connect(learn_, &QPushButton::clicked, this, &MappingPage::startLearn);
  connect(hide_, &QCheckBox::toggled, this, &MappingPage::onHideToggled);
  // The same wiring is used for both rule lists: moving the current row copies it into the
  // editors, and the filter below turns Delete into removal.
  for (const bool isGlobal : {true, false}) {
    const Editors e = editors(isGlobal);
    connect(e.list, &QListWidget::currentRowChanged, this,
            [this, isGlobal] { fillEditors(isGlobal); });
    // Enter on a rule goes on to its target; Delete removes it.
    connect(e.list, &QListWidget::itemActivated, this, [e] { e.target->setFocus(); });
    e.list->installEventFilter(this);
  }
  connect(globalAdd_, &QPushButton::clicked, this, [this] { addOrChange(true); });
  connect(globalSequence_, &QPushButton::clicked, this, [this] { editSequence(true); });
  connect(globalRemove_, &QPushButton::clicked, this, [this] { removeRow(true); });
  connect(deviceAdd_, &QPushButton::clicked, this, [this] { addOrChange(false); });
  connect(deviceSequence_, &QPushButton::clicked, this, [this] { editSequence(false); });
  connect(deviceRemove_, &QPushButton::clicked, this, [this] { removeRow(false); });
  // The side is worked out when connecting: Enter in a global field adds a global rule, and Enter
  // in a device field adds a device rule.
  for (QComboBox* c : {globalSource_, deviceSource_, globalTarget_, deviceTarget_})
    connect(c->lineEdit(), &QLineEdit::returnPressed, this,
            [this, global = c == globalSource_ || c == globalTarget_] { addOrChange(global); });

  // Reading order is the tab order: both cards are in the chain, the hidden
  // one is skipped.
  const QList<QWidget*> order = {scheme_,        schemeLoad_,   schemeSave_,  schemeDelete_,
                                 devices_,       detect_,       globalRules_, globalSource_,
                                 globalGesture_, globalTarget_, globalAdd_,   globalSequence_,
                                 globalRemove_,  learn_,        deviceRules_, deviceSource_,
                                 deviceGesture_, deviceTarget_, deviceAdd_,   deviceSequence_,
                                 deviceRemove_,  hide_};
  // Chains each widget to the next in the list, so Tab follows the order of the page.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Delete on either rule list removes its current row, and the key goes no further.
bool MappingPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete) &&
      (watched == globalRules_ || watched == deviceRules_)) {
    removeRow(watched == globalRules_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Every showing of the page re-reads files, schemes and devices, so changes made elsewhere appear.
void MappingPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refreshAll();
}

// refreshDevices runs last because it selects a device, which loads that device's list and picks
// the card.
void MappingPage::refreshAll() {
  loadGlobalList();
  refreshSchemes();
  refreshDevices();
}

// Returns the list and the three editors of one side, so the add, sequence and remove code is
// shared by both sides.
MappingPage::Editors MappingPage::editors(bool global) const {
  if (global) return {true, globalRules_, globalSource_, globalGesture_, globalTarget_};
  return {false, deviceRules_, deviceSource_, deviceGesture_, deviceTarget_};
}

// Gives the key that RuleLabel uses to name sources on that side.
QString MappingPage::listKey(bool global) const {
  return global ? QStringLiteral("global") : GuiDeviceKey(deviceId_);
}

// Keeps the earlier device chosen if it is still listed, otherwise takes the first item. With no
// listed device nothing is selected and the previous choice stays.
void MappingPage::refreshDevices() {
  const QString remembered = deviceId_.isEmpty() ? QStringLiteral("global") : deviceId_;
  deviceText_ = engine_->inputDevices();
  fillingDevices_ = true;
  devices_->clear();
  QListWidgetItem* current = nullptr;
  for (const DeviceLine& line : ParseDeviceList(deviceText_)) {
    // Lines without an identifier cannot be selected or saved against, so they are left out.
    if (line.identifier.isEmpty()) continue;
    auto* item = new QListWidgetItem(line.name.isEmpty() ? line.identifier : line.name, devices_);
    item->setData(kRowRole, line.identifier);
    item->setData(kKindRole, line.kind);
    if (!current && line.identifier == remembered) current = item;
  }
  if (!current) current = devices_->item(0);
  if (current) devices_->setCurrentItem(current);
  fillingDevices_ = false;
  // The signal was muted while filling, so the device is selected here exactly once.
  if (current)
    selectDevice(current->data(kRowRole).toString(), current->text(),
                 current->data(kKindRole).toString());
}

// Only the key "global" shows the global card; any other key shows the device card, rebuilds its
// sources for the kind and reloads its rules.
void MappingPage::selectDevice(const QString& identifier, const QString& name,
                               const QString& kind) {
  deviceId_ = identifier;
  deviceName_ = name;
  deviceKey_ = GuiDeviceKey(identifier);
  deviceLabel_->setText(tr("Urządzenie: %1").arg(name));
  if (deviceKey_ == QLatin1String("global")) {
    globalCard_->show();
    deviceCard_->hide();
    loadGlobalList();
  } else {
    globalCard_->hide();
    deviceCard_->show();
    refillDeviceSources(kind);
    loadDeviceList();
  }
}

// Remembers the chosen or typed source before clearing and puts it back afterwards. For example, a
// typed "F13" stays when the list changes from pad to keyboard sources.
void MappingPage::refillDeviceSources(const QString& kind) {
  const QString remembered = ChosenSource(deviceSource_);
  QStringList sources;
  if (kind == QLatin1String("mouse"))
    sources = MouseNames();
  else if (kind == QLatin1String("kbd"))
    sources = CommonKeyNames();
  else if (kind == QLatin1String("pad"))
    sources = NumberedButtons() + StickDirections();
  else
    sources = MouseNames() + NumberedButtons() + StickDirections() + CommonKeyNames();
  deviceSource_->clear();
  for (const QString& s : sources) deviceSource_->addItem(RuleLabel(deviceKey_, s, deviceText_), s);
  SelectSourceByName(deviceSource_, remembered);
}

// Rows go into the list of the given side, because putRow appends to editors(global).list.
void MappingPage::fillList(QListWidget* list, const QJsonArray& rules, bool global) {
  list->clear();
  for (const QJsonValue value : rules) putRow(global, RowOfRule(value.toObject()));
}

// Appends the row; the caller removes an earlier row of the same source key
// when it replaces one.
void MappingPage::putRow(bool global, const Row& row) {
  // Row text is the source's label, an arrow, then either the target or the step count. For
  // example, three steps show "(sekwencja: 3)".
  const QString key = listKey(global);
  QString text = RuleLabel(key, row.sourceKey, deviceText_) + QStringLiteral("  →  ");
  if (row.mode == QLatin1String("seq"))
    text += tr("(sekwencja: %1)").arg(StepCount(row.value));
  else
    text += row.value;
  auto* item = new QListWidgetItem(editors(global).list);
  // The packed text is the one RowOf splits and saveList writes back, so what is saved comes from
  // this data and not from the shown text.
  item->setData(kRowRole,
                row.sourceKey + QLatin1Char('\n') + row.mode + QLatin1Char('\n') + row.value);
  // A rule the engine would drop says so in its own row, which is what a
  // screen reader reads out.
  const QString problem =
      engine_->ruleProblem(global ? key : deviceId_, row.sourceKey, row.mode, row.value);
  item->setData(kProblemRole, problem);
  if (!problem.isEmpty()) {
    const QString note = tr("nie działa: %1").arg(problem);
    text += QStringLiteral("   ⚠ ") + note;
    item->setToolTip(note);
    item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    // The warning sign is as tall as the text.
    const int line = item->listWidget()->fontMetrics().height();
    item->listWidget()->setIconSize(QSize(line, line));
  }
  item->setText(text);
}

void MappingPage::loadGlobalList() {
  fillList(globalRules_, ReadRules(QStringLiteral("global")), true);
}

// Keeps the rules whose "device" maps to this device's key, so rules saved under another
// identifier with the same key are shown too. With no device chosen the list stays empty.
void MappingPage::loadDeviceList() {
  deviceRules_->clear();
  if (deviceId_.isEmpty()) return;
  const QString key = GuiDeviceKey(deviceId_);
  QJsonArray mine;
  for (const QJsonValue value : ReadRules(key))
    if (GuiDeviceKey(value.toObject().value(QLatin1String("device")).toString()) == key)
      mine.append(value);
  fillList(deviceRules_, mine, false);
}

// Copies the current row into the editors. A sequence shows the "(sekwencja)" placeholder as its
// target, and addOrChange refuses that text, so pressing Add does not replace a sequence with its
// placeholder.
void MappingPage::fillEditors(bool global) {
  const Editors e = editors(global);
  QListWidgetItem* item = e.list->currentItem();
  if (!item) return;
  const Row row = RowOf(item);
  const SplitSource split = SplitGesture(row.sourceKey);
  SelectSourceByName(e.source, split.source);
  e.gesture->setCurrentIndex(split.gesture);
  e.target->setEditText(row.mode == QLatin1String("seq") ? tr("(sekwencja)") : row.value);
}

// With no device chosen, device rules are ignored. The placeholder is refused both in its
// translated and its plain form.
void MappingPage::addOrChange(bool global) {
  if (!global && deviceId_.isEmpty()) return;
  const Editors e = editors(global);
  const QString source = ChosenSource(e.source);
  const QString target = e.target->currentText().trimmed();
  if (source.isEmpty() || target.isEmpty() || target == tr("(sekwencja)") ||
      target == QLatin1String("(sekwencja)"))
    return;
  // A global rule on "lmb", matched in any case, needs the user's confirmation first.
  if (global && source.compare(QLatin1String("lmb"), Qt::CaseInsensitive) == 0 &&
      !ConfirmLeftButtonRule(this))
    return;
  // One row per source and gesture. Older rows with the same key are removed from the end first,
  // so indices stay valid, and the new row is appended and selected.
  const QString key = source + GestureFileSuffix(e.gesture->currentIndex());
  for (int i = e.list->count() - 1; i >= 0; --i)
    if (RowOf(e.list->item(i)).sourceKey == key) delete e.list->takeItem(i);
  putRow(global, {key, QStringLiteral("to"), target});
  e.list->setCurrentRow(e.list->count() - 1);
  saveList(global);
}

// Opens the step editor for the chosen source and gesture, preloaded with that key's existing
// sequence if there is one.
void MappingPage::editSequence(bool global) {
  if (!global && deviceId_.isEmpty()) return;
  const Editors e = editors(global);
  const QString source = ChosenSource(e.source);
  if (source.isEmpty()) return;
  if (global && source.compare(QLatin1String("lmb"), Qt::CaseInsensitive) == 0 &&
      !ConfirmLeftButtonRule(this))
    return;
  const QString key = source + GestureFileSuffix(e.gesture->currentIndex());
  QList<StepModel> start;
  // Only "seq" rows with exactly this key preload; if several match, the last one wins because
  // start is cleared on each match. A plain "to" row gives an empty start.
  for (int i = 0; i < e.list->count(); ++i) {
    const Row row = RowOf(e.list->item(i));
    if (row.sourceKey != key || row.mode != QLatin1String("seq")) continue;
    start.clear();
    for (const QJsonValue step : QJsonDocument::fromJson(row.value.toUtf8()).array())
      start.append(StepFromJson(step.toObject()));
  }

  QDialog dialog(this);
  dialog.setWindowTitle(tr("Sekwencja dla: %1").arg(key));
  dialog.resize(560, 460);
  auto* layout = new QVBoxLayout(&dialog);
  auto* help = new QLabel(
      tr("Sekwencja wykonuje się raz przy zajściu wejścia. „Przytrzymaj (bez puszczania)” trzyma "
         "klawisz aż do kroku „puść”/„puść wszystko”. „Przełącz” włącza/wyłącza naprzemiennie."),
      &dialog);
  help->setWordWrap(true);
  layout->addWidget(help);
  auto* steps = new StepListEditor(&dialog);
  steps->setAllowRemap(false);
  steps->setSteps(start);
  layout->addWidget(steps, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->setFocusProxy(nullptr);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Cancel, or an empty step list, leaves the rules unchanged; this dialog never deletes a rule.
  if (dialog.exec() != QDialog::Accepted || steps->steps().isEmpty()) return;

  QJsonArray array;
  for (const StepModel& s : steps->steps()) array.append(StepToJson(s));
  // Replaces every row of this key, whether plain or sequence, with the new sequence at the end.
  for (int i = e.list->count() - 1; i >= 0; --i)
    if (RowOf(e.list->item(i)).sourceKey == key) delete e.list->takeItem(i);
  putRow(global, {key, QStringLiteral("seq"), CompactSteps(array)});
  e.list->setCurrentRow(e.list->count() - 1);
  saveList(global);
}

// With no current row nothing happens; otherwise the file is rewritten without the row.
void MappingPage::removeRow(bool global) {
  const Editors e = editors(global);
  const int row = e.list->currentRow();
  if (row < 0) return;
  delete e.list->takeItem(row);
  saveList(global);
}

// Writes the whole file for one side from the visible list, then tells the engine to reload that
// file.
void MappingPage::saveList(bool global) {
  const QString name = global ? QStringLiteral("map.json") : QStringLiteral("devmap.json");
  // A file that is there but cannot be read showed no rules: writing the
  // list over it would lose every rule it holds (for devmap.json, those of
  // the other devices too). It is left alone, and the user told.
  const QString key = GuiDeviceKey(deviceId_);
  // An empty result means the file exists but cannot be read; LoadRules is asked for the same key
  // the lists are read with.
  const std::optional<QJsonArray> old = LoadRules(global ? QStringLiteral("global") : key);
  if (!old) {
    ShowMessage(this, QMessageBox::Information, tr("Mapowanie"),
                tr("Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo "
                   "usuń, aby zmieniać reguły.")
                    .arg(name));
    return;
  }
  QJsonArray rules;
  if (!global) {
    // Every other device's rules stay, in file order, before this one's.
    for (const QJsonValue value : *old)
      if (GuiDeviceKey(value.toObject().value(QLatin1String("device")).toString()) != key)
        rules.append(value);
  }
  const QListWidget* list = editors(global).list;
  for (int i = 0; i < list->count(); ++i) {
    const Row row = RowOf(list->item(i));
    // Rows without a source key are not written.
    if (row.sourceKey.isEmpty()) continue;
    QJsonObject rule;
    // The rule is stored under the device identifier, and loadDeviceList maps it back to a key
    // with GuiDeviceKey.
    if (!global) rule.insert(QLatin1String("device"), deviceId_);
    rule.insert(QLatin1String("src"), row.sourceKey);
    if (row.mode == QLatin1String("seq"))
      rule.insert(QLatin1String("steps"), QJsonDocument::fromJson(row.value.toUtf8()).array());
    else
      rule.insert(QLatin1String("to"), row.value);
    rules.append(rule);
  }
  QJsonObject root;
  root.insert(QLatin1String("rules"), rules);
  // A file that cannot be written is left as it was, the user told, and the
  // list shows again what the file holds; the engine reloads what is there
  // either way.
  if (!WriteFileAtomically(ProgramFile(name),
                           QJsonDocument(root).toJson(QJsonDocument::Indented))) {
    ShowMessage(this, QMessageBox::Warning, tr("Mapowanie"),
                tr("Nie można zapisać pliku „%1” — reguła nie została zmieniona.").arg(name));
    // After a failed write the list is read from the file again, so it matches what is actually
    // saved.
    if (global)
      loadGlobalList();
    else
      loadDeviceList();
  }
  // Runs whether or not the write worked; on failure the engine re-reads the file as it was.
  if (global)
    engine_->reloadMapRules();
  else
    engine_->reloadDevRules();
}

// Ticking the box without HidHide installed only asks the engine to install it; nothing is hidden
// on that toggle.
void MappingPage::onHideToggled(bool checked) {
  if (deviceId_.isEmpty()) return;
  if (checked && !engine_->hidHideInstalled()) {
    engine_->installHidHide();
    return;
  }
  engine_->hideDevice(deviceId_, checked);
}

// Resets the empty-poll count and locks the button until stopLearn, so two learns cannot overlap.
void MappingPage::startLearn() {
  engine_->devLearnStart();
  emptyPolls_ = 0;
  learn_->setEnabled(false);
  learn_->setText(tr("Naciśnij przycisk na urządzeniu…"));
  learnTimer_->start();
}

void MappingPage::stopLearn() {
  learnTimer_->stop();
  learn_->setEnabled(true);
  learn_->setText(tr("Wskaż urządzenie"));
  // The accessible name follows the restored text, so a screen reader reads the normal label
  // again.
  learn_->setAccessibleName(learn_->text());
}

// Each empty answer counts, and after kLearnGiveUp of them learning stops. An answer is
// tab-separated as identifier, name and pressed source.
void MappingPage::pollLearn() {
  const QString learned = engine_->devLearned();
  if (learned.isEmpty()) {
    if (++emptyPolls_ >= kLearnGiveUp) stopLearn();
    return;
  }
  stopLearn();
  const QStringList fields = learned.split(QLatin1Char('\t'));
  const QString identifier = fields.value(0);
  const QString name = fields.value(1);
  const QString source = fields.value(2).trimmed();
  // The kind is guessed from the name's prefix. For example, "id\tKlawiatura X\ta" gives kind
  // "kbd" and source "a", while a name with neither prefix counts as "pad".
  const QString kind = name.startsWith(QLatin1String("Mysz"))         ? QStringLiteral("mouse")
                       : name.startsWith(QLatin1String("Klawiatura")) ? QStringLiteral("kbd")
                                                                      : QStringLiteral("pad");
  // The device list shows the learned device as the chosen one; a device it
  // does not list yet is added, until the list is refreshed.
  fillingDevices_ = true;
  QListWidgetItem* listed = nullptr;
  for (int i = 0; i < devices_->count() && !listed; ++i)
    if (devices_->item(i)->data(kRowRole).toString() == identifier) listed = devices_->item(i);
  // A device not yet in the list is added with the guessed kind, and stays until the next
  // refreshDevices.
  if (!listed) {
    listed = new QListWidgetItem(name.isEmpty() ? identifier : name, devices_);
    listed->setData(kRowRole, identifier);
    listed->setData(kKindRole, kind);
  }
  devices_->setCurrentItem(listed);
  fillingDevices_ = false;
  // Called directly because the list's signal was muted while the current item was set.
  selectDevice(identifier, name, kind);
  // The pressed input goes into the source box as text, ready for a target to be typed.
  if (!source.isEmpty()) deviceSource_->setEditText(source);
  deviceSource_->setFocus();
}

// When the engine reports no active profile, the text the user typed stays in the box.
void MappingPage::refreshSchemes() {
  const QString remembered = scheme_->currentText();
  scheme_->clear();
  scheme_->addItems(engine_->mapProfiles());
  const QString current = engine_->currentMapProfile();
  scheme_->setEditText(current.isEmpty() ? remembered : current);
  schemeStatus_->setText(current.isEmpty()
                             ? tr("Aktywny schemat: (żaden — bieżące, niezapisane mapowanie)")
                             : tr("Aktywny schemat: %1").arg(current));
}

// Rules are read again only once the timer fires, after the engine has had time to switch
// profiles.
void MappingPage::scheduleSchemeReload() {
  schemeTimer_->start();
}

// Reloads only the list of the side on show, then the scheme names and status.
void MappingPage::reloadAfterScheme() {
  if (deviceKey_ == QLatin1String("global"))
    loadGlobalList();
  else
    loadDeviceList();
  refreshSchemes();
}

void MappingPage::loadScheme() {
  const QString name = scheme_->currentText().trimmed();
  if (name.isEmpty()) return;
  engine_->loadMapProfile(name);
  scheduleSchemeReload();
}

// Offers the current text as the name; a cancelled dialog, an empty name or a failed save leaves
// everything as it was.
void MappingPage::saveSchemeAs() {
  bool ok = false;
  const QString name =
      QInputDialog::getText(this, tr("Zapisz schemat"), tr("Nazwa schematu (całe mapowanie):"),
                            QLineEdit::Normal, scheme_->currentText(), &ok)
          .trimmed();
  if (!ok || name.isEmpty()) return;
  if (!engine_->saveMapProfile(name)) return;
  refreshSchemes();
  scheme_->setEditText(name);
}

// After confirmation, deleting the active scheme loads "default" if it remains, else the first one
// left; with none left, nothing is loaded.
void MappingPage::deleteScheme() {
  const QString name = scheme_->currentText().trimmed();
  if (name.isEmpty()) return;
  if (ShowMessage(this, QMessageBox::Question, tr("Usuń schemat"),
                  tr("Usunąć schemat „%1”?").arg(name),
                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  const QString current = engine_->currentMapProfile();
  engine_->deleteMapProfile(name);
  if (name == current) {
    const QStringList left = engine_->mapProfiles();
    const QString next =
        left.contains(QLatin1String("default")) ? QStringLiteral("default") : left.value(0);
    if (!next.isEmpty()) {
      engine_->loadMapProfile(next);
      scheduleSchemeReload();
    }
  }
  refreshSchemes();
}

}  // namespace velmor::gui
