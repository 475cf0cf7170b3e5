// The GUI's wheel-file model: reading every accepted form, the display
// texts, the normalised output, a refused save, and agreement with the
// engine's own reader on the same files.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/core/wheel_file.h"
#include "gui/wheels/wheel_file_model.h"

using velmor::gui::FieldModel;
using velmor::gui::StepDisplayText;
using velmor::gui::StepKind;
using velmor::gui::StepKindLabel;
using velmor::gui::StepModel;
using velmor::gui::WheelFileModel;

// Registering StepKind as a metatype lets QTest::addColumn<StepKind> and QFETCH store it in the
// data tables of displayTexts_data and stepJson_data; without it those columns cannot be declared.
Q_DECLARE_METATYPE(StepKind)

// Declared before the fixtures: moc does not follow raw string literals.
class WheelFileModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Each slot ending in _data fills a table of rows, and QtTest then runs the slot of the same
  // name without the suffix once per row, reading the columns back with QFETCH.
  void loads_data();
  void loads();
  void refusesToLoad_data();
  void refusesToLoad();
  void displayTexts_data();
  void displayTexts();
  void kindLabelsFollowTheKindNumbers();
  void stepJson_data();
  void stepJson();
  void savedText_data();
  void savedText();
  void saveFailureLeavesFileAndModel_data();
  void saveFailureLeavesFileAndModel();
  // Has no data table: it runs one fixture through both the GUI model and the engine reader, then
  // through the model's save and the engine again.
  void engineReadsTheSameSteps();
};

namespace {

// Builds the QString from a UTF-16 literal, so expected texts with Polish letters, × and → are
// compared code unit for code unit.
QString U(const char16_t* s) {
  return QString::fromUtf16(s);
}

// One line per wheel ("name:" then its fields), each field as
// "name d<delay> c<colour or -> [step display texts]".
QString Dump(const WheelFileModel& m) {
  QStringList wheels;
  for (const auto& w : m.wheels) {
    QStringList fields;
    for (const FieldModel& f : w.fields) {
      QStringList steps;
      // Step texts come from StepDisplayText, so every loads() row also depends on the display
      // rules that displayTexts checks on their own.
      for (const StepModel& s : f.steps) steps << StepDisplayText(s);
      // Invalid and absent colours both print "-", so a rejected colour string and no colour at
      // all give the same dump.
      fields << QStringLiteral("%1 d%2 c%3 [%4]")
                    .arg(f.name)
                    .arg(f.delay)
                    .arg(f.colour.isValid() ? f.colour.name().toUpper() : QStringLiteral("-"))
                    .arg(steps.join(QLatin1String(" | ")));
    }
    // The colon is written even for an empty name, so an unnamed wheel starts with ":" and a wheel
    // without fields is just its name and a colon.
    wheels << w.name + QLatin1Char(':') + fields.join(QLatin1String(" ; "));
  }
  return wheels.join(QLatin1Char('\n'));
}

// Returns true only if the file opened and every byte was written; WriteOnly truncates an existing
// file, so a fixture never keeps older content.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, which never equals any of the non-empty
// expected saved texts.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What both readers agree a step is: the kind's number (the engine numbers
// kinds 0..11 the same way) and only the members that kind uses.
using Comparable = std::tuple<int, QString, int, QString>;

// Members that a kind does not use are blanked, so values left over on either side cannot cause a
// mismatch. For example, Normalised(11, "k", 250, "arg") gives {11, "", 250, ""}: wait keeps only
// its count.
Comparable Normalised(int kind, const QString& key, int count, const QString& argument) {
  // Kinds 5 and 6 are in none of the three sets, so they compare by kind number alone.
  const bool usesKey = kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 9;
  const bool usesCount = kind == 0 || kind == 1 || kind == 11;
  const bool usesArgument = kind == 3 || kind == 7 || kind == 8 || kind == 9 || kind == 10;
  return {kind, usesKey ? key : QString(), usesCount ? count : 0,
          usesArgument ? argument : QString()};
}

// Wheel name, field name, delay, colour and steps of every field.
using FieldSummary = std::tuple<QString, QString, int, QString, QList<Comparable>>;

// Flattens the model into one summary per field, in wheel order and then field order, in the same
// shape FromEngine builds, so the two lists can be compared with a single QCOMPARE.
QList<FieldSummary> FromModel(const WheelFileModel& m) {
  QList<FieldSummary> out;
  for (const auto& w : m.wheels)
    for (const FieldModel& f : w.fields) {
      QList<Comparable> steps;
      for (const StepModel& s : f.steps) {
        // Remap is the GUI's own kind (rule sequences); the engine's wheel
        // reader has no such step and drops it.
        if (s.kind == StepKind::Remap) continue;
        // The enum's integer value is used as the kind number, so StepKind's order must match the
        // engine's numbering for the comparison to hold.
        steps << Normalised(static_cast<int>(s.kind), s.key, s.count, s.argument);
      }
      // An invalid colour becomes an empty string, the same thing FromEngine gives when a field
      // has no colour, so absent colours compare equal.
      out << FieldSummary{w.name, f.name, f.delay,
                          f.colour.isValid() ? f.colour.name().toUpper() : QString(), steps};
    }
  return out;
}

// The engine's UTF-16 strings are converted directly. Its numeric value goes into the count slot
// and its text into the argument slot, mirroring how FromModel fills them.
QList<FieldSummary> FromEngine(const velmor::WheelList& list) {
  QList<FieldSummary> out;
  for (const auto& w : list)
    for (const auto& f : w.fields) {
      QList<Comparable> steps;
      for (const auto& s : f.steps)
        steps << Normalised(static_cast<int>(s.kind), QString::fromStdU16String(s.key.name),
                            s.value, QString::fromStdU16String(s.text));
      // The colour is rebuilt from its r, g and b channels through QColor, so it reaches the same
      // upper-case "#RRGGBB" form that FromModel produces.
      const QString colour =
          f.hasColor ? QColor(f.color.r, f.color.g, f.color.b).name().toUpper() : QString();
      out << FieldSummary{QString::fromStdU16String(w.name), QString::fromStdU16String(f.name),
                          f.delay, colour, steps};
    }
  return out;
}

// Every step kind, Polish and English action words, the older key form.
const char kEveryKind[] = R"({
  "wheels": [
    { "name": "Pierwsze", "actions": [
      { "name": "Wszystko", "delay": 50, "color": "#112233", "steps": [
        { "key": "a", "action": "click", "value": 3 },
        { "key": "shift", "action": "hold", "value": 500 },
        { "key": "shift", "action": "release" },
        { "open": "https://example.org/" },
        { "key": "ctrl", "action": "toggle" },
        { "action": "readsel" },
        { "action": "releaseall" },
        { "call": "+48123456789" },
        { "wheel": "Drugie" },
        { "map": "lmb", "to": "f5" },
        { "profile": "gra" },
        { "wait": 250 },
        { "remap": "space" },
        { "key": "alt", "action": "przytrzymaj" },
        { "key": "alt", "action": "puść" },
        { "key": "tab" }
      ] }
    ] },
    { "name": "Drugie", "actions": [
      { "name": "Stare", "keys": ["1", "f2"] },
      { "name": "Pusty", "steps": [] }
    ] }
  ]
})";

}  // namespace

