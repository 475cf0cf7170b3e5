// The built translations: each language's file loads from the program's
// translations folder and turns the window's Polish texts into its own.

#include <QApplication>
#include <QTabBar>
#include <QTranslator>
#include <QtTest>

#include "gui/shell/languages.h"
#include "gui/shell/main_window.h"
#include "gui/wheels/wheel_file_model.h"

using namespace velmor::gui;

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyLanguageLoads() {
    const QString dir = QStringLiteral(VELMOR_PROGRAM_DIR "/translations");
    for (const Language& l : Languages()) {
      QTranslator t;
      const bool loaded = LoadTranslation(t, l.code, dir);
      // Polish is the program's own language and has no file.
      QCOMPARE(loaded, l.code != QLatin1String("pl"));
      if (!loaded) continue;
      const QString settings = t.translate("velmor::gui::MainWindow", "Ustawienia");
      QVERIFY2(!settings.isEmpty() && settings != QLatin1String("Ustawienia"), qPrintable(l.code));
    }
  }

  // Qt's own texts: from the given folder first (the Windows program's),
  // else from Qt's installed translations; Polish loads too. A language Qt
  // has no file for loads nothing.
  void qtTranslations_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("de") << "de" << QString("Abbrechen");
    QTest::newRow("pl") << "pl" << QString("Anuluj");
    QTest::newRow("fr") << "fr" << QString("Annuler");
  }
  void qtTranslations() {
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QTranslator fromProgram;
    if (!LoadQtTranslation(fromProgram, language,
                           QStringLiteral(VELMOR_PROGRAM_DIR "/translations")))
      QSKIP("neither the program nor this Qt has its translations (qt6-translations-l10n)");
    QCOMPARE(fromProgram.translate("QPlatformTheme", "Cancel"), cancel);
  }
  // The program folder carries Qt's texts for every interface language,
  // Polish included, where the program loads them first: the Windows
  // program has no Qt installation to fall back on.
  void programFolderCarriesQtTranslations() {
    const QString dir = QStringLiteral(VELMOR_PROGRAM_DIR "/translations");
    for (const Language& l : Languages()) {
      QTranslator t;
      QVERIFY2(t.load(QStringLiteral("qtbase_") + l.code, dir), qPrintable(l.code));
    }
  }
  void qtTranslationMissing() {
    QTranslator t;
    QVERIFY(!LoadQtTranslation(t, "xx", QStringLiteral(VELMOR_PROGRAM_DIR "/translations")));
  }

  // English end to end: the installed translator reaches the window and the
  // wheel model's messages.
  void englishWindow() {
    QTranslator t;
    QVERIFY(LoadTranslation(t, "en", QStringLiteral(VELMOR_PROGRAM_DIR "/translations")));
    QVERIFY(QCoreApplication::installTranslator(&t));
    {
      MainWindow w;
      QStringList titles;
      for (int i = 0; i < w.tabBar()->count(); ++i) titles << w.tabBar()->tabText(i);
      QCOMPARE(titles, (QStringList{"Start", "Selection wheels", "Voice commands", "Mapping",
                                    "Eye control", "Settings"}));
      WheelFileModel model;
      QString error;
      QVERIFY(!model.Load("/nonexistent/wheel.json", &error));
      QCOMPARE(error, QString("Cannot open the file /nonexistent/wheel.json"));
    }
    QCoreApplication::removeTranslator(&t);
  }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
