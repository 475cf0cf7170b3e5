/*
 * Builds and drives the wheel editor page: a tree of wheels and their fields on the left, a form
 * for the selected field and its step list in the middle, and a preview of the selected wheel on
 * the right. Every edit goes straight into model_, and each change calls markModified, which adds
 * an asterisk to the path in the title until a save or load clears it. Structural edits rebuild
 * the whole tree from the model and reselect by wheel and field index. That reselection feeds
 * onTreeSelection, then refillForm and refreshPreview. The guard_ flag silences the selection and
 * edit slots while the code fills widgets itself, so those fills are not written back into the
 * model.
 */
#include "gui/wheels/wheel_editor_page.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/host/overlay_api.h"
#include "gui/generator/generate_dialog.h"
#include "gui/shell/atomic_file.h"
#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/style_hooks.h"
#include "gui/shell/themes.h"
#include "gui/voice/phrase_vocabulary.h"
#include "gui/wheels/icon_picker.h"
#include "gui/wheels/step_editor.h"
#include "gui/wheels/wheel_preview.h"

namespace velmor::gui {

namespace {

// Every tree item stores its wheel index under kWheelRole and its field index under kFieldRole; a
// wheel's own top-level item stores -1 as its field.
constexpr int kWheelRole = Qt::UserRole;
constexpr int kFieldRole = Qt::UserRole + 1;

// Shared UI settings store; the constructor reads lastWheelFile from it to reopen the last file on
// start.
QSettings UiSettings() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"));
}

// Called after each successful load, new file and save, so the next start reopens the file the
// user last worked on.
void StoreLastWheelFile(const QString& path) {
  UiSettings().setValue(QStringLiteral("lastWheelFile"), path);
}

// An arrow button: the style's arrow, the tooltip as its name.
QPushButton* Arrow(QStyle::StandardPixmap arrow, const QString& tip, QSize size, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setIcon(parent->style()->standardIcon(arrow));
  b->setToolTip(tip);
  // The tooltip doubles as the accessible name, which button() matches for these text-less
  // buttons.
  b->setAccessibleName(tip);
  b->setFixedSize(size);
  return b;
}

}  // namespace

// Creates a text button and records it in buttons_ so that button() can find it later.
QPushButton* WheelEditorPage::addButton(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  buttons_.append(b);
  return b;
}

// Linear search: text matches ordinary buttons, accessibleName matches the arrows, which have no
// text; returns the first match or nullptr.
QPushButton* WheelEditorPage::button(const QString& text) const {
  for (QPushButton* b : buttons_)
    if (b->text() == text || b->accessibleName() == text) return b;
  return nullptr;
}