// Each row gives the raw JSON, whether the model should report the wheels form, and the expected
// Dump text. A top-level "actions" file becomes one unnamed wheel, which is why those dumps start
// with ":".
void WheelFileModelTest::loads_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<bool>("wheelsForm");
  QTest::addColumn<QString>("dump");

  // An empty wheels list still yields one wheel, named "Koło 1", with no fields.
  QTest::newRow("empty wheels list gives Koło 1")
      << QByteArray(R"({"wheels": []})") << true << U(u"Koło 1:");
  // A missing delay becomes 30, and a lone "key" string becomes a click with count 1, shown
  // without ×.
  QTest::newRow("actions form, key f5")
      << QByteArray(R"({"actions": [{"name": "A", "key": "f5"}]})") << false
      << U(u":A d30 c- [klik:  f5]");
  // In a keys array the empty string, the boolean and the non-integer 1.5 are dropped; only the
  // text and the integer 65 become clicks.
  QTest::newRow("keys array: empty text dropped, number in decimal")
      << QByteArray(R"({"actions": [{"keys": ["ctrl+c", "", 65, true, 1.5]}]})") << false
      << U(u": d30 c- [klik:  ctrl+c | klik:  65]");
  // "keys" may be a single number and "key" may be an array. The second field has an empty name,
  // hence the double space after " ; ".
  QTest::newRow("single key number, key array")
      << QByteArray(R"({"actions": [{"keys": 5}, {"key": ["q", "w"]}]})") << false
      << U(u": d30 c- [klik:  5] ;  d30 c- [klik:  q | klik:  w]");
  QTest::newRow("steps win over keys")
      << QByteArray(R"({"actions": [{"steps": [{"key": "x"}], "keys": ["y"]}]})") << false
      << U(u": d30 c- [klik:  x]");
  // A "steps" member that is not an array is ignored rather than refused, and "keys" is read
  // instead.
  QTest::newRow("steps not an array falls back to keys")
      << QByteArray(R"({"actions": [{"steps": 3, "keys": ["y"]}]})") << false
      << U(u": d30 c- [klik:  y]");
  // A click value of 250 is cut to 100. A value of 0, a non-number or a non-integer gives a count
  // of 1. A wait of 99999 is cut to 60000, and negative or non-number waits become 0.
  QTest::newRow("click counts clamped, wait clamped")
      << QByteArray(R"({"actions": [{"steps": [
           {"key": "x", "action": "click", "value": 250}, {"key": "x", "value": 0},
           {"key": "x", "value": "many"}, {"key": "x", "value": 2.5},
           {"wait": 99999}, {"wait": -5}, {"wait": "soon"}]}]})")
      << false
      << U(u": d30 c- [klik ×100:  x | klik:  x | klik:  x | klik:  x | czekaj:  60000 ms | "
           u"czekaj:  0 ms | czekaj:  0 ms]");
  // A hold without a value is shown as held without release, and 90000 ms is kept even though
  // waits are capped at 60000.
  QTest::newRow("hold without value keeps the key held, hold not clamped")
      << QByteArray(R"({"actions": [{"steps": [{"key": "alt", "action": "hold"},
           {"key": "alt", "action": "przytrzymaj", "value": 90000}]}]})")
      << false << U(u": d30 c- [przytrzymaj (bez puszczania):  alt | przytrzymaj 90000 ms:  alt]");
  // The winner follows the reader's own check order, not the order written: open beats call, map
  // beats wait, remap beats key and wheel beats profile.
  QTest::newRow("first deciding member wins")
      << QByteArray(R"({"actions": [{"steps": [{"call": "1", "open": "notepad"},
           {"wait": 5, "map": "lmb", "to": "f5"}, {"remap": "x", "key": "y"},
           {"profile": "p", "wheel": "w"}]}]})")
      << false
      << U(u": d30 c- [otwórz:  notepad | reguła:  Lewy przycisk → f5 | mapowanie →  x | "
           u"zmień koło:  w]");
  // Only the listed words count, with and without Polish letters. "Hold" in capitals and the
  // unknown "tap" fall back to a click, and a numeric key and action still give a click on "7".
  QTest::newRow("action words exact and case-sensitive")
      << QByteArray(R"({"actions": [{"steps": [
           {"key": "a", "action": "pusc"}, {"key": "a", "action": "przełącz"},
           {"action": "przeczytaj"}, {"action": "puść wszystko"}, {"action": "puscwszystko"},
           {"key": "a", "action": "Hold"}, {"key": "a", "action": "tap"}, {"key": 7, "action": 1}]}]})")
      << false
      << U(u": d30 c- [puść:  a | przełącz:  a | przeczytaj zaznaczenie | puść wszystko | "
           u"puść wszystko | klik:  a | klik:  a | klik:  7]");
  // A missing, non-number or fractional delay becomes 30, while negative and zero delays are kept
  // as written.
  QTest::newRow("delay: missing, negative kept, not a number")
      << QByteArray(R"({"actions": [{"name": "m"}, {"name": "n", "delay": -10},
           {"name": "s", "delay": "x"}, {"name": "f", "delay": 1.5}, {"name": "z", "delay": 0}]})")
      << false << U(u":m d30 c- [] ; n d-10 c- [] ; s d30 c- [] ; f d30 c- [] ; z d0 c- []");
  // Colours are normalised to upper-case six-digit hex: a named colour and a three-digit form are
  // expanded, and nonsense, empty or numeric values give no colour.
  QTest::newRow("colours")
      << QByteArray(R"({"actions": [{"name": "a", "color": "#00ff00"},
           {"name": "b", "color": "green"}, {"name": "c", "color": "#f00"},
           {"name": "d", "color": "nonsense"}, {"name": "e", "color": ""},
           {"name": "f", "color": 255}]})")
      << false
      << U(u":a d30 c#00FF00 [] ; b d30 c#008000 [] ; c d30 c#FF0000 [] ; d d30 c- [] ; "
           u"e d30 c- [] ; f d30 c- []");
  // A non-object wheel and a non-string wheel name both give an empty name, and the file still
  // counts as the wheels form.
  QTest::newRow("wheel elements that are not objects are empty wheels")
      << QByteArray(R"({"wheels": ["x", {"name": "B", "actions": [{"name": "b"}]}, {"name": 3}]})")
      << true << U(u":\nB:b d30 c- []\n:");
  // A non-object field becomes an empty field with the default delay rather than being skipped, so
  // field positions are kept.
  QTest::newRow("field that is not an object")
      << QByteArray(R"({"actions": [7, "text", {"name": "ok"}]})") << false
      << U(u": d30 c- [] ;  d30 c- [] ; ok d30 c- []");
  // "wheels" that is not an array does not decide the form; "actions" is read, and wheelsForm
  // stays false.
  QTest::newRow("wheels not an array: actions used")
      << QByteArray(R"({"wheels": {}, "actions": [{"name": "a"}]})") << false << U(u":a d30 c- []");
  // A leading UTF-8 byte-order mark is skipped before parsing, and empty actions give one unnamed
  // wheel with no fields.
  QTest::newRow("byte-order mark")
      << QByteArray("\xEF\xBB\xBF{\"actions\": []}") << false << U(u":");
}

