// The voice page and what goes with it: the phrase vocabulary check against
// the fake recogniser (the engine started on the fake platform), the merge
// of the shipped voice commands, the recogniser settings and the global
// command list.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/core/wheel_file.h"
#include "engine/host/overlay_api.h"
#include "engine/platform/fake/fake_platform.h"
#include "fake_recogniser_engine.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/service_address.h"
#include "gui/voice/phrase_vocabulary.h"
#include "gui/voice/settings_file.h"
#include "gui/voice/voice_defaults.h"
#include "gui/voice/voice_page.h"
#include "gui/wheels/field_dialog.h"
#include "gui/wheels/wheel_editor_page.h"
#include "gui/wheels/wheel_file_model.h"
#include "message_boxes.h"
#include "refused_settings.h"
#include "tests/support/fake_vosk/fake_vosk.h"

using namespace velmor::gui;
namespace fake = velmor::platform::fake;

namespace {

// Reads a whole file. An empty array stands both for a file that cannot be opened and for an empty
// file, so callers compare bytes rather than test for failure.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened for writing and every byte was written; WriteOnly truncates
// anything already there.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Parses the file as JSON and returns its top-level object. Missing, unreadable or non-object
// content all give an empty object, so lookups on it yield undefined values.
QJsonObject ReadObject(const QString& path) {
  return QJsonDocument::fromJson(ReadBytes(path)).object();
}

// Collects each action's "name" in order. An action without a name adds an empty string, which is
// how the nameless default appears as "" in the no-voice.json row.
QStringList Names(const QJsonArray& actions) {
  QStringList names;
  for (const QJsonValue& a : actions) names << a.toObject().value("name").toString();
  return names;
}

// Finds a child widget of type T by its accessible name, the same names the keyboard test
// requires. Returns the first match in findChildren order, or null when no widget has that name.
template <typename T>
T* Named(QWidget& page, const QString& name) {
  for (T* w : page.findChildren<T*>())
    if (w->accessibleName() == name) return w;
  return nullptr;
}

// Returns the first label whose text starts with the prefix, or null. It is used as a yes/no check
// that some label shows a value.
QLabel* LabelWith(QWidget& page, const QString& prefix) {
  for (QLabel* l : page.findChildren<QLabel*>())
    if (l->text().startsWith(prefix)) return l;
  return nullptr;
}

// Turns a step into short, comparable text. Hold and click carry key and count, release only the
// key. Every other kind becomes "other", so an unexpected kind still shows up in a failed
// comparison.
QString Action(const StepModel& s) {
  switch (s.kind) {
    case StepKind::Hold:
      return QStringLiteral("hold %1 %2").arg(s.key).arg(s.count);
    case StepKind::Click:
      return QStringLiteral("click %1 %2").arg(s.key).arg(s.count);
    case StepKind::Release:
      return QStringLiteral("release %1").arg(s.key);
    default:
      return QStringLiteral("other");
  }
}

}  // namespace

// QtTest runs each private slot in turn: initTestCase once, then init before every test. All tests
// share one temporary directory, which the program-directory restore below points back to.
class VoicePageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void splitsWords();
  void checksPhrasesAgainstTheRecogniser();
  void suggestsKnownWords();
  void fieldDialogWarns();
  void editorWarnsOnceShown();
  void shipsTheFirstRunCommands();
  void mergesDefaults_data();
  void mergesDefaults();
  void showsAndSavesTheSettings();
  void refusedSettingsAreTakenBack_data();
  void refusedSettingsAreTakenBack();
  void addsChangesAndRemovesCommands();
  void unreadableCommandsAreNeverWrittenOver();
  void pipesAreNeverOpened();
  void oddTextIsChecked();
  void offersTheSpeechModel();
  void reachableAndNamedForKeyboardAndScreenReaders();

 private:
  // Path of a named file inside the shared temporary directory.
  QString File(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  // Lives for the whole run and is removed with its files at the end.
  QTemporaryDir dir_;
};

// Starts the engine on the fake platform once for the whole run, with the shared directory and a
// list of three words; the checks below expect "zzz", "podskocz" and "kucnij" to be words the
// speech model does not know.
void VoicePageTest::initTestCase() {
  QVERIFY(dir_.isValid());
  QVERIFY(StartEngineWithFakeRecogniser(dir_.path(), {"zzz", "podskocz", "kucnij"}));
}

