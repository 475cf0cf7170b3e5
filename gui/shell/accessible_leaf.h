#pragma once

// A part of a widget that has no widget of its own — a tab of a tab bar, an
// input on a painted picture — as screen readers see it: the child at
// `index` of its owner, with no children of its own, offering the press
// action. Subclasses say what it is (role, state, text, rect) and what a
// press does.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QStringList>

namespace velmor::gui {

template <class Owner>
class AccessibleLeaf : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleLeaf(Owner* owner, int index) : owner_(owner), index_(index) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  QPointer<Owner> owner_;
  int index_;
};

}  // namespace velmor::gui