// QTemporaryDir deletes the file and its folder when it goes out of scope, so each row starts from
// a fresh path.
void WheelFileModelTest::loads() {
  QFETCH(QByteArray, json);
  QFETCH(bool, wheelsForm);
  QFETCH(QString, dump);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("w.json"));
  QVERIFY(WriteFile(path, json));
  WheelFileModel m;
  QString error;
  QVERIFY2(m.Load(path, &error), qPrintable(error));
  QCOMPARE(m.path, path);
  QCOMPARE(m.wheelsForm, wheelsForm);
  QCOMPARE(Dump(m), dump);
}

// Besides real JSON, the json column holds the markers "<huge>", "<folder>" and "<fifo>", which
// refusesToLoad turns into special objects at the path.
void WheelFileModelTest::refusesToLoad_data() {
  QTest::addColumn<QByteArray>("json");  // empty: no file at all
  QTest::addColumn<QString>("errorStart");

  QTest::newRow("missing file") << QByteArray() << U(u"Nie można otworzyć pliku ");
  QTest::newRow("malformed") << QByteArray(R"({"actions": [)") << U(u"Błąd JSON: ");
  // A top-level array parses but is not an object, and it is expected to be reported with the same
  // JSON error prefix.
  QTest::newRow("top-level array") << QByteArray(R"([{"name": "a"}])") << U(u"Błąd JSON: ");
  QTest::newRow("neither form") << QByteArray(R"({"fields": []})")
                                << U(u"Plik nie zawiera \"wheels\" ani \"actions\"");
  // An "actions" member that is not an array is treated as if neither form were present.
  QTest::newRow("actions not an array")
      << QByteArray(R"({"actions": {}})") << U(u"Plik nie zawiera \"wheels\" ani \"actions\"");
  // What the engine would not read either is not opened: a valid wheel file
  // one byte over the cap, a folder and a pipe (which would block the GUI).
  QTest::newRow("over the size cap") << QByteArray("<huge>") << U(u"Nie można otworzyć pliku ");
  // A folder at the file's path must be refused with the open-failure message, not a JSON error.
  QTest::newRow("folder") << QByteArray("<folder>") << U(u"Nie można otworzyć pliku ");
#ifndef _WIN32
  QTest::newRow("pipe") << QByteArray("<fifo>") << U(u"Nie można otworzyć pliku ");
#endif
}