// Before each test, removes the settings and voice files and writes a minimal config with voice
// off and language "pl", so what one test saves never leaks into the next.
void VoicePageTest::init() {
  for (const char* name : {"config.json", "voice.json", "voice-default.json"})
    QFile::remove(File(name));
  QVERIFY(WriteBytes(File("config.json"), R"({"voiceEnabled": false, "language": "pl"})"));
}

void VoicePageTest::splitsWords() {
  // Words are lowercased and split at hyphens, commas, spaces and other punctuation, while digits
  // stay ("2x"). A string of punctuation alone gives no words.
  QCOMPARE(SplitPhraseWords("Pełny-Ekran,  2x!"), QStringList({"pełny", "ekran", "2x"}));
  QCOMPARE(SplitPhraseWords("!!!"), QStringList());
}

void VoicePageTest::checksPhrasesAgainstTheRecogniser() {
  // The first question finds no vocabulary: it is loaded once.
  ResetVocabularyLoadForTesting();
  // The bar splits words like any other punctuation. Unknown words come back lowercased and once
  // each, so "Podskocz" and "podskocz" count as one, and the doubled "zzz" also counts once.
  PhraseCheck check = CheckPhraseVocabulary("skok|Podskocz zzz zzz podskocz");
  QVERIFY(check.checked);
  QCOMPARE(check.unknown, QStringList({"podskocz", "zzz"}));
  // A phrase with no words still counts as checked, with nothing unknown.
  check = CheckPhraseVocabulary("!!!");
  QVERIFY(check.checked);
  QVERIFY(check.unknown.isEmpty());
  check = CheckPhraseVocabulary("pełny ekran");
  QVERIFY(check.checked);
  QVERIFY(check.unknown.isEmpty());
  // No warning, an empty string, when every word is known. Otherwise the warning quotes the
  // unknown word and goes on with suggestions; only its fixed start is compared, since the
  // suggestions depend on the vocabulary.
  QCOMPARE(VoicePhraseWarning("pełny ekran"), QString());
  const QString warning = VoicePhraseWarning("skok zzz");
  QVERIFY2(warning.startsWith("Model mowy nie zna: „zzz” — ta fraza nie zadziała. Spróbuj: "),
           qPrintable(warning));
}

void VoicePageTest::suggestsKnownWords() {
  // The synonyms first; then stems with endings, each known word once.
  QCOMPARE(SuggestWords("kucnij", 3), QStringList({"kucki", "przysiad", "kucnijać"}));
  QCOMPARE(SuggestWords("KUCNIJ", 1), QStringList({"kucki"}));
  // A four-letter word: the word and its first three letters are the only
  // stems.
  const QStringList many = SuggestWords("skok", 200);
  QVERIFY(many.contains("skoka"));
  QVERIFY(many.contains("sko"));
  QVERIFY(!many.contains("skać"));
  QVERIFY(!many.contains("skok"));
  // Unknown words are never suggested.
  QVERIFY(!SuggestWords("podskoczyć", 50).contains("podskocz"));
}

void VoicePageTest::fieldDialogWarns() {
  FieldModel field;
  field.voice = "skok";
  FieldDialog dialog(field, true);
  QLabel* warning = dialog.voiceWarning();
  // The dialog's phrase "skok" is known, so the warning starts hidden.
  QVERIFY(warning->isHidden());
  // The phrase edit is found by its current text rather than by name. Changing it shows the
  // warning at once.
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->text() == "skok") edit->setText("skok zzz");
  QVERIFY(!warning->isHidden());
  QVERIFY(warning->text().startsWith("Model mowy nie zna: „zzz”"));
}

