// The Start page's right column: its layout, the mapping schemes, the
// mapping switch, the mapping map and the learn button.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/mapping/mapping_map.h"
#include "gui/mapping/rule_dialog.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/style_hooks.h"
#include "gui/start/start_page.h"
#include "gui/wheels/wheel_preview.h"

namespace velmor::gui {

namespace {

// A centred, word-wrapped caption that heads a section of the right column; it is parented to the
// page, so it goes away with the page.
QLabel* Hint(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// An arrow button: the style's arrow, its tooltip also its name.
QPushButton* Arrow(QStyle::StandardPixmap arrow, const QString& tip, QWidget* parent) {
  // The button shows only an icon, so the tooltip is also used as its accessible name. The fixed
  // 34×30 size keeps the up and down pair narrow beside the tree.
  auto* b = new QPushButton(parent);
  b->setIcon(parent->style()->standardIcon(arrow));
  b->setToolTip(tip);
  b->setAccessibleName(tip);
  b->setFixedSize(34, 30);
  return b;
}

}  // namespace

// The column is built from top to bottom: a hint, the scheme row, the mapping map, a second hint,
// the wheel-file row, and then the preview beside the wheel tree. Controls appended to lockables_,
// and buttons added with lockable set to true, are the ones the lock disables. The two combo
// handlers check guard_, so refilling the lists in refreshLists loads nothing.
void StartPage::buildRight(QVBoxLayout* column) {
  column->addWidget(
      Hint(tr("Mapa mapowania — kliknij przycisk na obrazie lub wiersz listy, aby go zmapować; "
              "kliknij obok, aby powiększyć"),
           this));
  auto* schemeRow = new QHBoxLayout;
  auto* schemeLabel = new QLabel(tr("Schemat mapowania:"), this);
  schemeRow->addWidget(schemeLabel);
  schemes_ = new QComboBox(this);
  schemes_->setObjectName(QStringLiteral("schemeList"));
  schemes_->setToolTip(
      tr("Schemat mapowania używany przez ten profil — wybór od razu go wczytuje i zapisuje w "
         "profilu"));
  // The buddy lets the label's mnemonic move focus to the combo.
  schemeLabel->setBuddy(schemes_);
  schemes_->setAccessibleName(tr("Schemat mapowania"));
  // A list box is read by its current text; its list carries the name.
  schemes_->view()->setAccessibleName(schemes_->accessibleName());
  schemeRow->addWidget(schemes_, 1);
  // While the lock is on, the scheme cannot be changed from here.
  lockables_.append(schemes_);
  connect(addButton(tr("Nowy (pusty)"), "schemeNew",
                    tr("Utwórz nowy, pusty schemat i użyj go w tym profilu"), true, schemeRow),
          &QPushButton::clicked, this, &StartPage::newScheme);
  connect(addButton(tr("Zapisz jako…"), "schemeSaveAs",
                    tr("Zapisz kopię aktywnego mapowania pod nową nazwą i użyj jej w tym profilu"),
                    true, schemeRow),
          &QPushButton::clicked, this, &StartPage::saveSchemeAs);
  connect(addButton(tr("Usuń"), "schemeDelete", tr("Usuń wybrany schemat mapowania z dysku"), true,
                    schemeRow),
          &QPushButton::clicked, this, &StartPage::deleteScheme);
  learn_ = addButton(tr("Wskaż przycisk…"), "learn",
                     tr("Naciśnij przycisk na urządzeniu, który chcesz zmapować — otworzy się "
                        "okno jego reguły"),
                     true, schemeRow);
  connect(learn_, &QPushButton::clicked, this, &StartPage::learnButton);
  // The text starts empty; refreshMappingButton fills it in from the engine's state. This button
  // is not lockable, so mapping can still be paused while the lock is on.
  mapping_ = addButton(QString(), "mappingSwitch",
                       tr("Tymczasowo wstrzymaj całe mapowanie, aby edytować reguły bez utraty "
                          "sterowania (np. gdy główny przycisk myszy jest zmapowany)."),
                       false, schemeRow);
  connect(mapping_, &QPushButton::clicked, this, &StartPage::toggleMapping);
  column->addLayout(schemeRow);
  // currentTextChanged also fires while refreshLists clears and refills the combo. guard_ skips
  // those signals, so only the user's own choice loads a scheme and writes it into the profile.
  connect(schemes_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
    if (!guard_) chooseScheme(name);
  });

