// The configuration generator against a local HTTP service
// (tests/support/file_server.py): what it sends, how each answer ends, the
// one repair round of voice phrases, the offline generator, and the two
// hand-overs of the result to the wheel editor and the Start page.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <optional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/host/overlay_api.h"
#include "engine/platform/fake/fake_platform.h"
#include "fake_recogniser_engine.h"
#include "gui/account/access_session.h"
#include "gui/generator/generate_dialog.h"
#include "gui/generator/generator_service.h"
#include "gui/generator/generator_text.h"
#include "gui/shell/program_dir.h"
#include "gui/start/start_page.h"
#include "gui/voice/phrase_vocabulary.h"
#include "gui/wheels/wheel_editor_page.h"
#include "gui/wheels/wheel_file_model.h"
#include "modal_answer.h"
#include "test_service.h"
#include "tests/support/fake_vosk/fake_vosk.h"

using namespace velmor::gui;
using velmor::test::AnswerBox;
using velmor::test::AnswerNextModal;
using velmor::test::SeenBox;
namespace fake = velmor::platform::fake;

namespace {

// Four "action = key" lines; Paste uses them by default, and in trimmed form they are the text
// expected in request bodies.
const QString kPasted =
    QStringLiteral("Skok = Spacja\nBieg = Shift\nKucnij = Ctrl\nStrzał = LPM\n");

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  // Parent folders are made first, so paths such as gameprofiles/... and wheels/... can be written
  // into a fresh directory.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A wheel configuration whose fields carry these phrases.
QJsonObject Configuration(const QStringList& voices) {
  QJsonArray actions;
  // Each phrase serves as both the action's name and its voice, with one step pressing "a"; all
  // actions go into a single wheel named "Koło 1".
  for (const QString& v : voices)
    actions.append(
        QJsonObject{{"name", v}, {"voice", v}, {"steps", QJsonArray{QJsonObject{{"key", "a"}}}}});
  return {{"wheels", QJsonArray{QJsonObject{{"name", "Koło 1"}, {"actions", actions}}}}};
}

QString Compact(const QJsonObject& o) {
  // Compact output has no line breaks, so it is used both to build routes and to compare request
  // bodies exactly.
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A route answering 200 with a "result" holding `configuration` in a fence.
QJsonObject Generated(const QJsonObject& configuration, int remaining = -1) {
  // The configuration is wrapped in a json fence, so the dialog has to dig it out of the text;
  // remaining -1 leaves the count out of the body.
  QJsonObject body{{"result", "```json\n" + Compact(configuration) + "\n```"}};
  if (remaining >= 0) body["remaining"] = remaining;
  return {{"json", body}};
}

QJsonObject Status(int status, const QJsonObject& body = {}) {
  return {{"status", status}, {"json", body}};
}

// The account session as the generator sees it: a token, and a refresh
// that may hand out a new one.
class FakeSession : public AccessSession {
 public:
  // tok1 is what a request carries first; tok2 replaces it only through a forced refresh.
  QString token = QStringLiteral("tok1");
  QString refreshed = QStringLiteral("tok2");
  bool refreshWorks = true;
  int normalRefreshes = 0;
  int forcedRefreshes = 0;

  QString accessToken() const override { return token; }
  // A normal refresh only counts and succeeds when a token exists, so an empty token reads as
  // signed out; a forced one swaps in refreshed unless refreshWorks is false.
  bool EnsureFreshToken(bool force) override {
    if (!force) {
      ++normalRefreshes;
      return !token.isEmpty();
    }
    ++forcedRefreshes;
    if (!refreshWorks) return false;
    token = refreshed;
    return true;
  }
};

void SetLanguage(const QString& code) {
  // This value becomes the request's lang and decides whether the Polish speech model checks
  // phrases; main points the settings storage at a temporary folder.
  QSettings(QStringLiteral("Velmor"), QStringLiteral("UI")).setValue(QStringLiteral("lang"), code);
}

void Paste(GenerateDialog& dialog, const QString& text = kPasted) {
  // Choosing the text source first matters: the text box is enabled only while its choice is
  // checked.
  dialog.textChoice()->setChecked(true);
  dialog.textEdit()->setPlainText(text);
}

// The paths of the posts, in order.
QStringList Paths(const QJsonArray& posts) {
  QStringList paths;
  // The service records the posts in the order they arrived, so repeated or extra requests show up
  // in the list.
  for (const QJsonValue& p : posts) paths << p.toObject().value("path").toString();
  return paths;
}

QJsonObject Body(const QJsonValue& post) {
  // The recorded body is a string; it is parsed back, and a body that is not JSON gives an empty
  // object.
  return QJsonDocument::fromJson(post.toObject().value("body").toString().toUtf8()).object();
}

// An engine with fixed answers; only activateWheelFile records anything, by file name, so the test
// sees which wheel file was made active.
struct FakeStartEngine : StartEngine {
  QStringList calls;
  QString inputDevices() override { return {}; }
  void reloadMapRules() override {}
  void reloadDevRules() override {}
  QStringList mapProfiles() override { return {QStringLiteral("default")}; }
  QString currentMapProfile() override { return QStringLiteral("default"); }
  void loadMapProfile(const QString&) override {}
  bool saveMapProfile(const QString&) override { return true; }
  void deleteMapProfile(const QString&) override {}
  bool activateWheelFile(const QString& path) override {
    calls << "activate:" + QFileInfo(path).fileName();
    return true;
  }
  bool mappingEnabled() override { return true; }
  void setMappingEnabled(bool) override {}
  void devLearnStart() override {}
  QString devLearned() override { return {}; }
  QString gazeStatus() override { return {}; }
  QString voiceStatus() override { return {}; }
  int voicePhraseCount() override { return 0; }
  qint64 wheelCount() override { return 0; }
  int mappingCount() override { return 0; }
  QString wheelsSnapshotJson() override { return QStringLiteral("{\"wheels\": []}"); }
};

// The next modal is the generator: pasted text, then the offline button.
void AnswerGeneratorOffline(std::function<void()> then = {}) {
  AnswerNextModal([then](QWidget* w) {
    // A modal that is not the generator is closed, so an unexpected window cannot hang the test.
    auto* dialog = qobject_cast<GenerateDialog*>(w);
    if (!dialog) {
      w->close();
      return;
    }
    // then runs before the offline click, so it can queue the answer for the message box that
    // appears after the dialog closes.
    if (then) then();
    Paste(*dialog);
    dialog->offlineButton()->click();
  });
}

}  // namespace

class GeneratorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void pageToText_data();
  void pageToText();
  void extractsTheConfiguration_data();
  void extractsTheConfiguration();
  void notesAndThePlural();
  void sendsTheTextWithTokenAndLanguage();
  void endsByStatus_data();
  void endsByStatus();
  void noAnswerFromAClosedPort();
  void cancelledWhileWaiting();
  void refusesWithoutSessionAddressOrSource();
  void readsPagesAndFiles();
  void repairsVoicePhrasesOnce_data();
  void repairsVoicePhrasesOnce();
  void generatesOffline();
  void handsOverToTheWheelEditor();
  void handsOverToTheStartPage();
  void usableByKeyboardAndScreenReaders();