void VoicePageTest::editorWarnsOnceShown() {
  // A profile's wheels load while the window is built, before anything is
  // shown: the phrase check, which may load the model's vocabulary, waits
  // for the editor to appear.
  QFile file(File("warned.json"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(R"({"wheels": [{"name": "A", "actions": [{"name": "Skok", "voice": "skok zzz"}]}]})");
  file.close();
  WheelEditorPage page;
  QVERIFY(page.Load(File("warned.json")));
  page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
  QCOMPARE(page.voiceEdit()->text(), QString("skok zzz"));
  // Loaded and selected but not yet shown: no warning, although "zzz" is unknown.
  QVERIFY(page.voiceWarning()->isHidden());
  // Showing the page runs the check that was held back for the current phrase.
  page.show();
  QVERIFY(!page.voiceWarning()->isHidden());
  QVERIFY(page.voiceWarning()->text().startsWith("Model mowy nie zna: „zzz”"));
  // Shown, the check follows every edit at once.
  page.voiceEdit()->setText("skok");
  QVERIFY(page.voiceWarning()->isHidden());
}

void VoicePageTest::shipsTheFirstRunCommands() {
  // The shipped defaults hold at least the commands a first run writes.
  const QJsonArray shipped =
      ReadObject(QStringLiteral(VELMOR_SOURCE_DIR "/resources/voice-default.json"))
          .value("actions")
          .toArray();
  // The text a first run writes when no voice file exists. It must hold at least one action, or
  // the loop below would pass without checking anything.
  const QJsonArray firstRun =
      QJsonDocument::fromJson(velmor::kDefaultVoiceFileText).object().value("actions").toArray();
  QVERIFY(!firstRun.isEmpty());
  // Compares whole objects: each first-run command must appear in the shipped file with identical
  // fields, not just the same name.
  for (const QJsonValue& command : firstRun) QVERIFY(shipped.contains(command));
}

void VoicePageTest::mergesDefaults_data() {
  QTest::addColumn<QByteArray>("defaults");
  QTest::addColumn<QByteArray>("voice");     // "-": no file
  QTest::addColumn<QByteArray>("settings");  // "-": no file
  QTest::addColumn<int>("added");
  QTest::addColumn<QStringList>("names");  // voice.json's after the merge
  QTest::addColumn<QStringList>("seen");   // "voiceDefaultsSeen" after it

  // Two named defaults and one without a name. A named default is added only when its name is
  // neither in voiceDefaultsSeen nor already in voice.json. The nameless one arrives only when the
  // whole file is copied.
  const QByteArray defaults = R"({"actions": [{"name": "skok", "voice": "skok"},
      {"name": "kucnij", "voice": "kucnij"}, {"voice": "bez nazwy"}]})";
  const QByteArray mine = R"({"actions": [{"name": "moja", "voice": "moja"}]})";
  // Both named defaults are appended after the user's own command. voiceDefaultsSeen is stored
  // sorted, which puts "kucnij" before "skok".
  QTest::newRow("new defaults") << defaults << mine << QByteArray("{}") << 2
                                << QStringList({"moja", "skok", "kucnij"})
                                << QStringList({"kucnij", "skok"});
  // "skok" is already recorded as seen, so once deleted it is not brought back. Only "kucnij" is
  // added, and both names end up recorded.
  QTest::newRow("deleted by the user")
      << defaults << mine << QByteArray(R"({"voiceDefaultsSeen": ["skok"]})") << 1
      << QStringList({"moja", "kucnij"}) << QStringList({"kucnij", "skok"});
  // A user command named "skok" with another phrase blocks the default of that name and stays as
  // it is, yet the name is still recorded as seen.
  QTest::newRow("the user's own of that name")
      << defaults << QByteArray(R"({"actions": [{"name": "skok", "voice": "hop"}]})")
      << QByteArray("{}") << 1 << QStringList({"skok", "kucnij"})
      << QStringList({"kucnij", "skok"});
  // Nothing new: the merge returns 0 and voice.json keeps only the user's command.
  QTest::newRow("all seen") << defaults << mine
                            << QByteArray(R"({"voiceDefaultsSeen": ["kucnij", "skok"]})") << 0
                            << QStringList({"moja"}) << QStringList({"kucnij", "skok"});
  // A UTF-8 byte-order mark at the start of either file is read past rather than making the JSON
  // unreadable.
  QTest::newRow("byte-order marks")
      << QByteArray("\xEF\xBB\xBF") + defaults << QByteArray("\xEF\xBB\xBF") + mine
      << QByteArray("{}") << 2 << QStringList({"moja", "skok", "kucnij"})
      << QStringList({"kucnij", "skok"});
  // With no voice.json, the defaults file becomes it whole, nameless entry included. An empty
  // "seen" here means the config bytes must stay unchanged.
  QTest::newRow("no voice.json: the whole file")
      << defaults << QByteArray("-") << QByteArray("{}") << 3 << QStringList({"skok", "kucnij", ""})
      << QStringList();
  // A voice.json that fails to parse gets nothing added, and both files stay byte for byte, so a
  // user's broken file is never replaced.
  QTest::newRow("unreadable voice.json") << defaults << QByteArray("{\"actions\": [")
                                         << QByteArray("{}") << 0 << QStringList() << QStringList();
  // Settings that fail to parse block the merge as well; both files stay as they were.
  QTest::newRow("unreadable settings")
      << defaults << mine << QByteArray("{nope") << 0 << QStringList({"moja"}) << QStringList();
  // Missing defaults add nothing and change nothing; an empty actions list below does the same.
  QTest::newRow("no defaults") << QByteArray("-") << mine << QByteArray("{}") << 0
                               << QStringList({"moja"}) << QStringList();
  QTest::newRow("empty defaults") << QByteArray(R"({"actions": []})") << mine << QByteArray("{}")
                                  << 0 << QStringList({"moja"}) << QStringList();
}

