#pragma once

#include <QMessageBox>

namespace velmor::gui {

// A modal message box, as QMessageBox's own static functions show one, but
// with its row of buttons kept out of the focus: Qt hands the focus from
// that row on to its default button, so screen readers found the nameless
// row focused beside the button. Returns the button pressed.
QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

}  // namespace velmor::gui
