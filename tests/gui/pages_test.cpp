// Every page of the main window as keyboard and screen-reader users meet
// it, at every theme: what the Tab key reaches has a name, and no text is
// cut off. With VELMOR_SCREENSHOT_DIR set, a picture of each page at each
// theme goes there for a person to look at.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/shell/main_window.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/themes.h"

using namespace velmor::gui;

namespace {

const QStringList kThemeKeys = {"fluent", "neon", "pro", "mono", "contrast", "large", "largedark"};

QString AccessibleName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// The objects under `node` that report the focus, or can take it while
// showing, and have no name.
void Unnamed(QAccessibleInterface* node, QStringList* out) {
  if (!node) return;
  const QAccessible::State s = node->state();
  if ((s.focused || (s.focusable && !s.invisible)) && node->text(QAccessible::Name).isEmpty()) {
    QObject* o = node->object();
    *out << QString("%1 %2").arg(o ? o->metaObject()->className() : "?").arg(int(node->role()));
  }
  for (int i = 0; i < node->childCount(); ++i) Unnamed(node->child(i), out);
}

}  // namespace

class PagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(program_.isValid());
    QDir().mkpath(program_.filePath("themes"));
    for (const QString& key : kThemeKeys)
      QVERIFY(QFile::copy(QStringLiteral(VELMOR_SOURCE_DIR "/resources/themes/") + key + ".qss",
                          program_.filePath("themes/" + key + ".qss")));
    SetProgramDirForTesting(program_.path());
  }

  // Tab from the tab bar round each page and back: every stop has a name,
  // and nothing else claims the focus beside it without one (screen
  // readers announce whatever reports itself focused).
  void focusStopsHaveNames() {
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (int page = 0; page < MainWindow::PageCount; ++page) {
      if (!w.tabBar()->isTabVisible(page)) continue;
      w.tabBar()->setCurrentIndex(page);
      w.tabBar()->setFocus(Qt::TabFocusReason);
      QStringList stops;
      for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        stops << AccessibleName(focus);
        QVERIFY2(
            !stops.last().isEmpty(),
            qPrintable(QString("page %1: %2").arg(page).arg(focus->metaObject()->className())));
        QStringList unnamed;
        Unnamed(QAccessible::queryAccessibleInterface(&w), &unnamed);
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(
                     QString("page %1 at %2: %3").arg(page).arg(stops.last(), unnamed.join(", "))));
        if (focus == w.tabBar()) break;
      }
      QCOMPARE(stops.last(), w.tabBar()->accessibleName());
      QVERIFY2(stops.size() > 1, qPrintable(QString::number(page)));
    }
  }

  // At every theme, on every page at the window's first size, each text is
  // shown whole: a label is as wide and as high as its text needs (a long
  // one wraps), and the tab bar shows every tab it has to offer.
  void nothingIsCut_data() {
    QTest::addColumn<QString>("key");
    for (const QString& key : kThemeKeys) QTest::newRow(qPrintable(key)) << key;
  }
  void nothingIsCut() {
    QFETCH(QString, key);
    ApplyTheme(key);
    auto restore = qScopeGuard([] { ApplyTheme("fluent"); });
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    QTabBar* tabs = w.tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      const QRect tab = tabs->tabRect(i);
      QVERIFY2(tabs->rect().contains(tab) && tab.right() < w.width(),
               qPrintable(QString("tab %1 at %2..%3, bar %4 wide, window %5")
                              .arg(tabs->tabText(i))
                              .arg(tab.left())
                              .arg(tab.right())
                              .arg(tabs->width())
                              .arg(w.width())));
    }
    for (int page = 0; page < MainWindow::PageCount; ++page) {
      tabs->setCurrentIndex(page);
      QCoreApplication::processEvents();
      QWidget* shown = w.pages()->currentWidget();
      for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(shown) || label->text().isEmpty()) continue;
        const QSize hint = label->sizeHint();
        const int height =
            label->wordWrap() ? label->heightForWidth(label->width()) : hint.height();
        QVERIFY2(label->height() >= height && (label->wordWrap() || label->width() >= hint.width()),
                 qPrintable(QString("%1, page %2: \"%3\" has %4x%5, needs %6x%7")
                                .arg(key)
                                .arg(page)
                                .arg(label->text().left(40))
                                .arg(label->width())
                                .arg(label->height())
                                .arg(hint.width())
                                .arg(height)));
      }
      for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
        // Only a text can be cut; the icon buttons keep the sizes they are given.
        if (!button->isVisibleTo(shown) || button->text().isEmpty()) continue;
        QVERIFY2(
            button->width() >= button->sizeHint().width() &&
                button->height() >= button->sizeHint().height(),
            qPrintable(QString("%1, page %2: \"%3\" cut").arg(key).arg(page).arg(button->text())));
      }
    }
  }

  void screenshots() {
    const QString dir = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("VELMOR_SCREENSHOT_DIR is not set");
    QDir().mkpath(dir);
    for (const QString& key : kThemeKeys) {
      ApplyTheme(key);
      MainWindow w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      for (int page = 0; page < MainWindow::PageCount; ++page) {
        w.tabBar()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QVERIFY(w.grab().save(QDir(dir).filePath(QString("%1-%2.png").arg(key).arg(page))));
        // The whole page, also what lies below the window's edge.
        auto* scroll = qobject_cast<QScrollArea*>(w.pages()->currentWidget());
        QVERIFY(scroll);
        QVERIFY(scroll->widget()->grab().save(
            QDir(dir).filePath(QString("%1-%2-whole.png").arg(key).arg(page))));
      }
    }
    ApplyTheme("fluent");
  }

 private:
  QTemporaryDir program_;
};

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("LC_ALL", "pl_PL.UTF-8");
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName("Velmor");
  QCoreApplication::setApplicationName("Velmor");
  PagesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "pages_test.moc"
