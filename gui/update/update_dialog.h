#pragma once

// "Velmor": a newer release is offered with both versions and its notes.
// "Zainstaluj" is the default button; "Później" and Escape close it;
// "Pomiń tę wersję" closes it and keeps silent checks quiet about that
// release.

#include <QDialog>

#include "gui/update/appcast.h"

namespace velmor::gui {

class UpdateDialog : public QDialog {
  Q_OBJECT
 public:
  enum Choice { Later = QDialog::Rejected, Install = QDialog::Accepted, Skip = 2 };

  UpdateDialog(const AppcastItem& item, const QString& installedVersion, QWidget* parent = nullptr);
};

}  // namespace velmor::gui
