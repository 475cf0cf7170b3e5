// The Start page's wheels: the profile's wheel file, edited in place on the
// live preview and saved, and handed to the engine, after every change.

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>

#include <algorithm>

#include "gui/generator/generate_dialog.h"
#include "gui/shell/atomic_file.h"
#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"
#include "gui/start/start_page.h"
#include "gui/wheels/field_dialog.h"
#include "gui/wheels/wheel_editor_page.h"
#include "gui/wheels/wheel_preview.h"

namespace velmor::gui {

namespace {

// Item-data roles on tree items hold the wheel index and the field index; a field index of -1
// marks a wheel row.
constexpr int kWheelRole = Qt::UserRole;
constexpr int kFieldRole = Qt::UserRole + 1;

// Callers activate a file in the engine only when this is true; a file whose wheels have no fields
// is saved but not handed to the engine.
bool HasAnyField(const WheelFileModel& model) {
  return std::any_of(model.wheels.begin(), model.wheels.end(),
                     [](const WheelModel& w) { return !w.fields.isEmpty(); });
}

// Creates the wheels folder when it is missing; the result of mkpath is not checked.
QString WheelsFolder() {
  const QString folder = ProgramFile(QStringLiteral("wheels"));
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

void StartPage::loadWheelFile(const QString& path) {
  WheelFileModel fresh;
  QString error;
  // The comparison is made before the model is replaced, while model_.path is still the previous
  // file.
  const bool same =
      !path.isEmpty() && !model_.path.isEmpty() && QFileInfo(path) == QFileInfo(model_.path);
  // An empty path or a file that fails to load leaves no file loaded and no selection.
  if (path.isEmpty() || !fresh.Load(path, &error)) {
    model_ = WheelFileModel();
    model_.path.clear();
    wheel_ = field_ = -1;
  } else {
    model_ = fresh;
    if (same) {
      // When the same file is reloaded, the selection is kept but clamped. For example, wheel_ 4
      // with 3 wheels becomes 2, and field_ is cleared if that wheel has fewer fields.
      wheel_ = std::clamp(wheel_, 0, static_cast<int>(model_.wheels.size()) - 1);
      if (wheel_ < 0 || field_ >= model_.wheels[wheel_].fields.size()) field_ = -1;
    } else {
      wheel_ = model_.wheels.isEmpty() ? -1 : 0;
      field_ = -1;
    }
  }
  rebuildTree();
  refreshLists();
  // With no file loaded, the preview shows the slideshow straight away.
  if (model_.path.isEmpty()) slideshowStep();
}

void StartPage::rebuildTree() {
  {
    // Signals stay blocked while the tree is cleared and refilled, so the temporary items do not
    // overwrite wheel_ and field_. The selection is restored afterwards through selectInTree.
    const QSignalBlocker block(tree_);
    tree_->clear();
    for (int w = 0; w < model_.wheels.size(); ++w) {
      const WheelModel& wheel = model_.wheels[w];
      auto* top = new QTreeWidgetItem(tree_);
      top->setText(0, wheel.name.trimmed().isEmpty() ? tr("(bez nazwy)") : wheel.name);
      QFont bold = top->font(0);
      bold.setBold(true);
      top->setFont(0, bold);
      top->setData(0, kWheelRole, w);
      top->setData(0, kFieldRole, -1);
      for (int f = 0; f < wheel.fields.size(); ++f) {
        const FieldModel& field = wheel.fields[f];
        auto* child = new QTreeWidgetItem(top);
        child->setText(0, field.name.isEmpty() ? tr("(pole %1)").arg(f + 1) : field.name);
        if (!field.icon.isEmpty())
          child->setIcon(0, QIcon(ProgramDir() + QLatin1Char('/') + field.icon));
        child->setData(0, kWheelRole, w);
        child->setData(0, kFieldRole, f);
      }
      top->setExpanded(true);
    }
  }
  selectInTree(wheel_, field_);
  // The tree is disabled while locked or when no file is loaded.
  tree_->setEnabled(!locked_ && !model_.path.isEmpty());
}

void StartPage::selectInTree(int wheel, int field) {
  QTreeWidgetItem* item = nullptr;
  if (wheel >= 0 && wheel < tree_->topLevelItemCount()) {
    item = tree_->topLevelItem(wheel);
    // A field index past the wheel's children selects the wheel row instead. An invalid wheel
    // index leaves no current item.
    if (field >= 0 && field < item->childCount()) item = item->child(field);
  }
  {
    const QSignalBlocker block(tree_);
    tree_->setCurrentItem(item);
  }
  // This is called directly because the signal was blocked.
  onTreeSelection();
}

void StartPage::onTreeSelection() {
  const QTreeWidgetItem* item = tree_->currentItem();
  if (item) {
    wheel_ = item->data(0, kWheelRole).toInt();
    field_ = item->data(0, kFieldRole).toInt();
  } else if (model_.wheels.isEmpty()) {
    wheel_ = field_ = -1;
  }
  showSelectedWheel();
}

void StartPage::showSelectedWheel() {
  const bool valid = !model_.path.isEmpty() && wheel_ >= 0 && wheel_ < model_.wheels.size();
  wheelName_->setEnabled(!locked_ && valid);
  {
    const QSignalBlocker block(wheelName_);
    wheelName_->setText(valid ? model_.wheels[wheel_].name : QString());
  }
  // With no file loaded, the preview belongs to the slideshow. With an invalid selection the first
  // wheel is shown, and with no wheels the preview is blank.
  if (model_.path.isEmpty()) return;  // the slideshow's
  const int shown = valid ? wheel_ : 0;
  if (shown >= model_.wheels.size()) {
    preview_->setWheel(QString(), {}, true);
    preview_->setHighlight(-1);
    return;
  }
  preview_->setWheel(model_.wheels[shown].name, model_.wheels[shown].fields, true);
  preview_->setHighlight(valid ? field_ : -1);
}

// Every edit ends here. The file is saved first, and on failure the user is warned and nothing
// else happens, which leaves model_ edited but not saved. Otherwise the engine gets the file if it
// has a field, the wheel editor page reloads the same file, and the tree and the status cards are
// refreshed.
void StartPage::applyWheels() {
  QString error;
  if (!model_.Save(&error)) {
    warn(tr("Koła wyboru"), error);
    return;
  }
  if (HasAnyField(model_)) engine_.activateWheelFile(model_.path);
  if (editor_) editor_->Load(model_.path);
  rebuildTree();
  refreshStatus();
}

void StartPage::useWheelFile(const WheelFileModel& loaded) {
  // The profile stores the path with native separators. The file is then reloaded from disk by
  // loadWheelFile instead of being taken from `loaded`.
  writeIntoProfile("wheel", QDir::toNativeSeparators(loaded.path));
  if (HasAnyField(loaded)) engine_.activateWheelFile(loaded.path);
  if (editor_) editor_->Load(loaded.path);
  loadWheelFile(loaded.path);
  refreshStatus();
}

void StartPage::chooseWheelFile(const QString& path) {
  // Choosing the file that is already loaded does nothing.
  if (path.isEmpty() || (!model_.path.isEmpty() && QFileInfo(path) == QFileInfo(model_.path)))
    return;
  if (refusedByLock()) return;
  WheelFileModel fresh;
  QString error;
  if (!fresh.Load(path, &error)) {
    warn(tr("Koła wyboru"), error);
    // After a failed load, the combo is reset to the loaded file.
    refreshLists();
    return;
  }
  useWheelFile(fresh);
}

void StartPage::newWheelFile() {
  if (refusedByLock()) return;
  const QString name =
      askText(tr("Nowa konfiguracja kół"), tr("Nazwa nowego, pustego pliku kół:"), current_);
  if (name.isEmpty()) return;
  // The file goes into the wheels folder under the sanitised name and can replace an existing file
  // only after confirmation.
  const QString path =
      WheelsFolder() + QLatin1Char('/') + SanitisedProfileName(name) + QStringLiteral(".json");
  if (QFileInfo::exists(path) &&
      !ask(tr("Nowa konfiguracja kół"),
           tr("Plik %1 już istnieje. Zastąpić go pustym?").arg(QFileInfo(path).fileName())))
    return;
  WheelFileModel fresh;
  fresh.path = path;
  // A new file has one wheel with no fields, so the engine is not handed it.
  fresh.wheels = {WheelModel{tr("Koło 1"), {}}};
  QString error;
  if (!fresh.Save(&error)) {
    warn(tr("Koła wyboru"), error);
    return;
  }
  writeIntoProfile("wheel", QDir::toNativeSeparators(path));
  if (editor_) editor_->Load(path);
  loadWheelFile(path);
  refreshStatus();
}

void StartPage::saveWheelFileAs() {
  if (refusedByLock()) return;
  if (model_.path.isEmpty()) {
    info(tr("Koła wyboru"), tr("Nie ma wczytanej konfiguracji kół."));
    return;
  }
  // The dialog starts in the wheels folder, but any path is accepted.
  const QString path = QFileDialog::getSaveFileName(this, tr("Zapisz kopię kół jako"),
                                                    WheelsFolder(), tr("JSON (*.json)"));
  if (path.isEmpty()) return;
  WheelFileModel copy = model_;
  copy.path = path;
  QString error;
  if (!copy.Save(&error)) {
    warn(tr("Koła wyboru"), error);
    return;
  }
  useWheelFile(copy);
}

void StartPage::openWheelFile() {
  if (refusedByLock()) return;
  // The chosen file is used where it is, not copied.
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Otwórz plik kół"), ProgramDir(), tr("JSON (*.json)"));
  if (path.isEmpty()) return;
  WheelFileModel fresh;
  QString error;
  if (!fresh.Load(path, &error)) {
    warn(tr("Koła wyboru"), error);
    return;
  }
  useWheelFile(fresh);
}

void StartPage::generateWheels() {
  if (refusedByLock()) return;
  const QString title = tr("Generator konfiguracji");
  if (current_.isEmpty()) {
    info(title, tr("Najpierw utwórz lub wybierz profil gry."));
    return;
  }
  GenerateDialog dialog(session_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Beside the profile's earlier wheel files, which stay on the list.
  const QString path = WheelsFolder() + QLatin1Char('/') +
                       SanitisedProfileName(current_ + QStringLiteral("-ai")) +
                       QStringLiteral(".json");
  const QString fileName = QFileInfo(path).fileName();
  if (QFileInfo::exists(path) &&
      !ask(title,
           tr("Plik %1 już istnieje. Zastąpić go nową wygenerowaną konfiguracją?").arg(fileName)))
    return;
  const QByteArray bytes = dialog.resultText().toUtf8();
  // An empty result and a failed write are treated the same way. Loading the written file
  // afterwards checks that it is a valid wheel file.
  if (bytes.isEmpty() || !WriteFileAtomically(path, bytes)) {
    warn(title, tr("Nie udało się zapisać wygenerowanej konfiguracji."));
    return;
  }
  WheelFileModel generated;
  QString error;
  if (!generated.Load(path, &error)) {
    warn(title, error);
    return;
  }
  const QString profile = current_;
  useWheelFile(generated);
  QString text = tr("Gotowe! Wygenerowane koła są w pliku %1 i ustawione w profilu „%2”. Przejrzyj "
                    "pola i popraw, co trzeba — poprzedni plik kół nadal jest na liście.")
                     .arg(fileName, profile);
  if (!dialog.notes().isEmpty())
    text += QStringLiteral("\n\n• ") + dialog.notes().join(QStringLiteral("\n• "));
  info(title, text);
}

void StartPage::addWheel() {
  if (refusedByLock()) return;
  if (model_.path.isEmpty()) {
    info(tr("Koła wyboru"), tr("Najpierw utwórz lub wybierz profil gry."));
    return;
  }
  const QString name =
      askText(tr("Nowe koło"), tr("Nazwa koła:"), tr("Koło %1").arg(model_.wheels.size() + 1));
  if (name.isEmpty()) return;
  model_.wheels.append(WheelModel{name, {}});
  model_.wheelsForm = true;
  // The new wheel becomes the selection.
  wheel_ = static_cast<int>(model_.wheels.size()) - 1;
  field_ = -1;
  applyWheels();
}

void StartPage::removeSelected() {
  if (refusedByLock()) return;
  if (model_.path.isEmpty() || wheel_ < 0 || wheel_ >= model_.wheels.size()) return;
  WheelModel& wheel = model_.wheels[wheel_];
  // A selected field is removed on its own. With no field selected, the whole wheel is removed,
  // except the last one.
  if (field_ >= 0 && field_ < wheel.fields.size()) {
    if (!ask(tr("Usuń pole"),
             tr("Usunąć pole „%1” z koła „%2”?").arg(wheel.fields[field_].name, wheel.name)))
      return;
    wheel.fields.removeAt(field_);
    field_ = -1;
    applyWheels();
    return;
  }
  if (model_.wheels.size() == 1) {
    info(tr("Koła wyboru"),
         tr("Profil musi mieć co najmniej jedno koło — usuń jego pola zamiast koła."));
    return;
  }
  if (!ask(tr("Usuń koło"), tr("Usunąć koło „%1” razem z jego polami?").arg(wheel.name))) return;
  model_.wheels.removeAt(wheel_);
  // The selection moves to the wheel that took the removed one's place, or to the new last wheel.
  // For example, removing wheel 2 of 3 leaves wheel_ at 1.
  wheel_ = std::min(wheel_, static_cast<int>(model_.wheels.size()) - 1);
  field_ = -1;
  applyWheels();
}

void StartPage::moveSelected(int delta) {
  if (refusedByLock()) return;
  if (model_.path.isEmpty()) return;
  // MoveWheelOrField updates wheel_ and field_; the file is saved only when something moved.
  if (!MoveWheelOrField(model_, &wheel_, &field_, delta)) return;
  applyWheels();
}

void StartPage::editField(int field) {
  if (refusedByLock()) return;
  if (model_.path.isEmpty() || wheel_ < 0 || wheel_ >= model_.wheels.size()) return;
  QList<FieldModel>& fields = model_.wheels[wheel_].fields;
  if (field < 0 || field >= fields.size()) return;
  // The field is selected before the dialog opens, so the tree and the preview highlight it during
  // editing.
  field_ = field;
  selectInTree(wheel_, field_);
  FieldDialog dialog(fields[field], true, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The edited field is written only when the dialog is accepted.
  model_.wheels[wheel_].fields[field] = dialog.field();
  applyWheels();
}

void StartPage::addField() {
  if (refusedByLock()) return;
  if (model_.path.isEmpty() || wheel_ < 0 || wheel_ >= model_.wheels.size()) return;
  FieldDialog dialog(FieldModel(), false, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QList<FieldModel>& fields = model_.wheels[wheel_].fields;
  // The new field goes at the end of the selected wheel and becomes the selection.
  fields.append(dialog.field());
  field_ = static_cast<int>(fields.size()) - 1;
  applyWheels();
}

void StartPage::renameWheel() {
  // locked_ is checked directly instead of through refusedByLock, so losing focus while locked
  // shows no message.
  if (locked_ || model_.path.isEmpty() || wheel_ < 0 || wheel_ >= model_.wheels.size()) return;
  const QString name = wheelName_->text().trimmed();
  if (name.isEmpty() || name == model_.wheels[wheel_].name) return;
  model_.wheels[wheel_].name = name;
  applyWheels();
}

}  // namespace velmor::gui
