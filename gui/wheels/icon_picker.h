#pragma once

#include <QDialog>

class QListWidget;

namespace velmor::gui {

// Picks a field icon among the PNG pictures of a folder (the program's
// "icons" folder). The first entry, "(bez ikony)", stands for no icon.
class IconPickerDialog : public QDialog {
  Q_OBJECT
 public:
  explicit IconPickerDialog(const QString& folder, QWidget* parent = nullptr);

  // "icons/<file name>" of the current entry; empty for "(bez ikony)" or
  // with nothing chosen.
  QString chosenIcon() const;
  QListWidget* list() const { return list_; }

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace velmor::gui
