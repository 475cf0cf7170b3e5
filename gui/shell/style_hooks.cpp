#include "gui/shell/style_hooks.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace velmor::gui {

QLabel* RoleLabel(const QString& text, const char* role, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("role", QLatin1String(role));
  return label;
}

QFrame* MakeCard(QWidget* parent, QVBoxLayout** body, const QString& title) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("Card"));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(14, 12, 14, 12);
  if (!title.isEmpty()) {
    layout->addWidget(RoleLabel(title, "cardTitle", card));
    card->setAccessibleName(title);
  }
  *body = layout;
  return card;
}

namespace {

// The label beside a check box, which wraps where a check box's own text
// cannot (large print would push the page wider than the window). A click
// on it works the box, as on a check box's own text.
class CheckText : public QLabel {
 public:
  CheckText(const QString& text, QCheckBox* box, QWidget* parent)
      : QLabel(text, parent), box_(box) {
    setWordWrap(true);
    setBuddy(box);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      box_->setFocus(Qt::MouseFocusReason);
      box_->toggle();
    }
    QLabel::mouseReleaseEvent(event);
  }

 private:
  QCheckBox* box_;
};

}  // namespace

QCheckBox* AddWrappedCheck(QWidget* parent, QVBoxLayout* body, const QString& text) {
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  auto* box = new QCheckBox(parent);
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  box->setAccessibleName(text);
  row->addWidget(box, 0, Qt::AlignTop);
  row->addWidget(new CheckText(text, box, parent), 1);
  body->addLayout(row);
  return box;
}

}  // namespace velmor::gui
