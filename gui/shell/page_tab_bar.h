#pragma once

#include <QTabBar>

namespace velmor::gui {

// The main window's tab bar. Some of its tabs are hidden (their pages are
// reached another way): the arrow keys and the mouse wheel pass over them
// as they pass over disabled tabs, and screen readers see them as neither
// showing nor focusable.
class PageTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit PageTabBar(QWidget* parent = nullptr);

  // The next tab a user can pick, `direction` (+1 or -1) steps from `from`:
  // shown and enabled. With `wrap`, past either end round to the other;
  // -1 when there is none.
  int nextShownTab(int from, int direction, bool wrap) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace velmor::gui