// The path is preset to "before" so the test can show that a failed load leaves the model's
// earlier path untouched.
void WheelFileModelTest::refusesToLoad() {
  QFETCH(QByteArray, json);
  QFETCH(QString, errorStart);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("w.json"));
  // The padding is trailing spaces, which are valid JSON whitespace, so the file is exactly one
  // byte over kMaxWheelFileBytes and its size is the only reason to refuse it.
  if (json == "<huge>") {
    QByteArray big(R"({"actions": [{"name": "A", "key": "f5"}]})");
    big.append(QByteArray(velmor::gui::kMaxWheelFileBytes + 1 - big.size(), ' '));
    QVERIFY(WriteFile(path, big));
  } else if (json == "<folder>") {
    // Creating a directory named w.json puts something at the path that exists but is not a
    // regular file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("w.json")));
#ifndef _WIN32
  } else if (json == "<fifo>") {
    // mkfifo makes a named pipe readable and writable by the owner. Opening it for reading would
    // wait for a writer, so this row expects a refusal and not a hang.
    QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
  } else if (!json.isEmpty()) {
    // The empty row writes nothing, so the path does not exist at all.
    QVERIFY(WriteFile(path, json));
  }
  WheelFileModel m;
  m.path = QStringLiteral("before");
  QString error;
  QVERIFY(!m.Load(path, &error));
  QVERIFY2(error.startsWith(errorStart), qPrintable(error));
  // For the missing-file and special-object rows the message must be exactly the prefix plus the
  // path; JSON rows are checked only by prefix because the parser's detail follows it.
  if (json.isEmpty() || json.startsWith('<')) QCOMPARE(error, errorStart + path);
  // The caller discards the model, but nothing half-read is left in it.
  QCOMPARE(m.path, QStringLiteral("before"));
  // Wheels stay empty, so a failed load adds nothing to the model.
  QVERIFY(m.wheels.isEmpty());
}

