/*
 * Gives PageTabBar its own screen-reader tree and its tab stepping. The constructor installs a
 * factory once per process. For a PageTabBar, that factory returns a PageTabBarAccessible, which
 * lists one TabAccessible per tab index ahead of the bar's own child widgets. Each TabAccessible
 * is made on first request and registered, and its id is kept for lookup and deletion. Every tab
 * state is read live from the bar, so hiding a tab shows up at the next query. Arrow keys and the
 * wheel both step through nextShownTab without wrapping.
 */
#include "gui/shell/page_tab_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>
#include <cstdlib>
#include <utility>

#include "gui/shell/accessible_leaf.h"

namespace velmor::gui {

namespace {

// One tab as screen readers see it. A hidden tab stays in the list (the tab
// bar's own events number the tabs by index) but is neither showing nor
// focusable, and has no place on the screen.
class TabAccessible : public AccessibleLeaf<QTabBar> {
 public:
  // A tab is held by the bar plus its index: QTabBar tabs are not QObjects, so the index is the
  // only handle.
  TabAccessible(QTabBar* bar, int index) : AccessibleLeaf(bar, index) {}

  // Invalid once the bar is gone or has shrunk below this index; every other method checks this
  // first.
  bool isValid() const override { return owner_ && index_ < owner_->count(); }
  QAccessible::Role role() const override { return QAccessible::PageTab; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool shown = owner_->isVisible() && owner_->isTabVisible(index_);
    s.invisible = !shown;
    s.offscreen = !shown;
    s.disabled = !owner_->isEnabled() || !owner_->isTabEnabled(index_);
    // Focusable needs a shown, enabled tab on a bar that takes focus; actionNames and doAction
    // depend on it, so a hidden tab cannot be pressed through a screen reader.
    s.focusable = shown && !s.disabled && owner_->focusPolicy() != Qt::NoFocus;
    s.selectable = shown;
    s.selected = index_ == owner_->currentIndex();
    s.focused = s.selected && owner_->hasFocus();
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    switch (t) {
      case QAccessible::Name: {
        const QString name = owner_->accessibleTabName(index_);
        if (!name.isEmpty()) return name;
        QString text = owner_->tabText(index_);
        // A single & marks the mnemonic; && is a literal one.
        text.replace(QLatin1String("&&"), QLatin1String("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return text;
      }
      case QAccessible::Description:
        return owner_->tabToolTip(index_);
      default:
        return QString();
    }
  }

  QRect rect() const override {
    if (!isValid() || !owner_->isTabVisible(index_)) return QRect();
    const QRect r = owner_->tabRect(index_);
    // tabRect is in bar coordinates, while screen readers expect global ones.
    return QRect(owner_->mapToGlobal(r.topLeft()), r.size());
  }

  QStringList actionNames() const override {
    return state().focusable ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && state().focusable) owner_->setCurrentIndex(index_);
  }
};

// The tab bar: its tabs by index, then its own child widgets (the scroll
// buttons).
class PageTabBarAccessible : public QAccessibleWidget {
 public:
  explicit PageTabBarAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~PageTabBarAccessible() override {
    for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }

  // Tabs come first: with 6 tabs and 2 scroll buttons, children 0–5 are tabs and 6–7 the buttons.
  int childCount() const override { return bar()->count() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index >= bar()->count()) return QAccessibleWidget::child(index - bar()->count());
    // Once registered, the same interface comes back on later calls; the destructor deletes every
    // cached one.
    if (const QAccessible::Id id = tabs_.value(index)) return QAccessible::accessibleInterface(id);
    auto* tab = new TabAccessible(bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Tab interfaces have no QObject, which tells them apart from the scroll buttons; a tab not
    // cached here has no index.
    if (child && child->role() == QAccessible::PageTab && !child->object()) {
      for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
      }
      return -1;
    }
    const int i = QAccessibleWidget::indexOfChild(child);
    return i < 0 ? -1 : bar()->count() + i;
  }

 private:
  QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
  mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* PageTabBarFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(PageTabBar::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new PageTabBarAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
  // The static local runs the install once, however many bars are built.
  static const bool installed = [] {
    QAccessible::installFactory(&PageTabBarFactory);
    return true;
  }();
  (void)installed;
}

int PageTabBar::nextShownTab(int from, int direction, bool wrap) const {
  const int n = count();
  // At most n-1 steps, so `from` itself is never returned, and a bar with every other tab hidden
  // gives -1.
  for (int i = 1; i < n; ++i) {
    int candidate = from + direction * i;
    if (wrap)
      candidate = (candidate % n + n) % n;
    else if (candidate < 0 || candidate >= n)
      return -1;
    if (isTabVisible(candidate) && isTabEnabled(candidate)) return candidate;
  }
  return -1;
}

void PageTabBar::keyPressEvent(QKeyEvent* event) {
  // Only the keys the tab bar itself moves with; the rest go up as before.
  const bool left = event->key() == Qt::Key_Left;
  if (!left && event->key() != Qt::Key_Right) {
    QTabBar::keyPressEvent(event);
    return;
  }
  // In right-to-left layouts Left moves forward, so the step is flipped.
  const int forward = (left != isRightToLeft()) ? -1 : 1;
  const int next = nextShownTab(currentIndex(), forward, false);
  if (next >= 0) setCurrentIndex(next);
  event->accept();
}

void PageTabBar::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // The larger axis decides, so horizontal scrolling steps tabs too.
  const int d = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
  if (d == 0) {
    event->ignore();
    return;
  }
  // A positive delta (up or left) moves to the previous tab; neither end wraps.
  const int next = nextShownTab(currentIndex(), d > 0 ? -1 : 1, false);
  if (next >= 0) setCurrentIndex(next);
  event->accept();
}

}  // namespace velmor::gui
