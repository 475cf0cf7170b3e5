/*
 * Shows the PNG files of one folder, sorted by name, as an icon grid below a "(bez ikony)" row
 * whose stored value is empty. Each row keeps its icon path in Qt::UserRole, and chosenIcon
 * returns that value for the current row. OK, Cancel and a double-click on a row close the dialog.
 */
#include "gui/wheels/icon_picker.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

namespace velmor::gui {

IconPickerDialog::IconPickerDialog(const QString& folder, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Wybierz ikonę"));
  resize(520, 420);
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setAccessibleName(tr("Wybierz ikonę"));
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(48, 48));
  list_->setGridSize(QSize(86, 78));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  layout->addWidget(list_, 1);

  auto* none = new QListWidgetItem(tr("(bez ikony)"), list_);
  // An empty string in UserRole is what "no icon" means to callers.
  none->setData(Qt::UserRole, QString());
  // A picture that does not decode is still offered, by its name alone.
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    auto* item = new QListWidgetItem(QIcon(QPixmap(dir.filePath(name))),
                                     QFileInfo(name).completeBaseName(), list_);
    // The stored path always starts with "icons/", whatever folder was scanned.
    item->setData(Qt::UserRole, QStringLiteral("icons/") + name);
  }
  // The no-icon row is preselected, so OK without a click yields an empty path.
  list_->setCurrentRow(0);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString IconPickerDialog::chosenIcon() const {
  const QListWidgetItem* item = list_->currentItem();
  // With no current item, the result is also the empty "no icon" path.
  return item ? item->data(Qt::UserRole).toString() : QString();
}

}  // namespace velmor::gui