void VoicePageTest::mergesDefaults() {
  QFETCH(QByteArray, defaults);
  QFETCH(QByteArray, voice);
  QFETCH(QByteArray, settings);
  QFETCH(int, added);
  QFETCH(QStringList, names);
  QFETCH(QStringList, seen);
  // The config written by init is removed so that a "-" row really has no settings file.
  QFile::remove(File("config.json"));
  if (defaults != "-") QVERIFY(WriteBytes(File("voice-default.json"), defaults));
  if (voice != "-") QVERIFY(WriteBytes(File("voice.json"), voice));
  if (settings != "-") QVERIFY(WriteBytes(File("config.json"), settings));
  // These snapshots, taken after writing, are what the unchanged-file checks compare against; a
  // missing file reads as empty bytes.
  const QByteArray voiceBefore = ReadBytes(File("voice.json"));
  const QByteArray settingsBefore = ReadBytes(File("config.json"));
  QCOMPARE(MergeVoiceDefaults(), added);
  // An empty expected list means voice.json must be byte-identical, not merely hold no names.
  if (names.isEmpty())
    QCOMPARE(ReadBytes(File("voice.json")), voiceBefore);
  else
    QCOMPARE(Names(ReadObject(File("voice.json")).value("actions").toArray()), names);
  if (seen.isEmpty()) {
    QCOMPARE(ReadBytes(File("config.json")), settingsBefore);
  } else {
    QStringList stored;
    for (const QJsonValue& v : ReadObject(File("config.json")).value("voiceDefaultsSeen").toArray())
      stored << v.toString();
    QCOMPARE(stored, seen);
  }
  // A second start adds nothing.
  if (added > 0 && voice != "-") QCOMPARE(MergeVoiceDefaults(), 0);
}

void VoicePageTest::showsAndSavesTheSettings() {
  QVERIFY(WriteBytes(File("config.json"), R"({"voiceEnabled": false, "voiceToastPos": "bottom",
      "voiceConfidence": 37.8, "voiceConfShow": true, "language": "pl", "other": [1]})"));
  VoicePage page;
  auto* enabled = Named<QCheckBox>(page, "Komendy głosowe włączone");
  QVERIFY(!enabled->isChecked());
  // voiceGlobal is absent from the file, yet this box is checked and is saved as true later: it
  // defaults to on.
  QVERIFY(Named<QCheckBox>(page, "Frazy pól kół działają zawsze (nie tylko przy otwartym kole)")
              ->isChecked());
  auto* pos = Named<QComboBox>(page, "Położenie dymka");
  // "bottom" is the second entry of the position box.
  QCOMPARE(pos->currentIndex(), 1);
  auto* confidence = Named<QSlider>(page, "Minimalna pewność rozpoznania");
  // 37.8 shows as 37 on the slider and as "37%" in its label.
  QCOMPARE(confidence->value(), 37);
  QVERIFY(LabelWith(page, "37%"));

  // The slider: its label follows, the file waits for the release.
  confidence->setSliderDown(true);
  confidence->setValue(0);
  QVERIFY(LabelWith(page, "wyłączona"));
  // While the slider is held down, the file still holds the old 37.8.
  QCOMPARE(ReadObject(File("config.json")).value("voiceConfidence").toDouble(), 37.8);
  // Releasing writes 0, and the label shows "wyłączona" instead of a percentage.
  confidence->setSliderDown(false);
  QJsonObject saved = ReadObject(File("config.json"));
  QCOMPARE(saved.value("voiceConfidence").toInt(), 0);
  // All six keys together, the others kept.
  QCOMPARE(saved.value("voiceEnabled").toBool(), false);
  QCOMPARE(saved.value("voiceGlobal").toBool(), true);
  QCOMPARE(saved.value("voiceToast").toBool(), true);
  QCOMPARE(saved.value("voiceToastPos").toString(), "bottom");
  QCOMPARE(saved.value("voiceConfShow").toBool(), true);
  // A key the page does not own survives the rewrite.
  QCOMPARE(saved.value("other").toArray(), QJsonArray({1}));
  // Every other change is saved at once, not only on slider release.
  pos->setCurrentIndex(0);
  QCOMPARE(ReadObject(File("config.json")).value("voiceToastPos").toString(), "top");
  enabled->click();
  QCOMPARE(ReadObject(File("config.json")).value("voiceEnabled").toBool(), true);
  QTest::keyClick(confidence, Qt::Key_Right);
  // One right-arrow press moves the slider from 0 to 5.
  QCOMPARE(ReadObject(File("config.json")).value("voiceConfidence").toInt(), 5);
  // The status line: the engine's text and its phrase count.
  page.refreshStatus();
  // The label starts with the engine's own status text, followed by the phrase count.
  QVERIFY(LabelWith(page, QString::fromUtf16(OverlayVoiceStatus()) + " · fraz: "));
}