  // The map reads rules through the engine. A click on a device button opens a new rule, a click
  // on a rule opens that rule, and a click beside them opens the enlarged copy.
  map_ = new MappingMapWidget(this, &engine_);
  map_->setMinimumHeight(220);
  column->addWidget(map_, 1);
  connect(map_, &MappingMapWidget::buttonClicked, this, &StartPage::openNewRule);
  connect(map_, &MappingMapWidget::ruleClicked, this, &StartPage::openExistingRule);
  connect(map_, &MappingMapWidget::enlargeRequested, this, &StartPage::openEnlargedMap);

  column->addWidget(
      Hint(tr("Koła wyboru profilu — kliknij pole, aby je zmienić; „Dodaj +” dodaje pole"), this));
  auto* fileRow = new QHBoxLayout;
  auto* fileLabel = new QLabel(tr("Konfiguracja kół:"), this);
  fileRow->addWidget(fileLabel);
  wheelFiles_ = new QComboBox(this);
  wheelFiles_->setObjectName(QStringLiteral("wheelFileList"));
  wheelFiles_->setToolTip(
      tr("Plik kół używany przez ten profil — wybór od razu go wczytuje i zapisuje w profilu"));
  wheelFiles_->setAccessibleName(tr("Konfiguracja kół"));
  wheelFiles_->view()->setAccessibleName(wheelFiles_->accessibleName());
  fileLabel->setBuddy(wheelFiles_);
  fileRow->addWidget(wheelFiles_, 1);
  lockables_.append(wheelFiles_);
  connect(addButton(tr("Nowa (pusta)"), "wheelNew",
                    tr("Utwórz nowy, pusty plik kół i użyj go w tym profilu"), true, fileRow),
          &QPushButton::clicked, this, &StartPage::newWheelFile);
  connect(addButton(tr("Zapisz jako…"), "wheelSaveAs",
                    tr("Zapisz kopię kół w nowym pliku i użyj jej w tym profilu"), true, fileRow),
          &QPushButton::clicked, this, &StartPage::saveWheelFileAs);
  connect(addButton(tr("Otwórz…"), "wheelOpen",
                    tr("Użyj pliku kół z dowolnego folderu (bez kopiowania)"), true, fileRow),
          &QPushButton::clicked, this, &StartPage::openWheelFile);
  connect(addButton(tr("Generuj (AI)…"), "wheelGenerate",
                    tr("Ułóż koła z klawiszologii gry (generator AI) i ustaw wynik jako koła tego "
                       "profilu"),
                    true, fileRow),
          &QPushButton::clicked, this, &StartPage::generateWheels);
  column->addLayout(fileRow);
  // The handler takes the item data, which holds the absolute path, because the text is only a
  // relative display form. Index -1 appears when refreshLists finds no match, and it is ignored.
  connect(wheelFiles_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!guard_ && index >= 0) chooseWheelFile(wheelFiles_->itemData(index).toString());
  });

  auto* wheelRow = new QHBoxLayout;
  preview_ = new WheelPreview(this);
  preview_->setMinimumSize(260, 240);
  preview_->setAccessibleName(tr("Podgląd koła"));
  wheelRow->addWidget(preview_, 1);
  // Segments 0 to n-1 are the selected wheel's fields, and segment n is the extra add segment. For
  // example, with 3 fields, segment 3 calls addField and segment 4 or higher does nothing. Nothing
  // happens at all while no file is loaded or no valid wheel is selected.
  connect(preview_, &WheelPreview::segmentClicked, this, [this](int segment) {
    if (model_.path.isEmpty() || wheel_ < 0 || wheel_ >= model_.wheels.size()) return;
    if (segment < model_.wheels[wheel_].fields.size())
      editField(segment);
    else if (segment == model_.wheels[wheel_].fields.size())
      addField();
  });
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(tr("Koła i pola"), this));
  auto* treeRow = new QHBoxLayout;
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("wheelTree"));
  tree_->setHeaderHidden(true);
  tree_->setMaximumWidth(270);
  tree_->setIconSize(QSize(20, 20));
  tree_->setToolTip(tr("Kliknij pole, aby je podświetlić; dwuklik otwiera edycję"));
  tree_->setAccessibleName(tr("Koła i pola"));
  treeRow->addWidget(tree_, 1);
  lockables_.append(tree_);
  auto* arrows = new QVBoxLayout;
  QPushButton* up = Arrow(QStyle::SP_ArrowUp,
                          tr("W górę — z pierwszego miejsca pole przechodzi na koniec "
                             "poprzedniego koła"),
                          this);
  QPushButton* down = Arrow(QStyle::SP_ArrowDown,
                            tr("W dół — z ostatniego miejsca pole przechodzi na początek "
                               "następnego koła"),
                            this);
  up->setObjectName(QStringLiteral("moveUp"));
  down->setObjectName(QStringLiteral("moveDown"));
  arrows->addWidget(up);
  arrows->addWidget(down);
  arrows->addStretch(1);
  lockables_.append(up);
  lockables_.append(down);
  treeRow->addLayout(arrows);
  side->addLayout(treeRow, 1);
  wheelName_ = new QLineEdit(this);
  wheelName_->setObjectName(QStringLiteral("wheelName"));
  wheelName_->setPlaceholderText(tr("Nazwa koła"));
  wheelName_->setAccessibleName(tr("Nazwa koła"));
  wheelName_->setMaximumWidth(270);
  side->addWidget(wheelName_);
  lockables_.append(wheelName_);
  auto* wheelButtons = new QHBoxLayout;
  connect(addButton(tr("+ koło"), "wheelAdd", QString(), true, wheelButtons), &QPushButton::clicked,
          this, &StartPage::addWheel);
  connect(addButton(tr("Usuń koło/pole"), "wheelRemove", QString(), true, wheelButtons),
          &QPushButton::clicked, this, &StartPage::removeSelected);
  side->addLayout(wheelButtons);
  wheelRow->addLayout(side);
  column->addLayout(wheelRow, 1);

  // The shared MoveWheelOrField helper does the moves, including a move across wheels at either
  // end of a wheel.
  connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
  connect(down, &QPushButton::clicked, this, [this] { moveSelected(1); });
  // selectInTree blocks the tree's signals and calls onTreeSelection itself, so this connection
  // handles only changes the user makes.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { onTreeSelection(); });
  // Enter or a double-click on a field: its dialog.
  connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // Only child items are fields; activating a top-level wheel row does nothing. The field index
    // is the child's position, while editField takes the wheel from wheel_, which follows the
    // current item.
    if (item && item->parent()) editField(item->parent()->indexOfChild(item));
  });
  // editingFinished fires on Enter and on focus loss; renameWheel ignores empty or unchanged
  // names.
  connect(wheelName_, &QLineEdit::editingFinished, this, &StartPage::renameWheel);
}

