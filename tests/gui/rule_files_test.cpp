// The rule files as the GUI edits them: reading both forms of map.json,
// matching, the written text, the reloads, and the files left alone.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/mapping/rule_files.h"
#include "gui/shell/program_dir.h"
#include "recording_rules.h"

using namespace velmor::gui;

// Registers RuleFileResult with Qt's meta-type system so the test macros can handle the type.
Q_DECLARE_METATYPE(RuleFileResult)

namespace {

// Compact JSON with sorted keys, so a rule in steps form shows as "action", "key", "value".
QByteArray Compact(const QJsonArray& a) {
  return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// The older map.json form: named actions whose steps may hold "map"/"to" pairs. readRules expects
// only those pairs to become rules; a step like {"key": "a"} is dropped.
const char kOlderMap[] = R"({"actions": [
  {"name": "A", "steps": [{"map": "F5", "to": "f6"}, {"key": "a"}]},
  {"name": "B", "steps": [{"map": "lmb x2", "to": "rmb"}]}]})";

}  // namespace

class RuleFilesTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  QString path(const QString& name) const { return dir_.filePath(name); }
  void put(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // "<missing>" tells an absent file apart from an empty one in comparisons.
  QByteArray contents(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

 private slots:
  void initTestCase() { SetProgramDirForTesting(dir_.path()); }
  // Owner read and write permission is restored first, because unwritableFileReported leaves a
  // read-only file. removeRecursively clears the folder that unreadableFileLeftAlone puts at
  // map.json's path.
  void init() {
    for (const char* name : {"map.json", "devmap.json"}) {
      QFile::setPermissions(path(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      QFile::remove(path(name));
      QDir(path(name)).removeRecursively();
    }
  }

  // The device column picks the file: "global" reads map.json and any other key reads devmap.json.
  // Any file that cannot be used, whether unparsable, missing or without "rules", reads as an
  // empty array.
  void readRules_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // empty: no file
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("rules");
    QTest::newRow("no file") << "map.json" << QByteArray() << "global" << QByteArray("[]");
    QTest::newRow("rules") << "devmap.json"
                           << QByteArray(R"({"rules":[{"device":"xac","src":"btn1","to":"a"}]})")
                           << "xac" << QByteArray(R"([{"device":"xac","src":"btn1","to":"a"}])");
    // The older form is converted on reading: {"map": "F5", "to": "f6"} becomes {"src": "F5",
    // "to": "f6"}, keeping the source's case.
    QTest::newRow("older form") << "map.json" << QByteArray(kOlderMap) << "global"
                                << QByteArray(
                                       R"([{"src":"F5","to":"f6"},{"src":"lmb x2","to":"rmb"}])");
    QTest::newRow("older form is only for map.json")
        << "devmap.json" << QByteArray(kOlderMap) << "xac" << QByteArray("[]");
    QTest::newRow("invalid JSON") << "map.json" << QByteArray("{\"rules\": [") << "global"
                                  << QByteArray("[]");
    QTest::newRow("neither member")
        << "map.json" << QByteArray(R"({"wheels": []})") << "global" << QByteArray("[]");
  }
  void readRules() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, device);
    // An empty content cell means no file is written, which gives the "no file" row.
    if (!content.isEmpty()) put(file, content);
    QTEST(Compact(ReadRules(device)), "rules");
  }

  void findRule_data() {
    QTest::addColumn<QByteArray>("devmap");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("sourceKey");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    // The first rule stores a full HID path with a different tail and a source with blanks and
    // upper case. It still has to match the key vid_046d&pid_c216 and "btn1 x2".
    const QByteArray rules = R"({"rules": [
      {"device": "\\\\?\\hid#vid_046d&pid_c216#1", "src": " BTN1 X2 ", "to": "space"},
      {"device": "xac", "src": "btn3", "steps": [{"key": "a", "action": "click", "value": 2},
                                                 {"wait": 100}]},
      {"device": "xac", "src": "btn3", "to": "second"},
      {"src": "btn4", "to": "no device"}]})";
    QTest::newRow("device by its key, source ignoring case and blanks")
        << rules << "vid_046d&pid_c216"
        << "btn1 x2" << true << "to"
        << "space";
    QTest::newRow("another device") << rules << "vid_046d&pid_c217"
                                    << "btn1 x2" << false << ""
                                    << "";
    // "btn1" alone does not match "btn1 x2": the gesture suffix is part of the source key.
    QTest::newRow("another gesture") << rules << "vid_046d&pid_c216"
                                     << "btn1" << false << ""
                                     << "";
    // Two xac rules share "btn3", and the first in file order wins. Its steps come back as compact
    // JSON text in "seq" mode.
    QTest::newRow("steps, first match wins")
        << rules << "xac"
        << "btn3" << true << "seq"
        << R"([{"action":"click","key":"a","value":2},{"wait":100}])";
    // The last rule has no "device", so it matches no device key such as "xac".
    QTest::newRow("a rule without a device matches no device") << rules << "xac"
                                                               << "btn4" << false << ""
                                                               << "";
  }
  void findRule() {
    QFETCH(QByteArray, devmap);
    QFETCH(QString, device);
    QFETCH(QString, sourceKey);
    put("devmap.json", devmap);
    const FoundRule rule = FindRule(device, sourceKey);
    QTEST(rule.found, "found");
    QTEST(rule.mode, "mode");
    QTEST(rule.value, "value");
  }

  // With "global" the rule's device member is ignored. With a device key it must match, and the
  // source matches after trimming and ignoring case.
  void globalIgnoresDevice() {
    const QJsonObject rule{{"device", "xac"}, {"src", "F5"}};
    QVERIFY(RuleMatches(rule, "global", "f5"));
    QVERIFY(!RuleMatches(rule, "vid_046d&pid_c216", "f5"));
    QVERIFY(RuleMatches(rule, "xac", " f5"));
  }

  // A written file holds only a "rules" array. Its indented text is compared byte for byte, and
  // the reload named matches the file: "dev" for devmap.json, "map" for map.json.
  void writeRule_data() {
    QTest::addColumn<QByteArray>("before");  // empty: no file
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("sourceKey");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("reload");
    // The value " space " is stored trimmed, and a device rule gets its "device" member.
    QTest::newRow("per device, members in order") << QByteArray() << "vid_046d&pid_c077"
                                                  << "btn1 x2"
                                                  << "to"
                                                  << " space " << QByteArray(R"({
    "rules": [
        {
            "device": "vid_046d&pid_c077",
            "src": "btn1 x2",
            "to": "space"
        }
    ]
}
)") << "dev";
    QTest::newRow("all pads") << QByteArray() << "global"
                              << "pad:a x2"
                              << "to"
                              << "space" << QByteArray(R"({
    "rules": [
        {
            "src": "pad:a x2",
            "to": "space"
        }
    ]
}
)") << "map";
    // The old F5 rule is removed ignoring case and the new one is appended at the end. The "seq"
    // value is JSON text stored as "steps", and the "other" member is not kept.
    QTest::newRow("replaced ignoring case, at the end")
        << QByteArray(R"({"rules": [{"src": "F5", "to": "a"}, {"src": "f6", "to": "b"}],
                          "other": 1})")
        << "global"
        << "f5"
        << "seq"
        << R"([{"wait":50}])" << QByteArray(R"({
    "rules": [
        {
            "src": "f6",
            "to": "b"
        },
        {
            "src": "f5",
            "steps": [
                {
                    "wait": 50
                }
            ]
        }
    ]
}
)") << "map";
    // Writing rewrites the older form in the current one: the lmb rule converted from it is kept,
    // and F5 is replaced by the new "f5".
    QTest::newRow("older form rewritten") << QByteArray(kOlderMap) << "global"
                                          << "f5"
                                          << "to"
                                          << "f7" << QByteArray(R"({
    "rules": [
        {
            "src": "lmb x2",
            "to": "rmb"
        },
        {
            "src": "f5",
            "to": "f7"
        }
    ]
}
)") << "map";
  }
  void writeRule() {
    QFETCH(QByteArray, before);
    QFETCH(QString, device);
    QFETCH(QString, sourceKey);
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(QString, reload);
    // Chooses the file the same way as the code under test, so "after" is read from the file that
    // was written.
    const QString file = device == "global" ? "map.json" : "devmap.json";
    if (!before.isEmpty()) put(file, before);
    RecordingRules engine;
    QCOMPARE(WriteRule(engine, device, sourceKey, mode, value), RuleFileResult::Written);
    QTEST(contents(file), "after");
    QCOMPARE(engine.reloads, QStringList{reload});
  }

  void deleteRule() {
    RecordingRules engine;
    // A missing file is written with no rules.
    QCOMPARE(DeleteRule(engine, "xac", "btn1"), RuleFileResult::Written);
    QCOMPARE(contents("devmap.json"), QByteArray("{\n    \"rules\": [\n    ]\n}\n"));
    put("devmap.json", R"({"rules": [{"device": "xac", "src": "BTN1"},
                                     {"device": "vid_046d&pid_c077", "src": "btn1"},
                                     {"device": "xac", "src": "btn1 x2"}]})");
    // Only the xac rule with source "BTN1" goes: the same source on another device and the x2
    // gesture on xac stay.
    QCOMPARE(DeleteRule(engine, "xac", "btn1"), RuleFileResult::Written);
    // ReadRules("xac") returns every rule in devmap.json, including other devices', so the list
    // shows what is left in the file.
    QCOMPARE(Compact(ReadRules("xac")),
             QByteArray(R"([{"device":"vid_046d&pid_c077","src":"btn1"},)"
                        R"({"device":"xac","src":"btn1 x2"}])"));
    QCOMPARE(engine.reloads, (QStringList{"dev", "dev"}));
  }

  // A file that is there but cannot be read keeps every rule it holds:
  // neither a write nor a delete replaces it, and the engine is not asked
  // to reload.
  void unreadableFileLeftAlone_data() {
    QTest::addColumn<QByteArray>("content");  // empty: a folder in its place
    QTest::newRow("invalid JSON") << QByteArray("{\"rules\": [{\"src\": \"f5\", \"to\": \"a\"}");
    QTest::newRow("not an object") << QByteArray("[1, 2]");
    QTest::newRow("rules not an array") << QByteArray(R"({"rules": {"src": "f5"}})");
    QTest::newRow("a folder") << QByteArray();
  }
  // An empty row turns map.json into a folder. Reading a folder fails, so the byte comparison is
  // skipped for that row.
  void unreadableFileLeftAlone() {
    QFETCH(QByteArray, content);
    if (content.isEmpty())
      QVERIFY(QDir().mkpath(path("map.json")));
    else
      put("map.json", content);
    RecordingRules engine;
    QCOMPARE(WriteRule(engine, "global", "f5", "to", "b"), RuleFileResult::Unreadable);
    QCOMPARE(DeleteRule(engine, "global", "f5"), RuleFileResult::Unreadable);
    if (!content.isEmpty()) QCOMPARE(contents("map.json"), content);
    QVERIFY(engine.reloads.isEmpty());
    // The same file that refuses writes yields no rule when searched.
    QVERIFY(!FindRule("global", "f5").found);
  }

  void unwritableFileReported() {
    const QByteArray before = R"({"rules": [{"device": "xac", "src": "btn1", "to": "a"}]})";
    put("devmap.json", before);
    // Read-only for the owner, so writing fails while reading still works. init restores the
    // permission.
    QVERIFY(QFile::setPermissions(path("devmap.json"), QFileDevice::ReadOwner));
    RecordingRules engine;
    QCOMPARE(WriteRule(engine, "xac", "btn2", "to", "b"), RuleFileResult::Unwritable);
    QCOMPARE(DeleteRule(engine, "xac", "btn1"), RuleFileResult::Unwritable);
    QCOMPARE(contents("devmap.json"), before);
    QVERIFY(engine.reloads.isEmpty());
    // Reading is unaffected.
    QCOMPARE(FindRule("xac", "btn1").value, "a");
  }
};

// The rule-file functions need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(RuleFilesTest)
#include "rule_files_test.moc"