void VoicePageTest::refusedSettingsAreTakenBack_data() {
  // Rows from a shared helper, each giving a kind of refusal and the settings content to place
  // behind it.
  AddRefusalRows(R"({"voiceEnabled": true, "voiceConfidence": 40, "language": "pl"})");
}

void VoicePageTest::refusedSettingsAreTakenBack() {
  QFETCH(QString, kind);
  QFETCH(QByteArray, content);
  QTemporaryDir other;
  QFile::remove(File("config.json"));
  // Sets up a second directory where saving the settings is refused. The scope guard undoes this
  // and points the program directory back at the shared one, even if a check fails early.
  const bool prepared = PrepareRefusal(kind, other.path(), content);
  auto restore = qScopeGuard([&] {
    EndRefusal(other.path());
    SetProgramDirForTesting(dir_.path());
  });
  // On a system that writes there anyway, the refusal cannot be produced, so the test is skipped.
  if (!prepared) QSKIP("this system writes there all the same");
  const QByteArray before = ReadBytes(QDir(other.path()).filePath("config.json"));
  VoicePage page;
  // Collects the texts of message boxes raised while it exists: two are expected, one for each
  // refused change.
  MessageBoxes boxes;
  auto* enabled = Named<QCheckBox>(page, "Komendy głosowe włączone");
  const bool shown = enabled->isChecked();
  enabled->click();
  // A refused save puts the checkbox back to what it showed before.
  QCOMPARE(enabled->isChecked(), shown);
  auto* confidence = Named<QSlider>(page, "Minimalna pewność rozpoznania");
  const int value = confidence->value();
  QTest::keyClick(confidence, Qt::Key_Right);
  QCOMPARE(confidence->value(), value);
  QCOMPARE(boxes.texts.size(), 2);
  // The file in the refusing directory is unchanged.
  QCOMPARE(ReadBytes(QDir(other.path()).filePath("config.json")), before);
}