 private:
  // Files the program reads, such as services.json, are placed in this shared folder, which the
  // fake engine is started with.
  QString File(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  bool NeedService();
  void UseService(const QString& base);
  QTemporaryDir dir_;
  TestService service_;
  // False when the local service could not start; every test that needs it then skips.
  bool serviceStarted_ = false;
  FakeSession session_;
};

void GeneratorTest::initTestCase() {
  QVERIFY(dir_.isValid());
  // The Polish model knows every word but these.
  QVERIFY(StartEngineWithFakeRecogniser(dir_.path(), {"zzz", "kucnij", "qq"}));
  serviceStarted_ = service_.Start();
}

void GeneratorTest::init() {
  SetLanguage("pl");
  // A fresh session each test, so the counters are zero and the token is tok1 again.
  session_ = FakeSession();
  // services.json is rewritten only when the service runs, so without it no generator address is
  // configured.
  QFile::remove(File("services.json"));
  if (serviceStarted_) UseService(service_.base());
}

void GeneratorTest::UseService(const QString& base) {
  QVERIFY(WriteBytes(File("services.json"), Compact({{"generatorServer", base}}).toUtf8()));
}

bool GeneratorTest::NeedService() {
  return serviceStarted_;
}

void GeneratorTest::pageToText_data() {
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("text");
  QTest::newRow("scripts and styles, any case, over lines")
      << "<p>Skok</p><SCRIPT type=x>var a = '<p>no</p>';\n</script><style>\np{}</style>"
         "<noscript>Włącz JS</noscript><p>Bieg</p>"
      << "Skok\nBieg";
  // Each cell ends with " |" and each row becomes one line.
  QTest::newRow("table cells and rows") << "<table><tr><th>Akcja</th><th>Klawisz</th></"
                                           "tr>\n<TR><td>Skok</td><TD>Spacja</TD></tr></table>"
                                        << "Akcja | Klawisz |\nSkok | Spacja |";
  QTest::newRow("blocks, blanks and tags")
      << "<h2>Ruch</h2><ul><li>W  -  <b>naprzód</b></li><li>\n\n</li></ul><div>  a \t b </div>"
      << "Ruch\nW - naprzód\na b";
  // &amp; is decoded before &lt; and &gt;, so &amp;lt;b&amp;gt; ends as <b>; &nbsp; becomes a
  // plain space.
  QTest::newRow("entities in order")
      << "<p>&amp;lt;b&amp;gt; &quot;x&quot; &#39;y&#39; &lt;z&gt; a&nbsp;b</p>"
      << "<b> \"x\" 'y' <z> a b";
}

void GeneratorTest::pageToText() {
  QFETCH(QString, html);
  QFETCH(QString, text);
  QCOMPARE(PageToText(html), text);
}

void GeneratorTest::extractsTheConfiguration_data() {
  QTest::addColumn<QString>("result");
  QTest::addColumn<bool>("found");
  const QString object = R"({"wheels": [{"name": "K", "actions": []}]})";
  QTest::newRow("fence with json")
      << "Oto wynik:\n```json\n" + object + "\n```\nPowodzenia" << true;
  // The closing fence may follow the object with no line break.
  QTest::newRow("fence without json") << "```\n" + object + "```" << true;
  QTest::newRow("prose around a bare object") << "Proszę: " + object + " — gotowe." << true;
  QTest::newRow("no braces") << QStringLiteral("Nie potrafię tego zrobić.") << false;
  // Only an object counts as a configuration; a top-level array is not found.
  QTest::newRow("an array") << QStringLiteral("[1, 2, 3]") << false;
  // A closing brace before the opening one yields nothing.
  QTest::newRow("braces the wrong way") << QStringLiteral("} nic {") << false;
  QTest::newRow("broken JSON") << QStringLiteral("{\"wheels\": [}") << false;
}

void GeneratorTest::extractsTheConfiguration() {
  QFETCH(QString, result);
  QFETCH(bool, found);
  const std::optional<QJsonObject> c = ExtractConfiguration(result);
  QCOMPARE(c.has_value(), found);
  if (found)
    QCOMPARE(c->value("wheels").toArray().first().toObject().value("name").toString(), "K");
}

void GeneratorTest::notesAndThePlural() {
  VoiceProblems problems;
  // The first argument says whether phrases were checked against a speech model; -1 for remaining
  // leaves the count note out, so a checked run with no problems has no notes.
  QCOMPARE(GeneratorNotes(true, problems, -1), QStringList());
  problems.rejected = QStringList{"zzz", "kucnij"};
  problems.duplicates = QStringList{"skok"};
  // The notes come in a fixed order: unchecked, unrepaired words, repeated phrases, then the
  // count, which uses one plural form for any number.
  QCOMPARE(
      GeneratorNotes(false, problems, 2),
      QStringList({"Nie sprawdzono fraz ze słownikiem mowy — pobierz model rozpoznawania mowy "
                   "dla języka interfejsu w Ustawieniach, aby generator weryfikował komendy "
                   "głosowe.",
                   "Nie udało się poprawić słów: zzz, kucnij — te komendy mogą nie działać głosem.",
                   "Powtórzone frazy: skok — nadaj im różne nazwy.",
                   "Pozostały dziś 2 generacja(e)."}));
  QCOMPARE(GeneratorNotes(true, VoiceProblems(), 0), QStringList{"Pozostały dziś 0 generacja(e)."});
}

void GeneratorTest::sendsTheTextWithTokenAndLanguage() {
  if (!NeedService()) QSKIP("no local service (python3)");
  const QJsonObject configuration = Configuration({"skok", "bieg"});
  QVERIFY(service_.SetRoutes({{"POST /generate", Generated(configuration, 4)}}));
  GenerateDialog dialog(&session_);
  // Spaces and the final newline around the paste are trimmed before sending, as the body check
  // below shows.
  Paste(dialog, "  " + kPasted + "\n");
  // onGenerate returns only after the answer is handled, so the results can be read straight after
  // it.
  dialog.onGenerate();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // The result text is the extracted configuration written out indented, not the fenced text the
  // service returned.
  QCOMPARE(dialog.resultText(),
           QString::fromUtf8(QJsonDocument(configuration).toJson(QJsonDocument::Indented)));
  // Checked with the Polish model: no word to repair, so only the count.
  QCOMPARE(dialog.notes(), QStringList{"Pozostały dziś 4 generacja(e)."});
  // A single normal refresh happens before the request is sent.
  QCOMPARE(session_.normalRefreshes, 1);

  const QJsonArray posts = service_.TakePosts();
  QCOMPARE(Paths(posts), QStringList{"/generate"});
  const QJsonObject post = posts[0].toObject();
  QCOMPARE(post.value("body").toString(), Compact({{"text", kPasted.trimmed()}, {"lang", "pl"}}));
  // The body must be compact JSON on a single line.
  QVERIFY(!post.value("body").toString().contains('\n'));
  const QJsonObject headers = post.value("headers").toObject();
  // Header names are looked up in lower case, as the service records them.
  QCOMPARE(headers.value("authorization").toString(), "Bearer tok1");
  QCOMPARE(headers.value("content-type").toString(), "application/json");
}

void GeneratorTest::endsByStatus_data() {
  QTest::addColumn<QJsonObject>("route");
  QTest::addColumn<bool>("refreshWorks");
  QTest::addColumn<QString>("status");      // empty: accepted
  QTest::addColumn<QStringList>("tokens");  // the Authorization of each /generate
  const QJsonObject ok = Generated(Configuration({"skok"}));
  // A "replies" list answers successive requests in turn, which lets a 401 be followed by a
  // different answer.
  auto replies = [](QJsonArray list) { return QJsonObject{{"replies", list}}; };
  const QStringList once{"Bearer tok1"}, twice{"Bearer tok1", "Bearer tok2"};
  // The service accepts the connection but never answers.
  QTest::newRow("no answer") << QJsonObject{{"hang", true}} << true
                             << "Brak połączenia z internetem — sprawdź sieć i spróbuj ponownie."
                             << once;
  // A 401 leads to a forced refresh and one resend with tok2, which succeeds.
  QTest::newRow("401, refreshed, repeated") << replies({Status(401), ok}) << true << "" << twice;
  // A second 401 after the refresh ends the attempt; there is no third request.
  QTest::newRow("401 twice") << replies({Status(401), Status(401)}) << true
                             << "Sesja wygasła — zaloguj się ponownie." << twice;
  // When the forced refresh fails, the request is not sent again.
  QTest::newRow("401, refresh fails")
      << replies({Status(401), ok}) << false << "Sesja wygasła — zaloguj się ponownie." << once;
  // A 429 ends the attempt even though its body holds a result that would otherwise parse.
  QTest::newRow("429 whatever the body")
      << QJsonObject{{"status", 429}, {"json", QJsonObject{{"result", "{}"}}}} << true
      << "Wykorzystano dzienny limit generacji (5)." << once;
  QTest::newRow("503") << Status(503) << true << "Usługa chwilowo niedostępna, spróbuj później."
                       << once;
  // An error member fails the attempt even when a result is present.
  QTest::newRow("error member") << QJsonObject{{"json",
                                                QJsonObject{{"error", "x"}, {"result", "{}"}}}}
                                << true << "Nie udało się wygenerować konfiguracji." << once;
  QTest::newRow("no result") << QJsonObject{{"json", QJsonObject{{"remaining", 3}}}} << true
                             << "Nie udało się wygenerować konfiguracji." << once;
  QTest::newRow("500 without JSON") << QJsonObject{{"status", 500}, {"text", "oops"}} << true
                                    << "Nie udało się wygenerować konfiguracji." << once;
  // A result with no object in it gets its own message, distinct from a missing result.
  QTest::newRow("result without braces")
      << QJsonObject{{"json", QJsonObject{{"result", "Przepraszam, nie umiem."}}}} << true
      << "Model zwrócił niepoprawną odpowiedź." << once;
}

void GeneratorTest::endsByStatus() {
  if (!NeedService()) QSKIP("no local service (python3)");
  QFETCH(QJsonObject, route);
  QFETCH(bool, refreshWorks);
  QFETCH(QString, status);
  QFETCH(QStringList, tokens);
  QVERIFY(service_.SetRoutes({{"POST /generate", route}}));
  session_.refreshWorks = refreshWorks;
  GenerateDialog dialog(&session_);
  Paste(dialog);
  dialog.onGenerate();
  const QJsonArray posts = service_.TakePosts();
  QStringList sent;
  for (const QJsonValue& p : posts)
    sent << p.toObject().value("headers").toObject().value("authorization").toString();
  // A connection closed without an answer Qt itself tries once more, with
  // the same request; the dialog never repeats it.
  if (route.value("hang").toBool()) sent.removeDuplicates();
  QCOMPARE(sent, tokens);
  if (status.isEmpty()) {
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    return;
  }
  QCOMPARE(dialog.statusLabel()->text(), status);
  // Every failure leaves the dialog rejected with the message in its status label.
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  // Left open with everything usable again.
  for (QWidget* w :
       std::initializer_list<QWidget*>{dialog.generateButton(), dialog.offlineButton(),
                                       dialog.pageChoice(), dialog.textChoice(), dialog.textEdit()})
    QVERIFY(w->isEnabled());
}

void GeneratorTest::noAnswerFromAClosedPort() {
  // A port found by listening and then closing, so nothing listens there and the connection is
  // refused; this needs no running service.
  QTcpServer probe;
  QVERIFY(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  probe.close();
  UseService(QStringLiteral("http://127.0.0.1:%1").arg(port));
  GenerateDialog dialog(&session_);
  Paste(dialog);
  dialog.onGenerate();
  QCOMPARE(dialog.statusLabel()->text(),
           "Brak połączenia z internetem — sprawdź sieć i spróbuj ponownie.");
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void GeneratorTest::cancelledWhileWaiting() {
  if (!NeedService()) QSKIP("no local service (python3)");
  // The answer would come after 5 s; Cancel after a moment abandons it and
  // nothing is accepted later.
  QJsonObject slow = Generated(Configuration({"skok"}));
  // The answer is held back 5 s; the timer rejects the dialog after 200 ms, which can fire only
  // because onGenerate processes events while it waits.
  slow["delay"] = 5;
  QVERIFY(service_.SetRoutes({{"POST /generate", slow}}));
  GenerateDialog dialog(&session_);
  dialog.show();
  Paste(dialog);
  QTimer::singleShot(200, &dialog, &QDialog::reject);
  QElapsedTimer waited;
  waited.start();
  dialog.onGenerate();
  // Returning well before the delay shows the wait was abandoned, not sat out.
  QVERIFY(waited.elapsed() < 4000);
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QVERIFY(dialog.resultText().isEmpty());
  QVERIFY(!dialog.isVisible());
}

void GeneratorTest::refusesWithoutSessionAddressOrSource() {
  if (!NeedService()) QSKIP("no local service (python3)");
  QVERIFY(service_.SetRoutes({{"POST /generate", Generated(Configuration({"skok"}))}}));
  const QString signIn = QStringLiteral("Zaloguj się, aby korzystać z generatora.");
  {
    // A missing session and a session with an empty token both get the sign-in message.
    GenerateDialog dialog(nullptr);
    Paste(dialog);
    dialog.onGenerate();
    QCOMPARE(dialog.statusLabel()->text(), signIn);
    FakeSession signedOut;
    signedOut.token.clear();
    GenerateDialog second(&signedOut);
    Paste(second);
    second.onGenerate();
    QCOMPARE(second.statusLabel()->text(), signIn);
  }
  struct Case {
    const char* name;
    std::function<void(GenerateDialog&)> fill;
    QString status;
  };
  const Case cases[] = {
      {"address without a scheme",
       [](GenerateDialog& d) { d.pageEdit()->setText("www.example.com/klawisze"); },
       "Podaj poprawny adres (zaczynający się od http)."},
      {"ftp address", [](GenerateDialog& d) { d.pageEdit()->setText("ftp://example.com/k.txt"); },
       "Podaj poprawny adres (zaczynający się od http)."},
      {"short address", [](GenerateDialog& d) { d.pageEdit()->setText("  http:/ "); },
       "Podaj poprawny adres (zaczynający się od http)."},
      {"short paste", [](GenerateDialog& d) { Paste(d, "Skok = Spacja\n"); },
       "Wklej więcej tekstu z klawiszami."},
      {"missing file",
       [this](GenerateDialog& d) {
         d.fileChoice()->setChecked(true);
         d.fileEdit()->setText(File("nie-ma.txt"));
       },
       "Nie udało się otworzyć pliku."},
  };
  for (const Case& c : cases) {
    GenerateDialog dialog(&session_);
    c.fill(dialog);
    dialog.onGenerate();
    // Each case is tried online and offline and must give the same message both ways.
    QVERIFY2(dialog.statusLabel()->text() == c.status, c.name);
    dialog.onGenerateOffline();
    QVERIFY2(dialog.statusLabel()->text() == c.status, c.name);
  }
  // No address configured: said so, nothing sent; offline still works.
  QVERIFY(WriteBytes(File("services.json"), "{\"fileServer\": \"http://127.0.0.1:1\"}"));
  GenerateDialog dialog(&session_);
  Paste(dialog);
  dialog.onGenerate();
  QVERIFY(dialog.statusLabel()->text().contains("generatorServer"));
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  dialog.onGenerateOffline();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(service_.TakeRequests(), QStringList());
}

void GeneratorTest::readsPagesAndFiles() {
  if (!NeedService()) QSKIP("no local service (python3)");
  // The head and its script are dropped; the heading and the table rows become the text sent.
  const QString table =
      "<html><head><script>var keys = 'Skok = X';</script></head><body><h1>Sterowanie</h1><table>"
      "<tr><th>Akcja</th><th>Klawisz</th></tr><tr><td>Skok</td><td>Spacja</td></tr>"
      "<tr><td>Bieg</td><td>Shift</td></tr><tr><td>Strzał</td><td>LPM</td></tr>"
      "<tr><td>Przeładuj</td><td>R</td></tr></table></body></html>";
  QVERIFY(service_.SetRoutes(
      {{"/keys.html", QJsonObject{{"text", table}}},
       {"/short.html", QJsonObject{{"text",
                                    "<p>Skok = Spacja</p><script>long long long long "
                                    "long long long long long long long</script>"}}},
       {"/gone.html", QJsonObject{{"status", 404}}},
       {"POST /generate", Generated(Configuration({"skok"}))}}));
  const QString base = service_.base();
  {
    GenerateDialog dialog(&session_);
    // Spaces around the address are trimmed.
    dialog.pageEdit()->setText(" " + base + "/keys.html ");
    dialog.onGenerate();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QJsonArray posts = service_.TakePosts();
    QCOMPARE(Body(posts[0]).value("text").toString(),
             "Sterowanie\nAkcja | Klawisz |\nSkok | Spacja |\nBieg | Shift |\nStrzał | LPM "
             "|\nPrzeładuj | R |");
  }
  {
    // Offline from the same page: the table's four rows.
    GenerateDialog dialog(&session_);
    dialog.pageEdit()->setText(base + "/keys.html");
    dialog.onGenerateOffline();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The offline result is written and loaded as a wheel file: one wheel with four fields, one
    // for each data row of the table.
    WheelFileModel model;
    QVERIFY(WriteBytes(File("offline_page.json"), dialog.resultText().toUtf8()));
    QVERIFY(model.Load(File("offline_page.json"), nullptr));
    QCOMPARE(model.wheels.size(), 1);
    QCOMPARE(model.wheels[0].fields.size(), 4);
  }
  const struct {
    const char* path;
    QString status;
  } failures[] = {
      {"/short.html",
       "Na stronie nie znaleziono tekstu z klawiszami — być może jest ładowany skryptem. "
       "Wklej go ręcznie."},
      {"/gone.html",
       "Nie udało się pobrać strony. Skopiuj tekst z klawiszami i wklej go w polu „Wklejony "
       "tekst”."},
  };
  for (const auto& f : failures) {
    GenerateDialog dialog(&session_);
    dialog.pageEdit()->setText(base + f.path);
    dialog.onGenerate();
    QCOMPARE(dialog.statusLabel()->text(), f.status);
    QVERIFY(dialog.generateButton()->isEnabled());
  }
  // No page failure led to a request to the generator.
  QCOMPARE(Paths(service_.TakePosts()), QStringList());

  // Neither a pipe (opening it would wait for a writer) nor a file too
  // large for a key list is read; neither is a page too large.
  QStringList unreadable{File("ogromny.txt")};
  {
    QFile huge(unreadable[0]);
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over kMaxKeyListBytes.
    QVERIFY(huge.resize(kMaxKeyListBytes + 1));
  }
#ifndef _WIN32
  // A named pipe with no writer; opening it would block, so the dialog must refuse it without
  // opening it.
  QCOMPARE(mkfifo(QFile::encodeName(File("potok.txt")).constData(), 0600), 0);
  unreadable << File("potok.txt");
#endif
  for (const QString& path : unreadable) {
    GenerateDialog dialog(&session_);
    dialog.fileChoice()->setChecked(true);
    dialog.fileEdit()->setText(path);
    dialog.onGenerateOffline();
    QCOMPARE(dialog.statusLabel()->text(), QString("Nie udało się otworzyć pliku."));
  }
  // A page larger than kMaxKeyListBytes is refused with the page-download message.
  const QJsonArray bulky{QJsonObject{{"name", "a.bin"}, {"random", kMaxKeyListBytes + 1}}};
  QVERIFY(service_.SetRoutes({{"/huge.html", QJsonObject{{"zip", bulky}}}}));
  {
    GenerateDialog dialog(&session_);
    dialog.pageEdit()->setText(base + "/huge.html");
    dialog.onGenerateOffline();
    QCOMPARE(dialog.statusLabel()->text(),
             QString("Nie udało się pobrać strony. Skopiuj tekst z klawiszami i wklej go w polu "
                     "„Wklejony tekst”."));
  }
  // Setting the page routes replaced the generate route, so it is put back for the file case.
  QVERIFY(service_.SetRoutes({{"POST /generate", Generated(Configuration({"skok"}))}}));

  // A file: its byte-order mark dropped, no minimum length.
  QVERIFY(WriteBytes(File("klawisze.txt"), "\xEF\xBB\xBFSkok = Spacja\n"));
  GenerateDialog dialog(&session_);
  dialog.fileChoice()->setChecked(true);
  dialog.fileEdit()->setText(File("klawisze.txt") + "  ");
  dialog.onGenerate();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(Body(service_.TakePosts()[0]).value("text").toString(), "Skok = Spacja");
}

void GeneratorTest::repairsVoicePhrasesOnce_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QStringList>("voices");
  QTest::addColumn<QJsonObject>("repairRoute");
  QTest::addColumn<bool>("repairSent");
  QTest::addColumn<QStringList>("rejected");    // in the repair request
  QTest::addColumn<QStringList>("duplicates");  // in the repair request
  QTest::addColumn<QStringList>("finalVoices");
  QTest::addColumn<QStringList>("notes");

  // "Skok" and "skok|hop" count as the same phrase, "skok"; "kucnij zzz" holds two words the model
  // rejects; "bieg" is fine.
  const QStringList problems{"Skok", "skok|hop", "kucnij zzz", "bieg"};
  const QStringList fixed{"skok", "wysoki skok", "kucki", "bieg"};
  const QJsonObject repaired = Generated(Configuration(fixed));
  const QString notChecked =
      "Nie sprawdzono fraz ze słownikiem mowy — pobierz model rozpoznawania mowy dla języka "
      "interfejsu "
      "w Ustawieniach, aby generator weryfikował komendy głosowe.";
  const QString stillUnknown =
      "Nie udało się poprawić słów: kucnij, zzz — te komendy mogą nie działać głosem.";
  const QString stillRepeated = "Powtórzone frazy: skok — nadaj im różne nazwy.";
  // Nothing to repair: no /repair request, the first answer is the result.
  QTest::newRow("nothing to repair")
      << "pl" << QStringList{"skok", "bieg"} << repaired << false << QStringList() << QStringList()
      << QStringList{"skok", "bieg"} << QStringList{"Pozostały dziś 1 generacja(e)."};
  QTest::newRow("repaired") << "pl" << problems << repaired << true << QStringList{"kucnij", "zzz"}
                            << QStringList{"skok"} << fixed
                            << QStringList{"Pozostały dziś 1 generacja(e)."};
  // A failed repair keeps the first configuration, and the notes list what is still wrong.
  QTest::newRow("repair fails, the first stays")
      << "pl" << problems << Status(503) << true << QStringList{"kucnij", "zzz"}
      << QStringList{"skok"} << problems
      << QStringList{stillUnknown, stillRepeated, "Pozostały dziś 1 generacja(e)."};
  QTest::newRow("repair answers nonsense, the first stays")
      << "pl" << problems << QJsonObject{{"json", QJsonObject{{"result", "nic"}}}} << true
      << QStringList{"kucnij", "zzz"} << QStringList{"skok"} << problems
      << QStringList{stillUnknown, stillRepeated, "Pozostały dziś 1 generacja(e)."};
  // Without a model nothing is rejected, but duplicates alone still trigger the repair.
  QTest::newRow("no model: duplicates only")
      << "en" << problems << Status(503) << true << QStringList() << QStringList{"skok"} << problems
      << QStringList{notChecked, stillRepeated, "Pozostały dziś 1 generacja(e)."};
  // Without a model and without duplicates, no repair is asked for.
  QTest::newRow("no model, no duplicates: no repair")
      << "en" << QStringList{"kucnij zzz"} << repaired << false << QStringList() << QStringList()
      << QStringList{"kucnij zzz"} << QStringList{notChecked, "Pozostały dziś 1 generacja(e)."};
}

void GeneratorTest::repairsVoicePhrasesOnce() {
  if (!NeedService()) QSKIP("no local service (python3)");
  QFETCH(QString, language);
  QFETCH(QStringList, voices);
  QFETCH(QJsonObject, repairRoute);
  QFETCH(bool, repairSent);
  QFETCH(QStringList, rejected);
  QFETCH(QStringList, duplicates);
  QFETCH(QStringList, finalVoices);
  QFETCH(QStringList, notes);
  SetLanguage(language);
  // remaining 1 in the first answer, so every row's notes end with the count.
  const QJsonObject first = Generated(Configuration(voices), 1);
  QVERIFY(service_.SetRoutes({{"POST /generate", first}, {"POST /repair", repairRoute}}));
  GenerateDialog dialog(&session_);
  Paste(dialog);
  dialog.onGenerate();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.notes(), notes);
  const QJsonObject result = QJsonDocument::fromJson(dialog.resultText().toUtf8()).object();
  QCOMPARE(result, Configuration(finalVoices));

  const QJsonArray posts = service_.TakePosts();
  QCOMPARE(Paths(posts),
           repairSent ? QStringList({"/generate", "/repair"}) : QStringList{"/generate"});
  if (!repairSent) return;
  const QJsonObject repair = Body(posts[1]);
  QCOMPARE(repair.value("text").toString(), kPasted.trimmed());
  QCOMPARE(repair.value("lang").toString(), language);
  // previous is the first answer's raw result string, fence included.
  QCOMPARE(repair.value("previous").toString(),
           first.value("json").toObject().value("result").toString());
  QCOMPARE(repair.value("rejected").toVariant().toStringList(), rejected);
  QCOMPARE(repair.value("duplicates").toVariant().toStringList(), duplicates);
  const QStringList substitutes = repair.value("substitutes").toVariant().toStringList();
  // For kucnij the repair request offers replacement words, and both of these must be among them.
  if (rejected.contains("kucnij")) {
    QVERIFY(substitutes.contains("kucki"));
    QVERIFY(substitutes.contains("przysiad"));
  } else {
    QCOMPARE(substitutes, QStringList());
  }
  // The repair goes out with the same token as the first request.
  QCOMPARE(posts[1].toObject().value("headers").toObject().value("authorization").toString(),
           "Bearer tok1");
}

void GeneratorTest::generatesOffline() {
  // Pending requests are drained, so the final check sees only what this offline run sent; a null
  // session shows offline generation needs no sign-in.
  if (serviceStarted_) service_.TakeRequests();
  GenerateDialog dialog(nullptr);
  // Extra lines: a second "Kucnij" already in kPasted, a line with no key, and a phrase holding
  // "qq".
  Paste(dialog, kPasted + "Kucnij = C\nto nie jest klawisz\nLeczenie qq = H\n");
  dialog.onGenerateOffline();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(WriteBytes(File("offline.json"), dialog.resultText().toUtf8()));
  WheelFileModel model;
  QString error;
  QVERIFY2(model.Load(File("offline.json"), &error), qPrintable(error));
  QCOMPARE(model.wheels.size(), 1);
  QStringList voices;
  for (const FieldModel& f : model.wheels[0].fields) voices << f.voice;
  // The Polish model does not know "kucnij" (a similar word it knows comes
  // in) nor "qq" (too short to have similar words: left out).
  QCOMPARE(voices, QStringList({"skok", "bieg", "kucki", "strzał", "leczenie"}));
  QCOMPARE(
      dialog.notes(),
      QStringList({"Słowa nieznane modelowi mowy zastąpiono podobnymi: kucnij → kucki.",
                   "Pominięto w frazach słowa nieznane modelowi mowy: qq.",
                   "Pominięto 1 powtórzonych czynności.", "Pominięto 1 niezrozumiałych wierszy."}));
  if (serviceStarted_) QCOMPARE(service_.TakeRequests(), QStringList());

  // Nothing understood: said in the dialog, which stays open.
  GenerateDialog nothing(nullptr);
  Paste(nothing, "To jest tylko opis gry, bez żadnej listy klawiszy do użycia.");
  nothing.onGenerateOffline();
  QCOMPARE(nothing.result(), int(QDialog::Rejected));
  QVERIFY(nothing.statusLabel()->text().startsWith("Nie znaleziono w tekście żadnych klawiszy"));
  QVERIFY(nothing.offlineButton()->isEnabled());

  // No model for the language: phrases as written, and said so.
  SetLanguage("en");
  GenerateDialog unchecked(nullptr);
  Paste(unchecked, "Jump = Space\nCrouch zzz = Ctrl\nSprint = Shift\nFire = Left mouse button\n");
  unchecked.onGenerateOffline();
  QCOMPARE(unchecked.result(), int(QDialog::Accepted));
  // The phrase is lowercased but its unknown word is kept.
  QVERIFY(unchecked.resultText().contains("\"crouch zzz\""));
  QCOMPARE(unchecked.notes().size(), 1);
  QVERIFY(unchecked.notes()[0].startsWith("Nie sprawdzono fraz"));
}

void GeneratorTest::handsOverToTheWheelEditor() {
  WheelEditorPage page(&session_);
  QList<SeenBox> seen;
  // The offline result becomes generated_config.json, loaded into the editor as modified and
  // unsaved, followed by one done box answered Ok.
  AnswerGeneratorOffline([&seen] { AnswerBox(&seen, QMessageBox::Ok); });
  page.generateWithAi();
  const QString path = File("generated_config.json");
  QVERIFY(QFileInfo::exists(path));
  QCOMPARE(QFileInfo(page.model().path), QFileInfo(path));
  QVERIFY(page.isModified());
  QVERIFY(page.titleLabel()->text().endsWith(" *"));
  QCOMPARE(page.model().wheels[0].fields.size(), 4);
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].title, "Generator konfiguracji");
  QVERIFY(seen[0].text.startsWith("Gotowe! Przejrzyj koła i zapisz, jeśli pasują.\n\n• "));

  // Modified: the question first; No leaves everything as it was.
  QList<SeenBox> asked;
  // Answering No to the unsaved-changes question stops before the generator opens.
  AnswerBox(&asked, QMessageBox::No);
  page.generateWithAi();
  QCOMPARE(asked.size(), 1);
  QCOMPARE(asked[0].text, "Niezapisane zmiany zostaną utracone. Kontynuować?");
  QVERIFY(page.isModified());

  // Cancelled: nothing written.
  QFile::remove(path);
  // A fresh editor with no session; Escape rejects the dialog, so no file is written and nothing
  // gets loaded.
  WheelEditorPage fresh(nullptr);
  AnswerNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  fresh.generateWithAi();
  QVERIFY(!QFileInfo::exists(path));
  QVERIFY(!fresh.isLoaded());
}