// Key and argument are filled even for kinds that ignore them, such as read selection, to show
// that unused members never reach the text.
void WheelFileModelTest::displayTexts_data() {
  QTest::addColumn<StepKind>("kind");
  QTest::addColumn<QString>("key");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("argument");
  QTest::addColumn<QString>("text");

  const QString none;
  QTest::newRow("click once") << StepKind::Click << "f5" << 1 << none << U(u"klik:  f5");
  // A count of 0 is shown like a count of 1, without the × multiplier.
  QTest::newRow("click 0") << StepKind::Click << "f5" << 0 << none << U(u"klik:  f5");
  QTest::newRow("click 2") << StepKind::Click << "f5" << 2 << none << U(u"klik ×2:  f5");
  QTest::newRow("hold 0") << StepKind::Hold << "alt" << 0 << none
                          << U(u"przytrzymaj (bez puszczania):  alt");
  // Any hold count of zero or less means the key is held without release.
  QTest::newRow("hold -1") << StepKind::Hold << "alt" << -1 << none
                           << U(u"przytrzymaj (bez puszczania):  alt");
  QTest::newRow("hold 500") << StepKind::Hold << "alt" << 500 << none
                            << U(u"przytrzymaj 500 ms:  alt");
  QTest::newRow("release") << StepKind::Release << "alt" << 1 << none << U(u"puść:  alt");
  QTest::newRow("open") << StepKind::Open << none << 1 << "notepad.exe"
                        << U(u"otwórz:  notepad.exe");
  QTest::newRow("toggle") << StepKind::Toggle << "shift" << 1 << none << U(u"przełącz:  shift");
  QTest::newRow("read selection") << StepKind::ReadSelection << "x" << 1 << "y"
                                  << U(u"przeczytaj zaznaczenie");
  QTest::newRow("release all") << StepKind::ReleaseAll << none << 1 << none << U(u"puść wszystko");
  QTest::newRow("call") << StepKind::Call << none << 1 << "+48 600" << U(u"zadzwoń:  +48 600");
  QTest::newRow("wheel") << StepKind::SwitchWheel << none << 1 << "Gry" << U(u"zmień koło:  Gry");
  QTest::newRow("map mouse") << StepKind::MapRule << "f5" << 1 << "lmb"
                             << U(u"reguła:  Lewy przycisk → f5");
  // An empty target key is shown as a removal marker in place of a key.
  QTest::newRow("map removes") << StepKind::MapRule << none << 1 << "mb4"
                               << U(u"reguła:  Przycisk boczny 4 → (usuń)");
  // The argument is trimmed and its "pad:" prefix is matched case-insensitively before the pad
  // button name is looked up.
  QTest::newRow("map pad") << StepKind::MapRule << "space" << 1 << " PAD:Back "
                           << U(u"reguła:  View → space");
  // An unknown pad button falls back to its name in upper case, with the prefix removed.
  QTest::newRow("map unknown pad")
      << StepKind::MapRule << "x" << 1 << "pad:guide" << U(u"reguła:  GUIDE → x");
  QTest::newRow("map numbered button, not xac")
      << StepKind::MapRule << "x" << 1 << "btn3" << U(u"reguła:  Przycisk 3 → x");
  QTest::newRow("map stick") << StepKind::MapRule << "x" << 1 << "lsu"
                             << U(u"reguła:  Lewa gałka góra → x");
  QTest::newRow("map key table") << StepKind::MapRule << "x" << 1 << "PageDown"
                                 << U(u"reguła:  Page Down → x");
  QTest::newRow("map other key") << StepKind::MapRule << "x" << 1 << "f13"
                                 << U(u"reguła:  F13 → x");
  // "btn" with no number after it is not a numbered button and falls through to the plain
  // upper-cased name.
  QTest::newRow("map btn without number")
      << StepKind::MapRule << "x" << 1 << "btnx" << U(u"reguła:  BTNX → x");
  QTest::newRow("scheme") << StepKind::SwitchScheme << none << 1 << "gra"
                          << U(u"zmień schemat mapowania:  gra");
  // For a wait, the count is the number of milliseconds shown.
  QTest::newRow("wait") << StepKind::Wait << none << 250 << none << U(u"czekaj:  250 ms");
  // Remap shows its key, not its argument.
  QTest::newRow("remap") << StepKind::Remap << "vpad:a" << 1 << none << U(u"mapowanie →  vpad:a");
}