void VoicePageTest::addsChangesAndRemovesCommands() {
  // A voice.json in wheels form: one field without a phrase and one with a phrase and a held step.
  QVERIFY(WriteBytes(File("voice.json"), R"({"wheels": [{"name": "A", "actions": [
      {"name": "bez frazy", "key": "a"},
      {"name": "Okno", "voice": "przełącz okno", "steps": [{"key": "alt", "action": "hold"}]}]}]})"));
  VoicePage page;
  auto* list = page.findChild<QListWidget*>();
  // Only the field with a phrase is listed: the phrase in quotes, an arrow, then its first step's
  // display text.
  QCOMPARE(list->count(), 1);
  QCOMPARE(list->item(0)->text(),
           QStringLiteral("„przełącz okno”  →  ") + StepDisplayText(page.commands()[0].steps[0]));

  auto* phrase = Named<QLineEdit>(page, "Fraza komendy");
  auto* key = Named<QComboBox>(page, "Klawisz komendy");
  // The surrounding spaces are trimmed, so both name and phrase are stored as "pełny ekran".
  phrase->setText("  pełny ekran ");
  Named<QCheckBox>(page, "Ctrl")->setChecked(true);
  Named<QCheckBox>(page, "Shift")->setChecked(true);
  key->setCurrentText("f");
  Named<QPushButton>(page, "Dodaj / zmień komendę")->click();
  // Reloads the file from disk to see what the add wrote.
  WheelFileModel saved;
  QString error;
  QVERIFY(saved.Load(File("voice.json"), &error));
  // Written back in the actions form, not the wheels form, as a single wheel.
  QVERIFY(!saved.wheelsForm);
  QCOMPARE(saved.wheels.size(), 1);
  // The field without a phrase and the wheel's structure are not kept.
  QCOMPARE(saved.wheels[0].fields.size(), 2);
  const FieldModel& added = saved.wheels[0].fields[1];
  QCOMPARE(added.name, "pełny ekran");
  QCOMPARE(added.voice, "pełny ekran");
  // A new command gets a delay of 30.
  QCOMPARE(added.delay, 30);
  QStringList steps;
  for (const StepModel& s : added.steps) steps << Action(s);
  // Ctrl is held first, then Shift, the key is clicked once, and the modifiers are released in
  // reverse order, so the keys nest.
  QCOMPARE(steps, QStringList({"hold ctrl 0", "hold shift 0", "click f 1", "release shift",
                               "release ctrl"}));
  QCOMPARE(list->count(), 2);

  // The same phrase in other letters replaces it, in place.
  phrase->setText("Pełny Ekran");
  Named<QCheckBox>(page, "Ctrl")->setChecked(false);
  Named<QCheckBox>(page, "Shift")->setChecked(false);
  key->setCurrentText("f11");
  Named<QPushButton>(page, "Dodaj / zmień komendę")->click();
  // Still two commands: the phrase matches without regard to case, and the second is overwritten
  // with the new spelling and a single step, since no modifier is ticked.
  QCOMPARE(page.commands().size(), 2);
  QCOMPARE(page.commands()[1].voice, "Pełny Ekran");
  QCOMPARE(page.commands()[1].steps.size(), 1);
  // Nothing without a key.
  phrase->setText("nowa");
  // A key of only a space counts as no key, so nothing is added.
  key->setCurrentText(" ");
  Named<QPushButton>(page, "Dodaj / zmień komendę")->click();
  QCOMPARE(page.commands().size(), 2);

  // A row puts its phrase into the field; "Usuń komendę" removes it.
  list->setCurrentRow(0);
  QCOMPARE(phrase->text(), "przełącz okno");
  Named<QPushButton>(page, "Usuń komendę")->click();
  // The removal is already on disk when the file is reloaded.
  QVERIFY(saved.Load(File("voice.json"), &error));
  QCOMPARE(saved.wheels[0].fields.size(), 1);
  QCOMPARE(saved.wheels[0].fields[0].voice, "Pełny Ekran");
}

void VoicePageTest::unreadableCommandsAreNeverWrittenOver() {
  // A JSON text cut off before its closing brackets.
  const QByteArray broken = R"({"actions": [{"name": "Okno", "voice": "okno")";
  QVERIFY(WriteBytes(File("voice.json"), broken));
  VoicePage page;
  // Nothing can be listed from the broken file.
  QCOMPARE(page.findChild<QListWidget*>()->count(), 0);
  MessageBoxes boxes;
  Named<QLineEdit>(page, "Fraza komendy")->setText("skok");
  Named<QComboBox>(page, "Klawisz komendy")->setCurrentText("space");
  Named<QPushButton>(page, "Dodaj / zmień komendę")->click();
  // Adding raises exactly one message naming voice.json, and the broken bytes stay in place.
  QCOMPARE(boxes.texts.size(), 1);
  QVERIFY(boxes.texts[0].contains("voice.json"));
  QCOMPARE(ReadBytes(File("voice.json")), broken);
}

