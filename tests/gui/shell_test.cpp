// The frame of the program: start-up's settings-file alignment, the main
// window's tabs and pages, and the theme and language choosers.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/mapping/controller_cards.h"
#include "gui/shell/main_window.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/settings_page.h"
#include "gui/shell/show_main_filter.h"
#include "gui/shell/startup.h"
#include "gui/shell/themes.h"
#include "gui/voice/settings_file.h"
#include "gui/wheels/wheel_editor_page.h"
#include "message_boxes.h"
#include "refused_settings.h"

using namespace velmor::gui;

// Stands in for the tray state, where the main window turns close requests
// into hiding.
class RefuseClose : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Close) return false;
    e->ignore();
    return true;
  }
};

class ShellTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString config() const { return dir_.filePath("config.json"); }
  void write(const QByteArray& bytes) {
    QFile f(config());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray read() {
    QFile f(config());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static QSettings ui() { return QSettings(QStringLiteral("Velmor"), QStringLiteral("UI")); }

 private slots:
  void init() {
    SetProgramDirForTesting(dir_.path());
    QFile::remove(config());
    ui().clear();
  }

  void alignLanguage_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("after");  // empty: byte for byte as before
    // Matching language: not touched, odd spacing, BOM and all.
    QTest::newRow("matches") << QByteArray("\xEF\xBB\xBF{ \"language\":\"de\",  \"zz\": [1,2] }")
                             << "de" << false << QByteArray();
    QTest::newRow("differs") << QByteArray("{\"language\": \"pl\", \"gazeDwell\": 700}") << "pt"
                             << true << QByteArray();
    QTest::newRow("missing") << QByteArray() << "en" << true << QByteArray();
    // A file that is not an object keeps the user's text: nothing to lose.
    QTest::newRow("malformed") << QByteArray("{\"language\": \"pl\", \"gazeDwell\": ") << "en"
                               << false << QByteArray();
    QTest::newRow("array") << QByteArray("[1]") << "en" << false << QByteArray();
  }
  void alignLanguage() {
    QFETCH(QByteArray, before);
    QFETCH(QString, language);
    QFETCH(bool, written);
    if (!before.isEmpty()) write(before);
    QCOMPARE(AlignSettingsLanguage(language), written);
    if (!written) {
      QCOMPARE(read(), before.isEmpty() ? QByteArray("<missing>") : before);
      return;
    }
    const QJsonObject after = QJsonDocument::fromJson(read()).object();
    QCOMPARE(after.value("language").toString(), language);
    // Every other key stays.
    QJsonObject expected = QJsonDocument::fromJson(before).object();
    expected.insert("language", language);
    QCOMPARE(after, expected);
  }

  void tabsAndPages() {
    MainWindow w;
    QTabBar* tabs = w.tabBar();
    QCOMPARE(tabs->objectName(), QString("TopTabs"));
    const QStringList titles = {"Start",     "Koła wyboru",         "Komendy głosowe",
                                "Mapowanie", "Sterowanie wzrokiem", "Ustawienia"};
    QCOMPARE(tabs->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) QCOMPARE(tabs->tabText(i), titles[i]);
    QCOMPARE(w.pages()->count(), titles.size());
    QVERIFY(!tabs->isTabVisible(MainWindow::WheelsTab));
    QVERIFY(!tabs->isTabVisible(MainWindow::MappingTab));
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(MainWindow::GazeTab);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::GazeTab));
    QCOMPARE(w.windowTitle(), QString("Velmor"));
    QCOMPARE(w.size(), QSize(860, 560));
    // The controller cards are reached on the Settings page, the mapping
    // tab being hidden.
    QWidget* settings = w.pages()->widget(MainWindow::SettingsTab);
    QVERIFY(settings->findChild<VirtualControllerCard*>());
    QVERIFY(settings->findChild<XacCard*>());
  }

  // The hidden wheel editor is shown on request with the file loaded, also
  // when it is current.
  void openInWheelEditor() {
    MainWindow w;
    const QString path = dir_.filePath("x.json");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(R"({"wheels": [{"name": "W", "actions": [{"name": "A"}]}]})");
    }
    QSignalSpy changed(w.tabBar(), &QTabBar::currentChanged);
    w.openInWheelEditor(path);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::WheelsTab));
    QCOMPARE(w.wheelEditor()->model().path, path);
    // The keyboard focus is on the page, not on its hidden tab.
    QVERIFY(w.focusWidget() && w.wheelEditor()->isAncestorOf(w.focusWidget()));
    changed.clear();
    w.openInWheelEditor(path);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::WheelsTab));
    QCOMPARE(changed.count(), 2);  // away to Start and back
  }

  // Ctrl+Tab walks the visible tabs only, both ways, wrapping around. The
  // way back is Ctrl+Shift+Tab in whichever form the platform reports it.
  void keyboardTabSwitch_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("backtab with shift")
        << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("backtab (X11)") << int(Qt::Key_Backtab) << int(Qt::ControlModifier);
    QTest::newRow("tab with shift")
        << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::ShiftModifier);
  }
  void keyboardTabSwitch() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
      seen << w.tabBar()->currentIndex();
    }
    QCOMPARE(seen, (QList<int>{2, 4, 5, 0}));
    seen.clear();
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      seen << w.tabBar()->currentIndex();
    }
    QCOMPARE(seen, (QList<int>{5, 4, 2, 0}));
  }

  // The hidden tabs are out of the user's way: the arrow keys and the wheel
  // on the tab bar pass over them, and screen readers see them neither
  // showing nor focusable. The pages still come up on request.
  void hiddenTabsAreSkipped() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QTabBar* tabs = w.tabBar();
    tabs->setFocus(Qt::TabFocusReason);
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(tabs, Qt::Key_Right);
      seen << tabs->currentIndex();
    }
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(tabs, Qt::Key_Left);
      seen << tabs->currentIndex();
    }
    QCOMPARE(seen, (QList<int>{2, 4, 5, 5, 4, 2, 0, 0}));

    seen.clear();
    const QPointF at = tabs->tabRect(0).center();
    for (int notch : {-120, -120, -120, 120, 120, 120}) {
      QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(tabs, &wheel);
      seen << tabs->currentIndex();
    }
    QCOMPARE(seen, (QList<int>{2, 4, 5, 4, 2, 0}));

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs);
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::PageTabList);
    QCOMPARE(bar->text(QAccessible::Name), QString("Karty"));
    for (int i = 0; i < tabs->count(); ++i) {
      QAccessibleInterface* tab = bar->child(i);
      QVERIFY(tab);
      QCOMPARE(tab->role(), QAccessible::PageTab);
      QCOMPARE(tab->text(QAccessible::Name), tabs->tabText(i));
      QCOMPARE(bar->indexOfChild(tab), i);
      const bool shown = tabs->isTabVisible(i);
      QCOMPARE(!tab->state().invisible, shown);
      QCOMPARE(bool(tab->state().focusable), shown);
      QCOMPARE(tab->state().disabled, false);
      QCOMPARE(tab->rect().isEmpty(), !shown);
    }

    const QString file = dir_.filePath("skipped.json");
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(R"({"wheels": [{"name": "W", "actions": [{"name": "A"}]}]})");
    }
    w.openInWheelEditor(file);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::WheelsTab));
    QVERIFY(bar->child(MainWindow::WheelsTab)->state().selected);
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(tabs->currentIndex(), int(MainWindow::VoiceTab));
  }

  // The second start's message shows the hidden window; nothing else does,
  // and the message is never swallowed.
  void showMainFilter() {
    MainWindow w;
    int asked = 0;
    ShowMainFilter filter(&w, [&](const void* m) {
      ++asked;
      return m == &w;
    });
    int other = 0;
    qintptr result = 0;
    QVERIFY(!filter.nativeEventFilter("xcb_generic_event_t", &w, &result));
    QVERIFY(!filter.nativeEventFilter("windows_generic_MSG", &other, &result));
    QVERIFY(!w.isVisible());
    QCOMPARE(asked, 1);
    QVERIFY(!filter.nativeEventFilter("windows_generic_MSG", &w, &result));
    QVERIFY(w.isVisible());
  }

  // "Zakończ" ends the loop even while the window refuses to close, as it
  // does when it hides to the tray.
  void trayQuitEndsTheLoopDespiteTheWindow() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    RefuseClose refuse;
    w.installEventFilter(&refuse);
    QAction* quit = w.trayIcon()->contextMenu()->actions().constLast();
    QCOMPARE(quit->text(), QString("Zakończ"));
    QTimer::singleShot(0, quit, &QAction::trigger);
    // A loop that does not end is ended here with another code.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safety.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(w.isVisible());
  }

  void themeChooserAppliesAndStores() {
    ApplyTheme("fluent");
    ThemeChooser chooser;
    const auto buttons = chooser.buttons()->buttons();
    QCOMPARE(buttons.size(), 7);
    QVERIFY(chooser.buttons()->button(0)->isChecked());
    QSignalSpy changed(&chooser, &ThemeChooser::themeChanged);
    chooser.buttons()->button(4)->click();  // "Wysoki kontrast"
    QCOMPARE(chooser.buttons()->button(4)->text(), QString("Wysoki kontrast"));
    QCOMPARE(CurrentThemeKey(), QString("contrast"));
    QCOMPARE(ui().value("theme").toString(), QString("contrast"));
    QCOMPARE(changed.count(), 1);
    ApplyTheme("fluent");
  }

  // An unknown stored theme shows as fluent and stays stored as it was.
  void unknownThemeChecksFluent() {
    ui().setValue("theme", "dark");
    ApplyTheme(ui().value("theme").toString());
    ThemeChooser chooser;
    QVERIFY(chooser.buttons()->button(0)->isChecked());
    QCOMPARE(ui().value("theme").toString(), QString("dark"));
  }

  // Picking the language that is current already still stores it, writes
  // config.json and asks about the restart.
  void languageChooser() {
    write("{\"language\": \"pl\", \"segmentColor\": \"#102030\"}");
    ui().setValue("lang", "en");
    LanguageChooser chooser;
    QCOMPARE(chooser.combo()->currentText(), QString("English"));
    int asked = 0;
    bool answer = false;
    chooser.setRestartQuestion([&] {
      ++asked;
      return answer;
    });
    // The speech model is offered once config.json holds the language,
    // before the restart question.
    QStringList offered;
    chooser.setModelOffer([&](const QString& code) {
      offered << code + ":" +
                     QJsonDocument::fromJson(read()).object().value("language").toString() + ":" +
                     QString::number(asked);
    });
    QSignalSpy restart(&chooser, &LanguageChooser::restartRequested);
    emit chooser.combo()->activated(chooser.combo()->currentIndex());
    QCOMPARE(offered, QStringList{"en:en:0"});
    QCOMPARE(asked, 1);
    QCOMPARE(restart.count(), 0);
    const QJsonObject s = QJsonDocument::fromJson(read()).object();
    QCOMPARE(s.value("language").toString(), QString("en"));
    QCOMPARE(s.value("segmentColor").toString(), QString("#102030"));
    answer = true;
    const int german = chooser.combo()->findData("de");
    QVERIFY(german > 0);
    emit chooser.combo()->activated(german);
    QCOMPARE(restart.count(), 1);
    QCOMPARE(ui().value("lang").toString(), QString("de"));
  }

  // Only an explicit choice takes a language: Enter on the closed box or a
  // pick in the open list. Arrow keys on the closed box only move through
  // the entries (leaving it shows the language in use again), and the
  // mouse wheel leaves it alone.
  void languageChooserTakesOnlyAChoice() {
    write("{\"language\": \"pl\", \"gazeDwell\": 700}");
    const QByteArray before = read();
    ui().setValue("lang", "pl");
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* chooser = new LanguageChooser(&page);
    auto* next = new QLineEdit(&page);
    next->setAccessibleName("next");
    layout->addWidget(chooser);
    layout->addWidget(next);
    int asked = 0;
    chooser->setRestartQuestion([&] {
      ++asked;
      return false;
    });
    int offered = 0;
    chooser->setModelOffer([&](const QString&) { ++offered; });
    page.show();
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QComboBox* combo = chooser->combo();
    combo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    auto taken = [&] {
      return QJsonDocument::fromJson(read()).object().value("language").toString();
    };

    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QString("Deutsch"));
    const QPointF at = combo->rect().center();
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentText(), QString("Deutsch"));
    QCOMPARE(read(), before);
    QCOMPARE(ui().value("lang").toString(), QString("pl"));
    QCOMPARE(asked, 0);

    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(taken(), QString("de"));
    QCOMPARE(ui().value("lang").toString(), QString("de"));
    QCOMPARE(asked, 1);

    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QString("English"));
    QTest::keyClick(combo, Qt::Key_Tab);
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(combo->currentText(), QString("Deutsch"));
    QCOMPARE(taken(), QString("de"));
    QCOMPARE(asked, 1);

    combo->setFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_F4);
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QCOMPARE(taken(), QString("de"));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), QString::fromUtf8("Español"));
    QCOMPARE(taken(), QString("es"));
    QCOMPARE(asked, 2);
    QCOMPARE(offered, 2);
    QCOMPARE(QJsonDocument::fromJson(read()).object().value("gazeDwell").toInt(), 700);
  }

  // A change config.json refuses is told, and taken back: the box shows
  // the language in use, the preference stays, no restart is offered.
  void languageChangeRefused_data() {
    AddRefusalRows("{\"language\": \"pl\", \"gazeDwell\": 700}");
  }
  void languageChangeRefused() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const bool prepared = PrepareRefusal(kind, dir.path(), content);
    auto restore = qScopeGuard([&] { EndRefusal(dir.path()); });
    if (!prepared) QSKIP("this user writes read-only files and folders (superuser)");
    const QString config = ProgramFile("config.json");
    QFile file(config);
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    ui().setValue("lang", "pl");
    LanguageChooser chooser;
    int asked = 0;
    chooser.setRestartQuestion([&] {
      ++asked;
      return true;
    });
    int offered = 0;
    chooser.setModelOffer([&](const QString&) { ++offered; });
    chooser.show();
    QApplication::setActiveWindow(&chooser);
    QVERIFY(QTest::qWaitForWindowActive(&chooser));
    chooser.combo()->setFocus(Qt::TabFocusReason);
    MessageBoxes boxes;
    QTest::keyClick(chooser.combo(), Qt::Key_Down);
    QTest::keyClick(chooser.combo(), Qt::Key_Return);
    QCOMPARE(boxes.texts, QStringList{QString::fromUtf8("Nie można zapisać pliku ") +
                                      QDir::toNativeSeparators(config)});
    QCOMPARE(chooser.combo()->currentText(), QString("Polski"));
    QCOMPARE(ui().value("lang").toString(), QString("pl"));
    QCOMPARE(asked, 0);
    QCOMPARE(offered, 0);
    if (QFileInfo(config).isFile()) {
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), before);
    }
  }

  // The order of the chooser is the language table's, first entry Polish;
  // an unknown system language (lang unset) shows "Polski".
  void languageChooserFallback() {
    ui().remove("lang");
    LanguageChooser chooser;
    QCOMPARE(chooser.combo()->count(), 11);
    QCOMPARE(chooser.combo()->currentText(), QString("Polski"));
    QCOMPARE(chooser.combo()->itemData(0).toString(), QString("pl"));
    QCOMPARE(chooser.combo()->itemData(8).toString(), QString("zh_CN"));
  }
};

int main(int argc, char** argv) {
  // Preferences of the test's own, never the user's.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  // A system language without a translation: the choosers fall back to Polish.
  qputenv("LC_ALL", "pt_BR.UTF-8");
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName("Velmor");
  QCoreApplication::setApplicationName("Velmor");
  ShellTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