void GeneratorTest::handsOverToTheStartPage() {
  FakeStartEngine engine;
  WheelEditorPage editor(&session_);
  StartPage page(engine, &editor, &session_);
  QList<SeenBox> seen;
  // With no profile selected the page only shows a box; no dialog opens.
  AnswerBox(&seen, QMessageBox::Ok);
  page.generateWheels();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].text, "Najpierw utwórz lub wybierz profil gry.");

  // The profile's name is used as the file name both here and for the generated wheel file,
  // wheels/<name>-ai.json.
  const QString sanitised = File("gameprofiles/Gra_ 2_3.json");
  QVERIFY(WriteBytes(
      sanitised,
      Compact({{"exeName", "gra.exe"}, {"exePath", ""}, {"scheme", ""}, {"wheel", ""}}).toUtf8()));
  page.loadProfile("Gra_ 2_3");
  QCOMPARE(page.currentProfile(), "Gra_ 2_3");
  // Calls from loading the profile are cleared, so only the activation made by generating is
  // counted.
  engine.calls.clear();

  seen.clear();
  AnswerGeneratorOffline([&seen] { AnswerBox(&seen, QMessageBox::Ok); });
  page.generateWheels();
  const QString target = File("wheels/Gra_ 2_3-ai.json");
  QVERIFY(QFileInfo::exists(target));
  QCOMPARE(QFileInfo(page.wheelFile()), QFileInfo(target));
  QCOMPARE(QFileInfo(editor.model().path), QFileInfo(target));
  // The new wheel file is made active exactly once.
  QCOMPARE(engine.calls, QStringList{"activate:Gra_ 2_3-ai.json"});
  const QJsonObject profile = QJsonDocument::fromJson(ReadBytes(sanitised)).object();
  // The profile's wheel now points at the new file, and its other keys are kept.
  QCOMPARE(QFileInfo(profile.value("wheel").toString()), QFileInfo(target));
  QCOMPARE(profile.value("exeName").toString(), "gra.exe");
  QCOMPARE(seen.size(), 1);
  QVERIFY(
      seen[0].text.startsWith("Gotowe! Wygenerowane koła są w pliku Gra_ 2_3-ai.json i ustawione w "
                              "profilu „Gra_ 2_3”."));
  QVERIFY(seen[0].text.contains("\n\n• "));

  // A second time: asked before the file is replaced; No keeps it.
  QVERIFY(WriteBytes(
      target,
      "{\"wheels\": [{\"name\": \"mine\", \"actions\": [{\"name\": \"x\", \"key\": \"x\"}]}]}"));
  const QByteArray mine = ReadBytes(target);
  seen.clear();
  AnswerGeneratorOffline([&seen] { AnswerBox(&seen, QMessageBox::No); });
  page.generateWheels();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].text,
           "Plik Gra_ 2_3-ai.json już istnieje. Zastąpić go nową wygenerowaną konfiguracją?");
  QCOMPARE(ReadBytes(target), mine);

  seen.clear();
  AnswerGeneratorOffline([&seen] {
    // Yes to replacing, then Ok to the done box: two boxes in all.
    AnswerBox(&seen, QMessageBox::Yes, [&seen] { AnswerBox(&seen, QMessageBox::Ok); });
  });
  page.generateWheels();
  QCOMPARE(seen.size(), 2);
  QVERIFY(ReadBytes(target) != mine);
  QCOMPARE(page.wheelModel().wheels[0].fields.size(), 4);

  // Locked: refused before anything.
  page.setLocked(true);
  seen.clear();
  AnswerBox(&seen, QMessageBox::Ok);
  page.generateWheels();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].title, "Profil zablokowany");
}