// --- lists ------------------------------------------------------------------

void StartPage::refreshLists() {
  // guard_ is saved and restored instead of being cleared, so a caller that already set it keeps
  // it set afterwards. The scheme items are replaced only when the engine's list differs, and the
  // selection is the engine's current scheme matched exactly. No match gives index -1, which
  // leaves nothing selected.
  const bool was = guard_;
  guard_ = true;
  const QStringList names = engine_.mapProfiles();
  QStringList items;
  for (int i = 0; i < schemes_->count(); ++i) items.append(schemes_->itemText(i));
  if (items != names) {
    schemes_->clear();
    schemes_->addItems(names);
  }
  schemes_->setCurrentIndex(schemes_->findText(engine_.currentMapProfile(), Qt::MatchExactly));

  // Each candidate is probe-loaded, and only files that load are offered. candidates_ keeps the
  // full path list, loadable or not, so the probing runs again only when the set of paths changes.
  const QStringList candidates = candidateWheelFiles();
  if (candidates != candidates_) {
    candidates_ = candidates;
    wheelFiles_->clear();
    const QDir dir(ProgramDir());
    for (const QString& path : candidates) {
      WheelFileModel probe;
      QString error;
      if (probe.Load(path, &error))
        wheelFiles_->addItem(QDir::toNativeSeparators(dir.relativeFilePath(path)), path);
    }
  }
  int selected = -1;
  // Paths are compared through QFileInfo, not as strings. The index stays -1 when no file is
  // loaded or when the loaded file is not listed, for example one opened from another folder.
  for (int i = 0; i < wheelFiles_->count() && !model_.path.isEmpty(); ++i)
    if (QFileInfo(wheelFiles_->itemData(i).toString()) == QFileInfo(model_.path)) selected = i;
  wheelFiles_->setCurrentIndex(selected);
  guard_ = was;
}