WheelEditorPage::WheelEditorPage(AccessSession* session, QWidget* parent)
    : QWidget(parent), session_(session) {
  // Lays out the three columns and wires the signals. It then fills the form and preview with
  // nothing selected, which disables the form, before it tries the remembered file.
  setAccessibleName(tr("Koła wyboru"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(10);

  // Top row: file operations and the file's path.
  auto* top = new QHBoxLayout;
  auto* newButton = addButton(tr("Nowy"), this);
  auto* openButton = addButton(tr("Otwórz…"), this);
  auto* saveButton = addButton(tr("Zapisz"), this);
  auto* saveAsButton = addButton(tr("Zapisz jako…"), this);
  auto* generateButton = addButton(tr("Generuj (AI)…"), this);
  auto* activateButton = addButton(tr("Aktywuj"), this);
  activateButton->setObjectName(QStringLiteral("Primary"));
  for (QPushButton* b :
       {newButton, openButton, saveButton, saveAsButton, generateButton, activateButton})
    top->addWidget(b);
  top->addSpacing(10);
  // Shows the model's path, with a trailing " *" while there are unsaved changes.
  title_ = RoleLabel(tr("(nie wczytano pliku)"), "cardTitle", this);
  // A long path must not widen the page; the label shows what fits.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  top->addWidget(title_, 1);
  layout->addLayout(top);

  auto* body = new QHBoxLayout;
  body->setSpacing(12);

  // Left: the wheels and their fields.
  auto* left = new QVBoxLayout;
  auto* treeRow = new QHBoxLayout;
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setFixedWidth(230);
  tree_->setAccessibleName(tr("Koła i funkcje"));
  treeRow->addWidget(tree_);
  auto* arrows = new QVBoxLayout;
  auto* up = Arrow(QStyle::SP_ArrowUp, tr("Przesuń w górę"), QSize(30, 30), this);
  auto* down = Arrow(QStyle::SP_ArrowDown, tr("Przesuń w dół"), QSize(30, 30), this);
  // The arrows bypass addButton, so they are added to buttons_ here by hand.
  buttons_ << up << down;
  arrows->addWidget(up);
  arrows->addWidget(down);
  arrows->addStretch(1);
  treeRow->addLayout(arrows);
  left->addLayout(treeRow, 1);
  auto* treeButtons = new QHBoxLayout;
  auto* addWheelButton = addButton(tr("+ koło"), this);
  auto* addFieldButton = addButton(tr("+ funkcja"), this);
  auto* removeButton = addButton(tr("Usuń"), this);
  for (QPushButton* b : {addWheelButton, addFieldButton, removeButton}) treeButtons->addWidget(b);
  left->addLayout(treeButtons);
  body->addLayout(left);

  // Middle: the selected field.
  form_ = new QWidget(this);
  auto* formLayout = new QVBoxLayout(form_);
  formLayout->setContentsMargins(0, 0, 0, 0);
  auto* rows = new QFormLayout;
  name_ = new QLineEdit(form_);
  name_->setAccessibleName(tr("Nazwa"));
  rows->addRow(tr("Nazwa"), name_);
  auto* voiceBox = new QVBoxLayout;
  voice_ = new QLineEdit(form_);
  voice_->setPlaceholderText(tr("np. leczenie"));
  voice_->setAccessibleName(tr("Fraza głosowa"));
  warning_ = new QLabel(form_);
  warning_->setWordWrap(true);
  warning_->hide();
  voiceBox->addWidget(voice_);
  voiceBox->addWidget(warning_);
  rows->addRow(tr("Fraza głosowa"), voiceBox);
  auto* iconRow = new QHBoxLayout;
  picture_ = new QLabel(form_);
  picture_->setFixedSize(34, 34);
  iconButton_ = new QPushButton(tr("Wybierz…"), form_);
  iconButton_->setAccessibleName(tr("Ikona"));
  iconRow->addWidget(picture_);
  iconRow->addWidget(iconButton_);
  iconRow->addStretch(1);
  rows->addRow(tr("Ikona"), iconRow);
  auto* colourRow = new QHBoxLayout;
  colourButton_ = new QPushButton(tr("domyślny"), form_);
  colourButton_->setAccessibleName(tr("Kolor pola"));
  delay_ = new QSpinBox(form_);
  // Starts at 30, the value FieldToJson leaves out of the file.
  delay_->setRange(0, 2000);
  delay_->setValue(30);
  delay_->setAccessibleName(tr("Odstęp [ms]"));
  colourRow->addWidget(colourButton_);
  colourRow->addWidget(delay_);
  colourRow->addStretch(1);
  rows->addRow(tr("Kolor pola / odstęp [ms]"), colourRow);
  formLayout->addLayout(rows);
  formLayout->addWidget(new QLabel(tr("Czynności (kroki sekwencji)"), form_));
  steps_ = new QListWidget(form_);
  steps_->setMinimumHeight(120);
  steps_->setAccessibleName(tr("Czynności (kroki sekwencji)"));
  formLayout->addWidget(steps_, 1);
  controls_ = new StepControls(StepControls::Form::Page, form_);
  // The step controls pull the current wheel names through this callback, so renamed or added
  // wheels show up without any extra notification.
  controls_->setWheelNames([this] {
    QStringList names;
    for (const WheelModel& w : model_.wheels) names << w.name.trimmed();
    return names;
  });
  formLayout->addWidget(controls_);
  auto* stepButtons = new QHBoxLayout;
  auto* stepAddButton = addButton(tr("Dodaj krok"), form_);
  auto* stepReplaceButton = addButton(tr("Zamień"), form_);
  auto* stepRemoveButton = addButton(tr("Usuń krok"), form_);
  auto* stepUp = Arrow(QStyle::SP_ArrowUp, tr("Przesuń krok w górę"), QSize(36, 28), form_);
  auto* stepDown = Arrow(QStyle::SP_ArrowDown, tr("Przesuń krok w dół"), QSize(36, 28), form_);
  buttons_ << stepUp << stepDown;
  for (QPushButton* b : {stepAddButton, stepReplaceButton, stepRemoveButton, stepUp, stepDown})
    stepButtons->addWidget(b);
  stepButtons->addStretch(1);
  formLayout->addLayout(stepButtons);
  body->addWidget(form_, 1);

  // Right: the selected wheel's preview.
  auto* right = new QVBoxLayout;
  wheelName_ = RoleLabel(QString(), "value", this);
  wheelName_->setAlignment(Qt::AlignCenter);
  right->addWidget(wheelName_);
  preview_ = new WheelPreview(this);
  preview_->setFixedSize(240, 240);
  preview_->setAccessibleName(tr("Podgląd koła"));
  right->addWidget(preview_);
  right->addStretch(1);
  body->addLayout(right);
  layout->addLayout(body, 1);

  connect(newButton, &QPushButton::clicked, this, &WheelEditorPage::newFile);
  connect(openButton, &QPushButton::clicked, this, &WheelEditorPage::openFile);
  connect(saveButton, &QPushButton::clicked, this, &WheelEditorPage::saveFile);
  connect(saveAsButton, &QPushButton::clicked, this, &WheelEditorPage::saveAs);
  connect(generateButton, &QPushButton::clicked, this, &WheelEditorPage::generateWithAi);
  connect(activateButton, &QPushButton::clicked, this, &WheelEditorPage::activateOnEngine);
  // Up passes -1 and down +1; moveSelected and stepMove treat delta as an index offset.
  connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
  connect(down, &QPushButton::clicked, this, [this] { moveSelected(1); });
  connect(addWheelButton, &QPushButton::clicked, this, &WheelEditorPage::addWheel);
  connect(addFieldButton, &QPushButton::clicked, this, &WheelEditorPage::addAction);
  connect(removeButton, &QPushButton::clicked, this, &WheelEditorPage::removeSelected);
  connect(tree_, &QTreeWidget::currentItemChanged, this, &WheelEditorPage::onTreeSelection);
  // Both line edits and the spin box feed one slot that copies all three values into the current
  // field; the voice edit also rechecks the phrase warning.
  connect(name_, &QLineEdit::textChanged, this, &WheelEditorPage::onFormEdited);
  connect(voice_, &QLineEdit::textChanged, this, &WheelEditorPage::onFormEdited);
  connect(voice_, &QLineEdit::textChanged, this, &WheelEditorPage::updateVoiceWarning);
  connect(delay_, &QSpinBox::valueChanged, this, &WheelEditorPage::onFormEdited);
  connect(iconButton_, &QPushButton::clicked, this, &WheelEditorPage::chooseIcon);
  connect(colourButton_, &QPushButton::clicked, this, &WheelEditorPage::chooseColour);
  connect(steps_, &QListWidget::currentRowChanged, this, &WheelEditorPage::onStepSelection);
  connect(stepAddButton, &QPushButton::clicked, this, &WheelEditorPage::stepAdd);
  connect(stepReplaceButton, &QPushButton::clicked, this, &WheelEditorPage::stepReplace);
  connect(stepRemoveButton, &QPushButton::clicked, this, &WheelEditorPage::stepRemove);
  connect(stepUp, &QPushButton::clicked, this, [this] { stepMove(-1); });
  connect(stepDown, &QPushButton::clicked, this, [this] { stepMove(1); });

  // No item is selected yet, so refillForm clears and disables the form and refreshPreview empties
  // the preview.
  refillForm();
  refreshPreview();
  const QString last = UiSettings().value(QStringLiteral("lastWheelFile")).toString();
  // A remembered file that no longer exists is skipped silently; any other failure is reported by
  // Load's warning.
  if (!last.isEmpty() && QFileInfo::exists(last)) Load(last);
}

// --- messages ---------------------------------------------------------------

void WheelEditorPage::FocusFirstControl() {
  // Walks the focus chain from the page and skips widgets outside it, hidden or disabled ones, and
  // those without Tab focus. The loop ends when the chain comes back round to the page.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void WheelEditorPage::warn(const QString& text) {
  ShowMessage(this, QMessageBox::Warning, tr("Edytor kół"), text);
}

// True only when the user answers Yes.
bool WheelEditorPage::ask(const QString& text) {
  return ShowMessage(this, QMessageBox::Question, tr("Edytor kół"), text,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void WheelEditorPage::markModified() {
  modified_ = true;
  title_->setText(model_.path + QStringLiteral(" *"));
}

void WheelEditorPage::setUnmodified() {
  modified_ = false;
  title_->setText(model_.path);
}

// --- files ------------------------------------------------------------------

bool WheelEditorPage::Load(const QString& path) {
  // An empty path is passed on unchanged; any other path is made absolute, so the stored path and
  // fileChanged carry a full path.
  const QString full = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
  // Parsing into a fresh model means a failed load leaves model_ and the tree exactly as they
  // were.
  WheelFileModel fresh;
  QString error;
  if (!fresh.Load(full, &error)) {
    warn(error);
    return false;
  }
  model_ = fresh;
  loaded_ = true;
  setUnmodified();
  StoreLastWheelFile(full);
  // Selects the first wheel's first field when it has one, otherwise the wheel itself (-1); e.g.
  // three fields select field 0, none selects the wheel item.
  rebuildTree(0, model_.wheels.isEmpty() || model_.wheels[0].fields.isEmpty() ? -1 : 0);
  emit fileChanged(full);
  return true;
}

void WheelEditorPage::newFile() {
  if (modified_ && !ask(tr("Niezapisane zmiany zostaną utracone. Kontynuować?"))) return;
  WheelFileModel fresh;
  // The new file is written at once to a fixed name in the program folder, so the model has a real
  // file behind it for Save and activation.
  fresh.path = ProgramFile(QStringLiteral("temp_config.json"));
  // Forces the named-wheels form on save, even with a single wheel.
  fresh.wheelsForm = true;
  fresh.wheels = {WheelModel{tr("Koło %1").arg(1), {}}};
  QString error;
  if (!fresh.Save(&error)) {
    warn(error);
    return;
  }
  model_ = fresh;
  loaded_ = true;
  setUnmodified();
  StoreLastWheelFile(model_.path);
  rebuildTree(0, -1);
  emit fileChanged(model_.path);
}

void WheelEditorPage::openFile() {
  // The dialog starts in the current file's folder, or in the working directory before any file.
  const QString start =
      model_.path.isEmpty() ? QDir::currentPath() : QFileInfo(model_.path).absolutePath();
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Otwórz plik kół"), start, tr("JSON (*.json)"));
  if (!path.isEmpty()) Load(path);
}

void WheelEditorPage::saveFile() {
  // Does nothing until a file has been loaded or created.
  if (!loaded_) return;
  QString error;
  if (!model_.Save(&error)) {
    warn(error);
    return;
  }
  StoreLastWheelFile(model_.path);
  afterSave();
}

void WheelEditorPage::saveAs() {
  if (!loaded_) return;
  const QString path =
      QFileDialog::getSaveFileName(this, tr("Zapisz jako"), model_.path, tr("JSON (*.json)"));
  if (path.isEmpty()) return;
  // Writes a copy first, so a failed write leaves model_.path pointing at the old file.
  WheelFileModel copy = model_;
  copy.path = QFileInfo(path).absoluteFilePath();
  QString error;
  if (!copy.Save(&error)) {
    warn(error);
    return;
  }
  model_.path = copy.path;
  StoreLastWheelFile(model_.path);
  afterSave();
}

void WheelEditorPage::afterSave() {
  setUnmodified();
  emit fileChanged(model_.path);
  // Only the file names voice.json and map.json, in any letter case, make the overlay reload its
  // configuration after a save.
  const QString name = QFileInfo(model_.path).fileName().toLower();
  if (name == QLatin1String("voice.json") || name == QLatin1String("map.json"))
    OverlayReloadConfig();
}

void WheelEditorPage::activateOnEngine() {
  if (!loaded_) return;
  if (modified_) {
    saveFile();
    // A failed save leaves modified_ set; activation then stops, so the engine never receives a
    // file that differs from what the page shows.
    if (modified_) return;
  }
  const QString native = QDir::toNativeSeparators(model_.path);
  // The engine takes the native-separator path as UTF-16; native lives until the function returns,
  // so the buffer stays valid for the call.
  if (!OverlayActivateWheelFile(reinterpret_cast<const OverlayChar*>(native.utf16())))
    warn(tr("Silnik nie przyjął konfiguracji — sprawdź, czy plik zawiera koła z funkcjami."));
}

void WheelEditorPage::generateWithAi() {
  if (modified_ && !ask(tr("Niezapisane zmiany zostaną utracone. Kontynuować?"))) return;
  GenerateDialog dialog(session_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Opened from the program folder, unsaved: the user looks it over and
  // saves it where they like.
  const QString path = ProgramFile(QStringLiteral("generated_config.json"));
  const QByteArray bytes = dialog.resultText().toUtf8();
  // An empty generator result counts as a failure, just like a failed write.
  if (bytes.isEmpty() || !WriteFileAtomically(path, bytes)) {
    warn(tr("Nie udało się zapisać wygenerowanej konfiguracji."));
    return;
  }
  if (!Load(path)) return;
  // Load cleared the modified flag; setting it again marks the generated file as unsaved, so
  // leaving it later asks first.
  markModified();
  QString text = tr("Gotowe! Przejrzyj koła i zapisz, jeśli pasują.");
  if (!dialog.notes().isEmpty())
    text += QStringLiteral("\n\n• ") + dialog.notes().join(QStringLiteral("\n• "));
  ShowMessage(this, QMessageBox::Information, tr("Generator konfiguracji"), text);
}

// --- the tree ---------------------------------------------------------------

void WheelEditorPage::rebuildTree(int wheel, int field) {
  // guard_ keeps onTreeSelection quiet while clear() and the refill change the current item;
  // select() sets the real selection afterwards.
  guard_ = true;
  tree_->clear();
  // Tree icons are resolved relative to the wheel file's folder.
  const QString folder = QFileInfo(model_.path).absolutePath();
  for (int w = 0; w < model_.wheels.size(); ++w) {
    const WheelModel& wm = model_.wheels[w];
    auto* top = new QTreeWidgetItem(tree_);
    top->setText(0, wm.name.isEmpty() ? tr("(koło bez nazwy)") : wm.name);
    top->setData(0, kWheelRole, w);
    top->setData(0, kFieldRole, -1);
    for (int f = 0; f < wm.fields.size(); ++f) {
      const FieldModel& fm = wm.fields[f];
      auto* child = new QTreeWidgetItem(top);
      child->setText(0, fm.name.isEmpty() ? tr("(bez nazwy)") : fm.name);
      if (!fm.icon.isEmpty()) child->setIcon(0, QIcon(folder + QLatin1Char('/') + fm.icon));
      child->setData(0, kWheelRole, w);
      child->setData(0, kFieldRole, f);
    }
    top->setExpanded(true);
  }
  guard_ = false;
  select(wheel, field);
}

void WheelEditorPage::select(int wheel, int field) {
  QTreeWidgetItem* item = nullptr;
  // An out-of-range wheel selects nothing; an out-of-range field falls back to the wheel's own
  // item, e.g. select(1, 5) on a wheel with two fields selects wheel 1.
  if (wheel >= 0 && wheel < tree_->topLevelItemCount()) {
    item = tree_->topLevelItem(wheel);
    if (field >= 0 && field < item->childCount()) item = item->child(field);
  }
  guard_ = true;
  // The current item is set under guard_, then onTreeSelection runs once directly, so the form and
  // preview refresh even when the current item did not change.
  tree_->setCurrentItem(item);
  guard_ = false;
  onTreeSelection();
}

void WheelEditorPage::onTreeSelection() {
  if (guard_) return;
  const QTreeWidgetItem* item = tree_->currentItem();
  // With no current item both indices become -1, which currentField and refreshPreview treat as
  // nothing selected.
  wheel_ = item ? item->data(0, kWheelRole).toInt() : -1;
  field_ = item ? item->data(0, kFieldRole).toInt() : -1;
  refillForm();
  refreshPreview();
}

// Returns a pointer into model_; any change to the wheel or field lists can invalidate it, so
// callers fetch it again after a modal dialog.
FieldModel* WheelEditorPage::currentField() {
  if (wheel_ < 0 || wheel_ >= model_.wheels.size()) return nullptr;
  auto& fields = model_.wheels[wheel_].fields;
  if (field_ < 0 || field_ >= fields.size()) return nullptr;
  return &fields[field_];
}

void WheelEditorPage::addWheel() {
  if (!loaded_) return;
  bool ok = false;
  const QString name =
      QInputDialog::getText(this, tr("Nowe koło"), tr("Nazwa koła:"), QLineEdit::Normal,
                            tr("Koło %1").arg(model_.wheels.size() + 1), &ok);
  if (!ok) return;
  model_.wheels.append(WheelModel{name, {}});
  // More than one wheel needs the named-wheels form, so the flag is set here.
  model_.wheelsForm = true;
  markModified();
  rebuildTree(static_cast<int>(model_.wheels.size()) - 1, -1);
}

void WheelEditorPage::addAction() {
  if (model_.wheels.isEmpty()) return;
  // Adds the field to the selected wheel, or to the first wheel when no wheel is selected.
  const int w = wheel_ >= 0 && wheel_ < model_.wheels.size() ? wheel_ : 0;
  FieldModel field;
  field.name = tr("Nowa funkcja");
  model_.wheels[w].fields.append(field);
  markModified();
  // Selects the new field, which is the last one of its wheel.
  rebuildTree(w, static_cast<int>(model_.wheels[w].fields.size()) - 1);
}

void WheelEditorPage::removeSelected() {
  if (!loaded_ || wheel_ < 0 || wheel_ >= model_.wheels.size()) return;
  // field_ < 0 means a wheel's own item is selected, so the whole wheel with its fields goes.
  if (field_ < 0) {
    // The last wheel cannot be removed, so the model keeps at least one wheel.
    if (model_.wheels.size() == 1) {
      ShowMessage(this, QMessageBox::Information, tr("Edytor kół"),
                  tr("Musi zostać przynajmniej jedno koło."));
      return;
    }
    if (!ask(tr("Usunąć koło \"%1\" wraz z funkcjami?").arg(model_.wheels[wheel_].name))) return;
    model_.wheels.removeAt(wheel_);
    markModified();
    // Reselects the first wheel, since the old index may now be past the end.
    rebuildTree(0, -1);
    return;
  }
  const int w = wheel_;
  model_.wheels[w].fields.removeAt(field_);
  markModified();
  // After a field is removed, the selection moves to its wheel's own item.
  rebuildTree(w, -1);
}

void WheelEditorPage::moveSelected(int delta) {
  // Works on copies of the indices; MoveWheelOrField updates them to the moved item's new place,
  // which is then reselected.
  int wheel = wheel_, field = field_;
  if (!MoveWheelOrField(model_, &wheel, &field, delta)) return;
  markModified();
  rebuildTree(wheel, field);
}

// --- the field form ---------------------------------------------------------

void WheelEditorPage::refillForm() {
  // Saves and restores guard_ rather than clearing it, so a call made while another fill is under
  // way stays guarded.
  const bool was = guard_;
  guard_ = true;
  const FieldModel* f = currentField();
  if (f) {
    name_->setText(f->name);
    voice_->setText(f->voice);
    delay_->setValue(f->delay);
    if (f->colour.isValid()) {
      const QString colour = f->colour.name(QColor::HexRgb).toUpper();
      colourButton_->setText(colour);
      // Text is black on colours with lightness above 128 and white otherwise; e.g. #FFFFFF (255)
      // gets black, #000080 (64) gets white.
      colourButton_->setStyleSheet(QStringLiteral("background:%1; color:%2;")
                                       .arg(colour, f->colour.lightness() > 128
                                                        ? QStringLiteral("#000")
                                                        : QStringLiteral("#FFF")));
    } else {
      colourButton_->setText(tr("domyślny"));
      colourButton_->setStyleSheet(QString());
    }
    // A missing or undecodable picture shows nothing.
    const QPixmap pixmap = f->icon.isEmpty() ? QPixmap() : QPixmap(ProgramFile(f->icon));
    if (pixmap.isNull())
      picture_->clear();
    else
      picture_->setPixmap(pixmap.scaled(34, 34, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The button shows the icon's base name, e.g. "icons/heal.png" shows "heal".
    iconButton_->setText(f->icon.isEmpty() ? tr("Wybierz…") : QFileInfo(f->icon).baseName());
  } else {
    name_->clear();
    voice_->clear();
    picture_->clear();
    iconButton_->setText(tr("Wybierz…"));
  }
  // The step list is refilled with no row selected.
  refillSteps(-1);
  form_->setEnabled(f != nullptr);
  guard_ = was;
  // Called explicitly because setText emits no textChanged when the text is unchanged, so the
  // warning is refreshed in every case.
  updateVoiceWarning();
}

void WheelEditorPage::refillSteps(int select) {
  const bool was = guard_;
  // Clearing the list must not reach onStepSelection, which would load a stale row into the
  // controls.
  guard_ = true;
  steps_->clear();
  if (const FieldModel* f = currentField())
    for (const StepModel& s : f->steps) steps_->addItem(StepDisplayText(s));
  guard_ = was;
  // The row is set after guard_ is restored, so onStepSelection loads that step into the controls;
  // an out-of-range row such as -1 leaves nothing selected.
  if (select >= 0 && select < steps_->count()) steps_->setCurrentRow(select);
}

void WheelEditorPage::onFormEdited() {
  if (guard_) return;
  FieldModel* f = currentField();
  if (!f) return;
  // All three widgets are copied whichever one fired, so the field always matches the whole form.
  f->name = name_->text();
  f->voice = voice_->text();
  f->delay = delay_->value();
  // Only the current item's text is updated instead of rebuilding the tree.
  if (QTreeWidgetItem* item = tree_->currentItem())
    item->setText(0, f->name.isEmpty() ? tr("(bez nazwy)") : f->name);
  markModified();
  refreshPreview();
}

void WheelEditorPage::refreshPreview() {
  if (wheel_ < 0 || wheel_ >= model_.wheels.size()) {
    preview_->setLabels({});
    preview_->setHighlight(-1);
    wheelName_->clear();
    return;
  }
  const WheelModel& w = model_.wheels[wheel_];
  QStringList labels;
  for (int i = 0; i < w.fields.size(); ++i)
    labels << (w.fields[i].name.isEmpty() ? QString::number(i + 1) : w.fields[i].name);
  preview_->setLabels(labels);
  // field_ is -1 when the wheel itself is selected, which highlights no segment.
  preview_->setHighlight(field_);
  wheelName_->setText(w.name);
}

void WheelEditorPage::updateVoiceWarning() {
  // While the page is hidden, the check is only marked pending and the label hidden; showEvent
  // runs it once the page appears.
  if (!isVisible()) {
    voiceWarningPending_ = true;
    warning_->hide();
    return;
  }
  voiceWarningPending_ = false;
  ShowVoicePhraseWarning(warning_, voice_->text());
}

void WheelEditorPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (voiceWarningPending_) updateVoiceWarning();
}

void WheelEditorPage::chooseIcon() {
  if (!currentField()) return;
  IconPickerDialog picker(ProgramFile(QStringLiteral("icons")), this);
  if (picker.exec() != QDialog::Accepted) return;
  // Fetched again because the modal dialog runs the event loop while it is open.
  FieldModel* f = currentField();
  if (!f) return;
  f->icon = picker.chosenIcon();
  markModified();
  refillForm();
  // The tree is rebuilt so that the item shows the new icon.
  rebuildTree(wheel_, field_);
}

void WheelEditorPage::chooseColour() {
  FieldModel* f = currentField();
  if (!f) return;
  // The dialog starts at the field's own colour, or at the current theme's accent when the field
  // has none.
  const QColor start = f->colour.isValid() ? f->colour : PaletteFor(CurrentThemeKey()).accent;
  // Cancelling gives an invalid colour: the field follows the theme again.
  const QColor chosen = QColorDialog::getColor(start, this, tr("Kolor pola"));
  // Fetched again after the modal colour dialog.
  f = currentField();
  if (!f) return;
  f->colour = chosen;
  markModified();
  refillForm();
}

// --- steps ------------------------------------------------------------------

void WheelEditorPage::onStepSelection() {
  if (guard_) return;
  const FieldModel* f = currentField();
  const int row = steps_->currentRow();
  // Loads the chosen step into the controls, where it can be edited and then put back with Zamień.
  if (f && row >= 0 && row < f->steps.size()) controls_->load(f->steps[row]);
}

void WheelEditorPage::stepAdd() {
  FieldModel* f = currentField();
  if (!f) return;
  const StepModel s = controls_->build();
  // A step that IsValidStep rejects is dropped without a message.
  if (!IsValidStep(s)) return;
  f->steps.append(s);
  markModified();
  refillForm();
  // refillForm rebuilds the list with no selection, and refillSteps then selects the new last
  // step.
  refillSteps(static_cast<int>(f->steps.size()) - 1);
}

void WheelEditorPage::stepReplace() {
  FieldModel* f = currentField();
  const int row = steps_->currentRow();
  if (!f || row < 0 || row >= f->steps.size()) return;
  f->steps[row] = controls_->build();
  markModified();
  refillForm();
  refillSteps(row);
}

void WheelEditorPage::stepRemove() {
  FieldModel* f = currentField();
  const int row = steps_->currentRow();
  if (!f || row < 0 || row >= f->steps.size()) return;
  f->steps.removeAt(row);
  markModified();
  refillForm();
  // Selects the step now at the removed row, or else the new last one; e.g. removing row 2 of 3
  // selects row 1, and removing the only step selects nothing.
  refillSteps(std::min(row, static_cast<int>(f->steps.size()) - 1));
}

void WheelEditorPage::stepMove(int delta) {
  FieldModel* f = currentField();
  const int row = steps_->currentRow();
  const int to = row + delta;
  if (!f || row < 0 || row >= f->steps.size() || to < 0 || to >= f->steps.size()) return;
  // Both rows were range-checked above, so the swap always stays inside the list.
  f->steps.swapItemsAt(row, to);
  markModified();
  refillForm();
  refillSteps(to);
}

}  // namespace velmor::gui