void WheelFileModelTest::displayTexts() {
  QFETCH(StepKind, kind);
  QFETCH(QString, key);
  QFETCH(int, count);
  QFETCH(QString, argument);
  QFETCH(QString, text);
  // StepModel is built positionally as kind, key, count and argument.
  QCOMPARE(StepDisplayText(StepModel{kind, key, count, argument}), text);
}

// The labels follow the enum's order. The size check against kStepKindCount makes the list cover
// every kind, and casting each index assumes the kinds are numbered contiguously from 0.
void WheelFileModelTest::kindLabelsFollowTheKindNumbers() {
  const QStringList labels = {U(u"klik"),
                              U(u"przytrzymaj"),
                              U(u"puść"),
                              U(u"otwórz"),
                              U(u"przełącz"),
                              U(u"przeczytaj zaznaczenie"),
                              U(u"puść wszystko"),
                              U(u"zadzwoń pod numer (telefon)"),
                              U(u"zmień koło"),
                              U(u"pojedyncza reguła (przycisk → cel)"),
                              U(u"zmień schemat mapowania"),
                              U(u"czekaj"),
                              U(u"mapowanie (zamień przycisk na…)")};
  QCOMPARE(labels.size(), velmor::gui::kStepKindCount);
  for (int i = 0; i < labels.size(); ++i)
    QCOMPARE(StepKindLabel(static_cast<StepKind>(i)), labels[i]);
}

// The expected JSON is compact, and its members appear in alphabetical order because QJsonObject
// keeps keys sorted.
void WheelFileModelTest::stepJson_data() {
  QTest::addColumn<StepKind>("kind");
  QTest::addColumn<QByteArray>("json");  // compact, as written

  const auto row = [](const char* name, StepKind kind, const char* json) {
    QTest::newRow(name) << kind << QByteArray(json);
  };
  // Click and hold write action, key and value. Release and toggle drop the value, and the rows
  // that take an argument write only that argument under their own member name.
  row("click", StepKind::Click, R"({"action":"click","key":"k","value":4})");
  row("hold", StepKind::Hold, R"({"action":"hold","key":"k","value":4})");
  row("release", StepKind::Release, R"({"action":"release","key":"k"})");
  row("open", StepKind::Open, R"({"open":"arg"})");
  row("toggle", StepKind::Toggle, R"({"action":"toggle","key":"k"})");
  row("read selection", StepKind::ReadSelection, R"({"action":"readsel"})");
  row("release all", StepKind::ReleaseAll, R"({"action":"releaseall"})");
  row("call", StepKind::Call, R"({"call":"arg"})");
  row("wheel", StepKind::SwitchWheel, R"({"wheel":"arg"})");
  // A map rule writes its argument under "map" and its key under "to".
  row("map", StepKind::MapRule, R"({"map":"arg","to":"k"})");
  row("scheme", StepKind::SwitchScheme, R"({"profile":"arg"})");
  row("wait", StepKind::Wait, R"({"wait":4})");
  row("remap", StepKind::Remap, R"({"remap":"k"})");
}

void WheelFileModelTest::stepJson() {
  QFETCH(StepKind, kind);
  QFETCH(QByteArray, json);
  // One step with every member filled ("k", 4, "arg") is used for each kind, so each row shows
  // which members that kind writes and which it drops.
  const StepModel step{kind, QStringLiteral("k"), 4, QStringLiteral("arg")};
  const QJsonObject written = velmor::gui::StepToJson(step);
  QCOMPARE(QJsonDocument(written).toJson(QJsonDocument::Compact), json);
  // Read back, the members the kind uses survive.
  const StepModel back = velmor::gui::StepFromJson(written);
  QCOMPARE(back.kind, kind);
  // The display texts are compared instead of the StepModel itself, because members a kind does
  // not write cannot come back on reading.
  QCOMPARE(StepDisplayText(back), StepDisplayText(step));
}