void VoicePageTest::pipesAreNeverOpened() {
#ifdef _WIN32
  QSKIP("named pipes are no files on Windows");
#else
  // Opening a pipe for reading waits for a writer: every reader of these
  // files must pass it by.
  const QByteArray config = ReadBytes(File("config.json"));
  QFile::remove(File("config.json"));
  for (const char* name : {"config.json", "voice.json", "voice-default.json", "services.json"})
    QCOMPARE(mkfifo(File(name).toLocal8Bit().constData(), 0600), 0);
  auto restore = qScopeGuard([&] {
    for (const char* name : {"config.json", "voice.json", "voice-default.json", "services.json"})
      QFile::remove(File(name));
    WriteBytes(File("config.json"), config);
  });
  // Each reader gives its empty or failing result instead of blocking on a pipe.
  QVERIFY(!ReadSettingsForChange());
  QCOMPARE(MergeVoiceDefaults(), 0);
  QVERIFY(ServiceAddress("fileServer").isEmpty());
  VoicePage page;
  QCOMPARE(page.commands().size(), 0);
  MessageBoxes boxes;
  // The settings are refused, not written over the pipe.
  Named<QCheckBox>(page, "Komendy głosowe włączone")->click();
  QCOMPARE(boxes.texts.size(), 1);
  // config.json must still not be a regular file: the refused save did not replace the pipe with
  // one.
  QVERIFY(QFileInfo(File("config.json")).isSymLink() || !QFileInfo(File("config.json")).isFile());
#endif
}

void VoicePageTest::oddTextIsChecked() {
  // A lone surrogate, a control character and a very long phrase: checked
  // word by word without harm.
  const QString lone = QString(QChar(0xD800)) + "skok" + QChar(0x0001) + "zzz";
  const PhraseCheck check = CheckPhraseVocabulary(lone);
  QVERIFY(check.checked);
  QVERIFY(check.unknown.contains("zzz"));
  // 5000 copies of a known word: nothing is unknown, and the check has to finish.
  const QString longPhrase = QStringLiteral("skok ").repeated(5000);
  QVERIFY(CheckPhraseVocabulary(longPhrase).unknown.isEmpty());
  // A lone low surrogate on its own gives no words.
  QCOMPARE(SplitPhraseWords(QString(QChar(0xDC00))), QStringList());
}

void VoicePageTest::offersTheSpeechModel() {
  VoicePage page;
  // The button text includes the size that the first callback returns.
  const QString text = "Pobierz model mowy dla języka interfejsu (83 MB)";
  // There is no button until a speech model source is set.
  QVERIFY(!Named<QPushButton>(page, text));
  bool installed = false;
  int downloads = 0;
  // Three callbacks: the size for a language, whether the model is installed, and the download.
  // The download marks the model installed, so the page can hide the button afterwards.
  page.setSpeechModel({[](const QString&) { return 83; },
                       [&installed](const QString&) { return installed; },
                       [&](const QString&, QWidget*) {
                         ++downloads;
                         installed = true;
                         return true;
                       }});
  auto* button = Named<QPushButton>(page, text);
  QVERIFY(button);
  QVERIFY(!button->isHidden());
  button->click();
  QCOMPARE(downloads, 1);
  // Hidden after a successful download, since the model now reports as installed.
  QVERIFY(button->isHidden());
  // A language with nothing to offer shows no button.
  page.setSpeechModel({[](const QString&) { return 0; }, [](const QString&) { return false; },
                       [](const QString&, QWidget*) { return false; }});
  QVERIFY(button->isHidden());
}

void VoicePageTest::reachableAndNamedForKeyboardAndScreenReaders() {
  VoicePage page;
  page.show();
  page.activateWindow();
  // Tab moves focus only within the active window.
  QVERIFY(QTest::qWaitForWindowActive(&page));
  Named<QCheckBox>(page, "Komendy głosowe włączone")->setFocus();
  QSet<QWidget*> seen;
  QStringList names;
  // Tabs through at most 40 widgets and stops when focus comes back to one already seen; every
  // widget reached must have an accessible name.
  for (int i = 0; i < 40; ++i) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    if (seen.contains(w)) break;
    seen.insert(w);
    QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    names << w->accessibleName();
    QTest::keyClick(w, Qt::Key_Tab);
  }
  // Each listed control must be reachable by Tab, starting from the enable checkbox.
  for (const char* name : {"Położenie dymka", "Minimalna pewność rozpoznania",
                           "Globalne komendy głosowe", "Fraza komendy", "Ctrl", "Shift", "Alt",
                           "Klawisz komendy", "Dodaj / zmień komendę", "Usuń komendę"})
    QVERIFY2(names.contains(QString::fromUtf8(name)),
             qPrintable(QString::fromUtf8(name) + " not reached: " + names.join(" | ")));
}

// QTEST_MAIN provides a main that creates the QApplication the widgets need. The moc include
// builds the meta-object for this file's slots.
QTEST_MAIN(VoicePageTest)
#include "voice_page_test.moc"
