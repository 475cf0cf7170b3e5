/*
 * Builds the box on the stack, clears the focus proxy of each button row inside it, runs it
 * modally and maps the clicked button back to its standard value.
 */
#include "gui/shell/message_box.h"

#include <QDialogButtonBox>

namespace velmor::gui {

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  for (auto* row : box.findChildren<QDialogButtonBox*>()) row->setFocusProxy(nullptr);
  box.exec();
  return box.standardButton(box.clickedButton());
}

}  // namespace velmor::gui