// Each row gives the loaded JSON, how many empty wheels to append, and the exact bytes expected on
// disk, in Qt's indented format with four spaces and members sorted by name.
void WheelFileModelTest::savedText_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<int>("addWheels");  // wheels added after loading
  QTest::addColumn<QByteArray>("saved");

  // The older "key" form is written back as an explicit steps array with a click action and a
  // value of 1.
  QTest::newRow("actions form stays actions form")
      << QByteArray(R"({"actions": [{"name": "A", "key": "f5"}]})") << 0
      << QByteArray(
             "{\n"
             "    \"actions\": [\n"
             "        {\n"
             "            \"name\": \"A\",\n"
             "            \"steps\": [\n"
             "                {\n"
             "                    \"action\": \"click\",\n"
             "                    \"key\": \"f5\",\n"
             "                    \"value\": 1\n"
             "                }\n"
             "            ]\n"
             "        }\n"
             "    ]\n"
             "}\n");
  // Adding a second wheel switches the output to the wheels form. The loaded wheel had no name and
  // is written with an empty "name".
  QTest::newRow("actions form with a second wheel becomes wheels form")
      << QByteArray(R"({"actions": [{"name": "A"}]})") << 1
      << QByteArray(
             "{\n"
             "    \"wheels\": [\n"
             "        {\n"
             "            \"actions\": [\n"
             "                {\n"
             "                    \"name\": \"A\",\n"
             "                    \"steps\": [\n"
             "                    ]\n"
             "                }\n"
             "            ],\n"
             "            \"name\": \"\"\n"
             "        },\n"
             "        {\n"
             "            \"actions\": [\n"
             "            ],\n"
             "            \"name\": \"Nowe\"\n"
             "        }\n"
             "    ]\n"
             "}\n");
  // The expected text is built from UTF-16 and then encoded to UTF-8, so the comparison is against
  // the file's UTF-8 bytes of "Koło 1".
  QTest::newRow("empty wheels list saves Koło 1") << QByteArray(R"({"wheels": []})") << 0
                                                  << QString::fromUtf16(
                                                         u"{\n"
                                                         u"    \"wheels\": [\n"
                                                         u"        {\n"
                                                         u"            \"actions\": [\n"
                                                         u"            ],\n"
                                                         u"            \"name\": \"Koło 1\"\n"
                                                         u"        }\n"
                                                         u"    ]\n"
                                                         u"}\n")
                                                         .toUtf8();
  // A delay of 30 and an empty icon or voice are left out, while a delay of 0 is kept. Both
  // colours come out as upper-case hex, with the named colour resolved.
  QTest::newRow("field members alphabetical, defaults left out, colours normalised")
      << QByteArray(R"({"wheels": [{"name": "W", "actions": [
           {"voice": "graj", "name": "A", "icon": "icons/a.png", "delay": 30, "color": "#00ff00"},
           {"name": "B", "delay": 0, "color": "green", "icon": "", "voice": ""}]}]})")
      << 0
      << QByteArray(
             "{\n"
             "    \"wheels\": [\n"
             "        {\n"
             "            \"actions\": [\n"
             "                {\n"
             "                    \"color\": \"#00FF00\",\n"
             "                    \"icon\": \"icons/a.png\",\n"
             "                    \"name\": \"A\",\n"
             "                    \"steps\": [\n"
             "                    ],\n"
             "                    \"voice\": \"graj\"\n"
             "                },\n"
             "                {\n"
             "                    \"color\": \"#008000\",\n"
             "                    \"delay\": 0,\n"
             "                    \"name\": \"B\",\n"
             "                    \"steps\": [\n"
             "                    ]\n"
             "                }\n"
             "            ],\n"
             "            \"name\": \"W\"\n"
             "        }\n"
             "    ]\n"
             "}\n");
}

void WheelFileModelTest::savedText() {
  QFETCH(QByteArray, json);
  QFETCH(int, addWheels);
  QFETCH(QByteArray, saved);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("w.json"));
  QVERIFY(WriteFile(path, json));
  WheelFileModel m;
  QString error;
  QVERIFY2(m.Load(path, &error), qPrintable(error));
  // Each appended wheel is named "Nowe" and has no fields, which is what makes an actions-form
  // file switch to the wheels form.
  for (int i = 0; i < addWheels; ++i) m.wheels.append({QStringLiteral("Nowe"), {}});
  QVERIFY2(m.Save(&error), qPrintable(error));
  QCOMPARE(ReadFile(path), saved);
  // Only the file itself is left behind, no temporary beside it.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("w.json")});
  // What was written loads to the same model.
  WheelFileModel again;
  QVERIFY2(again.Load(path, &error), qPrintable(error));
  // Comparing dumps checks that the saved text reads back to the same model, so the output is not
  // only well formed but faithful.
  QCOMPARE(Dump(again), Dump(m));
}

// The blocker text picks the setup in the test slot, which matches it exactly or by its "no file"
// ending.
void WheelFileModelTest::saveFailureLeavesFileAndModel_data() {
  QTest::addColumn<QString>("blocker");
  QTest::newRow("read-only file") << "file";
  QTest::newRow("path is a folder") << "folder at path";
#ifndef _WIN32
  // The temporary file cannot be made beside the target: the old file must
  // neither be replaced nor rewritten in place.
  QTest::newRow("read-only folder") << "read-only folder";
  // Here the save has to create a new file in a folder that does not allow it.
  QTest::newRow("new file in a read-only folder") << "read-only folder, no file";
#endif
}