QStringList StartPage::candidateWheelFiles() const {
  // These JSON files in the program folder are never offered as wheel files, and names are
  // compared in lowercase. Files in the wheels subfolder are not filtered.
  static const QStringList kNotWheels = {
      QStringLiteral("config.json"),        QStringLiteral("voice.json"),
      QStringLiteral("voice-default.json"), QStringLiteral("map.json"),
      QStringLiteral("devmap.json"),        QStringLiteral("auth.json")};
  QStringList files;
  const QDir program(ProgramDir());
  // Files from the program folder come first, sorted by name, followed by those in the wheels
  // subfolder; the combo shows them in this order.
  for (const QFileInfo& f :
       program.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
    if (!kNotWheels.contains(f.fileName().toLower())) files.append(f.absoluteFilePath());
  const QDir wheels(program.filePath(QStringLiteral("wheels")));
  for (const QFileInfo& f :
       wheels.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
    files.append(f.absoluteFilePath());
  return files;
}

// --- schemes ----------------------------------------------------------------

void StartPage::refreshMapSoon(int ms) {
  // The map and the status cards are re-read after ms milliseconds. Because the page is the
  // context object, the call is dropped if the page is destroyed first.
  QTimer::singleShot(ms, this, [this] {
    if (map_) map_->ReloadRuleEntries();
    refreshStatus();
  });
}

void StartPage::saveActiveMapping() {
  // The name is taken from three places in order: the engine's current scheme, then the profile's
  // stored scheme, then the profile name. For example, if the engine reports "" and the profile
  // "Game" has an empty scheme, the mapping is saved as "Game". Nothing is saved when all three
  // are empty, and the result of the save call is not checked.
  QString name = engine_.currentMapProfile();
  if (name.isEmpty() && !current_.isEmpty()) {
    name = profiles_.Read(current_).profile.scheme;
    if (name.isEmpty()) name = current_;
  }
  if (name.isEmpty()) return;
  engine_.saveMapProfile(name);
  refreshStatus();
}

// The empty names seen while the combo is cleared are skipped. The lock is not checked here
// because the combo itself is disabled while locked.
void StartPage::chooseScheme(const QString& name) {
  if (name.isEmpty()) return;
  engine_.loadMapProfile(name);
  writeIntoProfile("scheme", name);
  refreshMapSoon(300);
}

// The current profile's name is offered as the proposal. An existing scheme is replaced only after
// the user confirms. The mapping is emptied first, so the empty state is what gets saved under the
// new name and recorded in the profile.
void StartPage::newScheme() {
  if (refusedByLock()) return;
  const QString name =
      askText(tr("Nowy schemat mapowania"), tr("Nazwa nowego, pustego schematu:"), current_);
  if (name.isEmpty()) return;
  if (engine_.mapProfiles().contains(name) &&
      !ask(tr("Nowy schemat mapowania"),
           tr("Schemat „%1” już istnieje. Zastąpić go pustym?").arg(name)))
    return;
  resetMappingToEmpty();
  engine_.saveMapProfile(name);
  writeIntoProfile("scheme", name);
  if (map_) map_->ReloadRuleEntries();
  refreshStatus();
}

// The profile is switched to the new name only if the engine reports that the copy was saved.
void StartPage::saveSchemeAs() {
  if (refusedByLock()) return;
  const QString name = askText(tr("Zapisz schemat jako"),
                               tr("Nazwa nowego schematu (kopia aktywnego mapowania):"), QString());
  if (name.isEmpty()) return;
  if (!engine_.saveMapProfile(name)) {
    warn(tr("Schemat mapowania"), tr("Nie udało się zapisać schematu „%1”.").arg(name));
    return;
  }
  writeIntoProfile("scheme", name);
  refreshStatus();
}

// The scheme named "default" is refused. After confirmation, every stored profile that names the
// deleted scheme is rewritten to "default".
void StartPage::deleteScheme() {
  if (refusedByLock()) return;
  const QString name = schemes_->currentText();
  if (name.isEmpty()) return;
  if (name == QLatin1String("default")) {
    info(tr("Schemat mapowania"), tr("Schematu „default” nie można usunąć — to schemat startowy."));
    return;
  }
  if (!ask(tr("Usuń schemat"), tr("Usunąć schemat mapowania „%1” z dysku? Profile, które go "
                                  "używają, przełączą się na „default”.")
                                   .arg(name)))
    return;
  // Whether the deleted scheme is the active one is read before the delete call, so the decision
  // to load "default" rests on the state before deletion.
  const bool active = engine_.currentMapProfile() == name;
  engine_.deleteMapProfile(name);
  for (const QString& profileName : profiles_.Names()) {
    ProfileRead read = profiles_.Read(profileName);
    if (read.profile.scheme != name) continue;
    read.profile.scheme = QStringLiteral("default");
    // writeProfile may ask the user before replacing a profile file that could not be read.
    writeProfile(profileName, read.profile);
  }
  if (active) engine_.loadMapProfile(QStringLiteral("default"));
  refreshMapSoon(300);
}

// While mapping is off, the button gets the "warn" role, and while it is on, an empty role. The
// button is restyled only when the role actually changes.
void StartPage::refreshMappingButton() {
  const bool on = engine_.mappingEnabled();
  mapping_->setText(on ? tr("Wyłącz mapowanie") : tr("Włącz mapowanie"));
  const QString role = on ? QString() : QStringLiteral("warn");
  if (mapping_->property("role").toString() != role) {
    mapping_->setProperty("role", role);
    // A dynamic property is read by the style sheet only when polished.
    mapping_->style()->unpolish(mapping_);
    mapping_->style()->polish(mapping_);
  }
}

// The new state comes from the engine's current state, not from the button's text.
void StartPage::toggleMapping() {
  engine_.setMappingEnabled(!engine_.mappingEnabled());
  refreshMappingButton();
  refreshStatus();
}

// --- rule dialogs -------------------------------------------------------------

void StartPage::runRuleDialog(RuleDialog& dialog) {
  // The mapping is saved and the maps are reloaded only when the dialog is accepted.
  if (dialog.exec() == QDialog::Accepted) afterRuleDialog();
}

// The active mapping is written to disk, then the rules are reloaded on the page's map and on the
// enlarged map if it is still open. enlarged_ is a QPointer and becomes null once that widget is
// gone.
void StartPage::afterRuleDialog() {
  saveActiveMapping();
  if (map_) map_->ReloadRuleEntries();
  if (enlarged_) enlarged_->ReloadRuleEntries();
  refreshStatus();
}

void StartPage::openNewRule(int kind, const QString& source) {
  if (refusedByLock()) return;
  // A new rule has no device key and no source key yet, and it starts with the single-press
  // gesture.
  RuleDialog dialog(kind, source, QString(), QString(), kGestureSingle, this, &engine_);
  runRuleDialog(dialog);
}

void StartPage::openExistingRule(const QString& deviceKey, const QString& sourceKey) {
  if (refusedByLock()) return;
  // The source key may carry a gesture, and SplitGesture separates it; the rule's kind is then
  // derived from the source's display name.
  const SplitSource split = SplitGesture(sourceKey);
  const QString source = MapSourceName(split.source);
  RuleDialog dialog(GuiSourceKind(source), source, deviceKey, split.source, split.gesture, this,
                    &engine_);
  runRuleDialog(dialog);
}

void StartPage::openEnlargedMap() {
  if (refusedByLock()) return;
  // The enlarged map is connected to the same rule handlers, so edits made there also save and
  // reload both maps. It is remembered in enlarged_ for afterRuleDialog.
  MappingMapWidget* big = OpenEnlargedMap(this, &engine_);
  enlarged_ = big;
  connect(big, &MappingMapWidget::buttonClicked, this, &StartPage::openNewRule);
  connect(big, &MappingMapWidget::ruleClicked, this, &StartPage::openExistingRule);
}

// --- learning a button ------------------------------------------------------

void StartPage::learnButton() {
  // A non-null learnTimer_ means a wait is already running, so a second start is ignored. The
  // engine is polled every 200 ms until it reports a press or the wait times out.
  if (refusedByLock() || learnTimer_) return;
  engine_.devLearnStart();
  learn_->setEnabled(false);
  learn_->setText(tr("Naciśnij przycisk do zmapowania…"));
  emptyPolls_ = 0;
  learnTimer_ = new QTimer(this);
  learnTimer_->setInterval(200);
  connect(learnTimer_, &QTimer::timeout, this, &StartPage::pollLearned);
  learnTimer_->start();
}

void StartPage::stopLearning() {
  if (!learnTimer_) return;
  learnTimer_->stop();
  // deleteLater is used because this can run from pollLearned, which is inside this timer's own
  // timeout signal.
  learnTimer_->deleteLater();
  learnTimer_ = nullptr;
  learn_->setText(tr("Wskaż przycisk…"));
  // The button is enabled again only if the page is not locked.
  learn_->setEnabled(!locked_);
}

void StartPage::pollLearned() {
  const QString learned = engine_.devLearned();
  if (learned.isEmpty()) {
    // The wait ends on the 61st empty poll, which is about 61 × 200 ms = 12.2 s.
    if (++emptyPolls_ < 61) return;
    stopLearning();
    info(tr("Wskaż przycisk"),
         tr("Nie wykryto naciśnięcia. Kliknij „Wskaż przycisk…” i naciśnij przycisk na myszy, "
            "klawiaturze lub padzie."));
    return;
  }
  stopLearning();
  // The reply is tab-separated: the device, its display name, and the pressed button. value()
  // returns an empty string for a missing part, so a reply with fewer than three parts ends in the
  // "device but no button" message.
  const QStringList parts = learned.split(u'\t');
  const QString deviceKey = GuiDeviceKey(parts.value(0));
  const QString name = parts.value(1);
  const QString pressed = parts.value(2).trimmed();
  if (pressed.isEmpty()) {
    info(tr("Wskaż przycisk"),
         tr("Rozpoznano urządzenie „%1”, ale nie przycisk. Kliknij właściwy przycisk na obrazku.")
             .arg(name));
    return;
  }
  const QString source = MapSourceName(pressed);
  RuleDialog dialog(GuiSourceKind(source), source, QString(), QString(), kGestureSingle, this,
                    &engine_);
  // The dialog opens with the learned device already chosen.
  dialog.preselectDevice(deviceKey, name);
  runRuleDialog(dialog);
}

}  // namespace velmor::gui
