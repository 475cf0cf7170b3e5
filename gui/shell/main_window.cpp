#include "gui/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QVBoxLayout>

#include "engine/host/overlay_api.h"
#include "gui/mapping/controller_cards.h"
#include "gui/mapping/controller_engine.h"
#include "gui/mapping/mapping_page.h"
#include "gui/shell/page_tab_bar.h"
#include "gui/shell/quit.h"
#include "gui/shell/settings_engine.h"
#include "gui/shell/settings_page.h"
#include "gui/start/process_snapshot.h"
#include "gui/start/start_page.h"
#include "gui/voice/gaze_page.h"
#include "gui/voice/voice_page.h"
#include "gui/wheels/wheel_editor_page.h"

namespace velmor::gui {

MainWindow::MainWindow(AccessSession* session, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("Velmor"));
  resize(860, 560);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  tabs_ = new PageTabBar(central);
  tabs_->setObjectName("TopTabs");
  tabs_->setAccessibleName(tr("Karty"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  // Every tab title shown whole: with large print or system text scaling
  // the window is as wide as its tabs, rather than cutting the last one off
  // behind scroll arrows a keyboard user cannot reach.
  tabs_->setUsesScrollButtons(false);
  stack_ = new QStackedWidget(central);
  layout->addWidget(tabs_);
  layout->addWidget(stack_, 1);
  setCentralWidget(central);

  const QString titles[PageCount] = {
      tr("Start"),     tr("Koła wyboru"),         tr("Komendy głosowe"),
      tr("Mapowanie"), tr("Sterowanie wzrokiem"), tr("Ustawienia")};
  for (const QString& t : titles) tabs_->addTab(t);
  tabs_->setCurrentIndex(StartTab);
  // Reached through the Start page; the wheel editor is also shown on request.
  tabs_->setTabVisible(WheelsTab, false);
  tabs_->setTabVisible(MappingTab, false);

  // The Start page loads the profile's wheel file into the wheel editor,
  // so the editor exists first; the pages are added in tab order, and the
  // Start page's lock (startLocked) is applied as soon as it is there.
  wheelEditor_ = new WheelEditorPage(session);
  start_ = new StartPage(EngineStartCalls(), wheelEditor_, session);
  addPage(start_);
  start_->applyStoredLock();
  addPage(wheelEditor_);
  addPage(new VoicePage);
  auto* mapping = new MappingPage;
  // The controller cards belong to the mapping page and are shown on the
  // Settings page, since the mapping tab is hidden.
  auto* vpadCard = new VirtualControllerCard(EngineController(), mapping);
  auto* xacCard = new XacCard(EngineController(), mapping);
  addPage(mapping);
  addPage(new GazePage);
  settings_ = new SettingsPage(EngineSettingsCalls());
  settings_->takeCards({vpadCard, xacCard});
  addPage(settings_);
  connect(wheelEditor_, &WheelEditorPage::fileChanged, this, [this](const QString& path) {
    if (!path.isEmpty() && QFileInfo(path).isFile()) start_->loadWheelFile(path);
  });
  connect(tabs_, &QTabBar::currentChanged, stack_, &QStackedWidget::setCurrentIndex);

  // A tab bar of its own (not a QTabWidget) has no keyboard shortcut for the
  // next page; switch and voice users need one. Shift+Tab arrives as Backtab
  // with or without Shift held, depending on the platform and keyboard
  // layout (X11 sends it without), so the way back takes every form.
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  connect(next, &QShortcut::activated, this, [this] { stepTab(1); });
  auto* previous = new QShortcut(this);
  previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                     QKeySequence(Qt::CTRL | Qt::Key_Backtab),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
  connect(previous, &QShortcut::activated, this, [this] { stepTab(-1); });
  // Two of those forms can match one key press; it is still the same step.
  connect(previous, &QShortcut::activatedAmbiguously, this, [this] { stepTab(-1); });

  buildTray();
  start_->refreshStatus();
  start_->slideshowStep();
  // Programs running already when the window is built never switch the
  // profile: only the ones started later do.
  const std::optional<QSet<QString>> running = TakeProcessSnapshot();
  start_->loadFirstProfile();
  start_->startTimers(running);
}

void MainWindow::addPage(QWidget* page) {
  // Large print and system text scaling make a page taller than the
  // window: it scrolls instead of pushing the window off the screen.
  auto* scroll = new QScrollArea(stack_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  scroll->setAccessibleName(page->accessibleName());
  // The scroll area is the page's focus stop (Page Up/Down scroll it). Its
  // viewport hands the focus on to it, and would be reported focused as
  // well: a second, nameless object where screen readers look for one.
  scroll->viewport()->setFocusProxy(nullptr);
  stack_->addWidget(scroll);
}

void MainWindow::buildTray() {
  tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
  tray_->setToolTip(tr("Velmor"));
  auto* menu = new QMenu(this);
  menu->setAccessibleName(tr("Velmor"));
  connect(menu->addAction(tr("Pokaż koło")), &QAction::triggered, [] { OverlayToggleWheel(); });
  connect(menu->addAction(tr("Pokaż okno")), &QAction::triggered, this, &MainWindow::showFromTray);
  menu->addSeparator();
  connect(menu->addAction(tr("Zakończ")), &QAction::triggered, [] { QuitProgram(); });
  tray_->setContextMenu(menu);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::DoubleClick) showFromTray();
  });
  tray_->show();
}

void MainWindow::showFromTray() {
  showNormal();
  raise();
  activateWindow();
}

void MainWindow::openInWheelEditor(const QString& path) {
  wheelEditor_->Load(path);
  // Through tab 0 first, so that the change signal fires even when the
  // editor was current already.
  tabs_->setCurrentIndex(StartTab);
  tabs_->setCurrentIndex(WheelsTab);
  // The page's tab is hidden, so the tab bar's focus would sit on nothing
  // a keyboard user can see: the page itself takes it.
  wheelEditor_->FocusFirstControl();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (tray_ && tray_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) {
    hide();
    event->ignore();
    return;
  }
  event->accept();
  // Without a tray host the icon and its "Zakończ" are nowhere to be seen:
  // a window closed then would leave the program running with no way to
  // end it, so closing it ends the program.
  if (tray_ && !QSystemTrayIcon::isSystemTrayAvailable()) QuitProgram();
}

void MainWindow::stepTab(int direction) {
  const int next = tabs_->nextShownTab(tabs_->currentIndex(), direction, true);
  if (next >= 0) tabs_->setCurrentIndex(next);
}

}  // namespace velmor::gui