// The file lives in its own "sub" folder so that folder's permissions can be changed without
// touching the temporary directory itself.
void WheelFileModelTest::saveFailureLeavesFileAndModel() {
  QFETCH(QString, blocker);
  QTemporaryDir dir;
  const QString sub = dir.filePath(QStringLiteral("sub"));
  QVERIFY(QDir().mkpath(sub));
  const QString path = sub + QStringLiteral("/w.json");
  const QByteArray original = R"({"actions": [{"name": "A", "key": "f5"}]})";
  QVERIFY(WriteFile(path, original));
  WheelFileModel m;
  QString error;
  QVERIFY(m.Load(path, &error));
  // The field is renamed before the copy is taken, so a successful save would change the file, and
  // the later comparison shows that a failed save leaves even the edited model as it was.
  m.wheels[0].fields[0].name = QStringLiteral("zmienione");
  // Both masks leave out write permission. The folder mask adds execute so the folder can still be
  // entered and listed.
  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
  const auto folderReadOnly = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup;
  if (blocker == QLatin1String("folder at path")) {
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(sub).mkdir(QStringLiteral("w.json")));
  } else if (blocker == QLatin1String("file")) {
    QVERIFY(QFile::setPermissions(path, readOnly));
  } else {
    // Deleting the file first means the read-only folder has nothing to replace, only a file to
    // create.
    if (blocker.endsWith(QLatin1String("no file"))) QVERIFY(QFile::remove(path));
    QVERIFY(QFile::setPermissions(sub, folderReadOnly));
  }
  const WheelFileModel before = m;
  QVERIFY(!m.Save(&error));
  // Write permission on the folder is restored right after the save and before any check, so a
  // failing check cannot leave a folder that QTemporaryDir cannot remove.
  QFile::setPermissions(sub, folderReadOnly | QFileDevice::WriteOwner);
  QCOMPARE(error, U(u"Nie można zapisać pliku %1").arg(path));
  QCOMPARE(m.path, before.path);
  QCOMPARE(m.wheelsForm, before.wheelsForm);
  QCOMPARE(m.wheels, before.wheels);
  QStringList left{QStringLiteral("w.json")};
  // The old content is compared only in the rows where a regular file still exists at the path.
  if (blocker == QLatin1String("file") || blocker == QLatin1String("read-only folder"))
    QCOMPARE(ReadFile(path), original);
  if (blocker.endsWith(QLatin1String("no file"))) left.clear();
  // The file gets write permission back so cleanup can delete it. In the folder row this applies
  // to the folder standing at the path.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Hidden entries are listed too, so a dot-named temporary left beside the target would make the
  // listing differ.
  QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
           left);
}

void WheelFileModelTest::engineReadsTheSameSteps() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("every.json"));
  QVERIFY(WriteFile(path, kEveryKind));

  WheelFileModel m;
  QString error;
  QVERIFY2(m.Load(path, &error), qPrintable(error));
  velmor::WheelList engine;
  // path.toStdString() gives the UTF-8 bytes of the path, which the engine reader takes along with
  // its field limit.
  QVERIFY(velmor::LoadWheelFile(path.toStdString(), engine, velmor::kWheelFieldLimit));

  // The engine keeps only wheels with fields, and so the fixture has none
  // without; every kind is present on the GUI side.
  QList<FieldSummary> gui = FromModel(m);
  // The fixture's size and kind coverage are checked first, so a change to kEveryKind that drops a
  // kind fails with that kind's number instead of passing on fewer steps.
  QCOMPARE(m.wheels.size(), 2);
  QCOMPARE(m.wheels[0].fields[0].steps.size(), 16);
  for (int k = 0; k < velmor::gui::kStepKindCount; ++k)
    QVERIFY2(std::any_of(m.wheels[0].fields[0].steps.begin(), m.wheels[0].fields[0].steps.end(),
                         [&](const StepModel& s) { return static_cast<int>(s.kind) == k; }),
             qPrintable(QStringLiteral("kind %1 missing from the fixture").arg(k)));
  // FromModel leaves out Remap steps, so the 16 GUI steps are compared with the engine's 15.
  QCOMPARE(gui, FromEngine(engine));

  // A file the model wrote reads in the engine as the model holds it.
  const QString savedPath = dir.filePath(QStringLiteral("saved.json"));
  // Saving to a new path leaves the fixture as it was, and rereading that file through the engine
  // checks that the model's output is read the same way as its input.
  m.path = savedPath;
  QVERIFY2(m.Save(&error), qPrintable(error));
  velmor::WheelList reread;
  QVERIFY(velmor::LoadWheelFile(savedPath.toStdString(), reread, velmor::kWheelFieldLimit));
  QCOMPARE(FromEngine(reread), gui);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(WheelFileModelTest)
#include "wheel_file_model_test.moc"