void GeneratorTest::usableByKeyboardAndScreenReaders() {
  if (serviceStarted_)
    QVERIFY(service_.SetRoutes({{"POST /generate", Generated(Configuration({"skok"}))}}));
  GenerateDialog dialog(&session_);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(dialog.windowTitle(), "Generuj konfigurację kół (AI)");
  QVERIFY(dialog.minimumWidth() >= 560);
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    // Every visible widget reachable by Tab must have an accessible name; the class name
    // identifies the one that fails.
    if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
  }
  // The page choice is the default, and only its input is enabled.
  QVERIFY(dialog.pageChoice()->isChecked());
  QVERIFY(dialog.pageEdit()->isEnabled());
  QVERIFY(!dialog.fileEdit()->isEnabled());
  QVERIFY(!dialog.textEdit()->isEnabled());
  QVERIFY(dialog.textEdit()->minimumHeight() >= 120);
  if (const QString shots = velmor::test::ScreenshotDir(); !shots.isEmpty())
    dialog.grab().save(QDir(shots).filePath("generator-dialog.png"));

  // Arrows move between the choices, and the inputs follow.
  dialog.pageChoice()->setFocus(Qt::TabFocusReason);
  // Arrow keys move the check between the choices, and each choice's input is enabled as it is
  // checked.
  QTest::keyClick(dialog.pageChoice(), Qt::Key_Down);
  QVERIFY(dialog.fileChoice()->isChecked());
  QVERIFY(dialog.fileEdit()->isEnabled());
  QTest::keyClick(dialog.fileChoice(), Qt::Key_Down);
  QVERIFY(dialog.textChoice()->isChecked());
  QVERIFY(dialog.textEdit()->isEnabled());

  // Enter in the pasted text is a new line, not "Generuj".
  dialog.textEdit()->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(dialog.textEdit(), "Skok = Spacja");
  // Return inserts a line break; an empty status and no posts show that generation did not start.
  QTest::keyClick(dialog.textEdit(), Qt::Key_Return);
  QTest::keyClicks(dialog.textEdit(), "Bieg = Shift");
  QCOMPARE(dialog.textEdit()->toPlainText(), "Skok = Spacja\nBieg = Shift");
  QVERIFY(dialog.isVisible());
  QVERIFY(dialog.statusLabel()->text().isEmpty());
  if (serviceStarted_) QCOMPARE(service_.TakePosts(), QJsonArray());

  // Escape cancels.
  QTest::keyClick(dialog.textEdit(), Qt::Key_Escape);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

int main(int argc, char** argv) {
  // Preferences of the test's own, never the user's.
  QTemporaryDir config;
  // Set before QApplication exists, so settings are stored in a folder that lives until main
  // returns.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  GeneratorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "generator_test.moc"
