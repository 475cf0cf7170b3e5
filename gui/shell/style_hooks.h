#pragma once

// The widgets the theme style sheets target: labels with a "role" and the
// framed "Card" boxes that group a page's controls. Every page builds them
// here, so each theme styles them all alike.

#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace velmor::gui {

// A label with the dynamic property "role" ("pageTitle", "cardTitle",
// "value", "ok", "warn").
QLabel* RoleLabel(const QString& text, const char* role, QWidget* parent);

// A card (object name "Card") with a vertical layout, handed back in
// `body`. With a title, the card starts with it as a "cardTitle" label and
// carries it as its accessible name.
QFrame* MakeCard(QWidget* parent, QVBoxLayout** body, const QString& title = QString());

// A check box with its text in a word-wrapped label beside it (a check
// box's own text never wraps, so large print would push the page wider
// than the window), added to `body` as a row. The box is named with the
// text; a click on the text works the box.
QCheckBox* AddWrappedCheck(QWidget* parent, QVBoxLayout* body, const QString& text);

}  // namespace velmor::gui
