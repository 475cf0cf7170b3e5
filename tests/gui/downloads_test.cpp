// Model and voice downloads: the tables and the button, the file server's
// address, the archive checks, and the download sequences against a local
// HTTP server (tests/support/file_server.py), each failure leaving the
// program folder as it was.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

#include "gui/shell/program_dir.h"
#include "gui/shell/service_address.h"
#include "gui/voice/archive_unpack.h"
#include "gui/voice/downloads.h"
#include "gui/voice/zip_entries.h"
#include "test_service.h"
#include "zip_builder.h"

using namespace velmor::gui;
using velmor::test::MakeZip;
using velmor::test::ZipFixtureEntry;

namespace {

// The warning after a failed speech-model download; kDownloadFailed is the general text that the
// voice downloads show.
const QString kModelDownloadFailed =
    QStringLiteral("Pobieranie modelu nie powiodło się — sprawdź połączenie z internetem.");
const QString kDownloadFailed =
    QStringLiteral("Pobieranie nie powiodło się — sprawdź połączenie z internetem.");

// Creates the parent folders first, so nested paths such as piper/voice-pl-f.onnx can be written
// in one call.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything under `dir`, relative, sorted: what a failed sequence must
// leave as it found it.
QStringList Tree(const QString& dir) {
  QStringList all;
  // Hidden and system entries are listed too, so staging folders whose names begin with a dot
  // count as changes.
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) all << QDir(dir).relativeFilePath(it.next());
  all.sort();
  return all;
}

// A route for the local file server: the entries of the zip it is to serve and the delivery mode,
// passed through as given. The modes used in this file are whole, slow and broken.
QJsonObject ZipRoute(const QJsonArray& entries, const QString& delivery = QStringLiteral("whole")) {
  return {{QStringLiteral("zip"), entries}, {QStringLiteral("delivery"), delivery}};
}

// The mode is octal: the default 0644 is a plain file that can be read but not run.
QJsonObject Entry(const QString& name, const QString& text = QStringLiteral("x"), int mode = 0644) {
  return {{QStringLiteral("name"), name},
          {QStringLiteral("text"), text},
          {QStringLiteral("mode"), mode}};
}

// An entry that does not compress, big enough to arrive in many chunks.
QJsonObject Bulky(const QString& name) {
  return {{QStringLiteral("name"), name}, {QStringLiteral("random"), 300000}};
}

// Answers the sequence's dialogs as the user would: Yes to a question, OK
// to a warning, and, when asked to, Cancel on the progress dialog once some
// of the file has arrived. Keeps what each showed: the progress dialog's
// label is taken whenever it is painted, as the user sees it.
class User : public QObject {
 public:
  // Looks for dialogs every five milliseconds and watches paint events application-wide; the
  // destructor removes the filter again.
  explicit User(QMessageBox::StandardButton answer = QMessageBox::Yes) : answer_(answer) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
    qApp->installEventFilter(this);
  }
  ~User() override { qApp->removeEventFilter(this); }

  bool cancelMidway = false;
  bool cancelWithEscape = false;
  QStringList questions;
  QStringList warnings;
  QStringList titles;
  QStringList labels;  // each progress label as it changed
  // Cleared as soon as any painted progress dialog has an accessible name that differs from its
  // label.
  bool nameFollowedLabel = true;
  bool windowModal = true;
  bool cancelled = false;

 protected:
  // Always returns false, so paint events still reach the dialog; the filter only watches.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (auto* progress = widget ? qobject_cast<QProgressDialog*>(widget->window()) : nullptr)
        Note(progress);
    }
    return false;
  }

 private:
  void Note(QProgressDialog* progress) {
    titles << progress->windowTitle();
    const QString label = progress->labelText();
    // Only a change of label is recorded, so the many repaints of one stage leave a single entry.
    if (labels.isEmpty() || labels.back() != label) labels << label;
    if (progress->accessibleName() != label) nameFollowedLabel = false;
    if (progress->windowModality() != Qt::WindowModal) windowModal = false;
  }

  // Handles at most one message box per tick and returns after clicking, because the click can
  // close the box and change the top-level windows being iterated.
  void Look() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        titles << box->windowTitle();
        // Questions get the answer given to the constructor; every other box is taken as a warning
        // and closed with OK.
        if (box->icon() == QMessageBox::Question) {
          questions << box->text();
          box->button(answer_)->click();
        } else {
          warnings << box->text();
          box->button(QMessageBox::Ok)->click();
        }
        return;
      }
      if (auto* progress = qobject_cast<QProgressDialog*>(w)) {
        Note(progress);
        // Cancels once, and only after the percentage bar has moved: value above zero with a
        // maximum of 100. A busy indicator or an empty bar is left alone.
        if (cancelMidway && !cancelled && progress->value() > 0 && progress->maximum() == 100) {
          // As the user does: the dialog's button (cancel() alone would only
          // hide the dialog).
          cancelled = true;
          if (cancelWithEscape)
            QTest::keyClick(progress, Qt::Key_Escape);
          else if (auto* button = progress->findChild<QPushButton*>())
            button->click();
        }
      }
    }
  }

  QMessageBox::StandardButton answer_;
  QTimer timer_;
};

}  // namespace

class DownloadsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();

  void speechModelTable();
  void naturalVoiceTable_data();
  void naturalVoiceTable();
  void buttonFollowsInstallation();
  void serviceAddress_data();
  void serviceAddress();
  void expandArchiveCommandQuotesPaths();
  void zipListing_data();
  void zipListing();
  void unsafeEntryNames();
  void unpackReplacesItemsOnlyWhenComplete();

  void noFileServerIsSaid();
  void modelInstalls();
  void modelFailureKeepsFolder_data();
  void modelFailureKeepsFolder();
  void voiceInstallsEngineFirst();
  void cancelledEngineStopsSequence();
  void voiceFailureKeepsOldVoice_data();
  void voiceFailureKeepsOldVoice();

 private:
  QString Program(const QString& name = {}) const {
    return name.isEmpty() ? program_ : QDir(program_).filePath(name);
  }
  void UseServer();
  bool NeedServer();

  std::unique_ptr<QTemporaryDir> root_;
  QString program_;
  TestService server_;
  // Set once in initTestCase; server tests skip when the server could not be started.
  bool serverUp_ = false;
  // Wine's PowerShell is a stub: there the Windows program's unpacking
  // fails, and the sequences must end as their failure path says.
  const bool unpackWorks_ = qEnvironmentVariableIsEmpty("VELMOR_TEST_UNPACK_FAILS");
  // A visible parent for the sequences' dialogs; window modality is checked against it.
  std::unique_ptr<QWidget> window_;
};

// The file server is started once for all tests; only whether it came up is remembered.
void DownloadsTest::initTestCase() {
  serverUp_ = server_.Start();
}

// Each test gets a new root with a new program folder, so Tree snapshots start from a known state.
void DownloadsTest::init() {
  root_ = std::make_unique<QTemporaryDir>();
  QVERIFY(root_->isValid());
  // The program folder one level down: an entry that escapes it would land
  // in the root, where the test can see it.
  program_ = root_->filePath(QStringLiteral("program"));
  QVERIFY(QDir().mkpath(program_));
  SetProgramDirForTesting(program_);
  // Shown so that the dialogs have a visible window to be modal to.
  window_ = std::make_unique<QWidget>();
  window_->resize(300, 200);
  window_->show();
}

// Points services.json at the local server and clears the server's request log, so each test sees
// only the requests it caused.
void DownloadsTest::UseServer() {
  QVERIFY(WriteBytes(
      Program(QStringLiteral("services.json")),
      QJsonDocument(QJsonObject{{QStringLiteral("fileServer"), server_.base()}}).toJson()));
  server_.TakeGetPaths();
}

// Returns false without touching the folder when no server is running; callers then skip.
bool DownloadsTest::NeedServer() {
  if (!serverUp_) return false;
  UseServer();
  return true;
}

void DownloadsTest::speechModelTable() {
  QCOMPARE(SpeechModelFolder(QStringLiteral("ko")), QStringLiteral("vosk-model-small-ko-0.22"));
  QCOMPARE(SpeechModelMegabytes(QStringLiteral("ko")), 83);
  QCOMPARE(SpeechModelFolder(QStringLiteral("zh_CN")), QStringLiteral("vosk-model-small-cn-0.22"));
  QCOMPARE(SpeechModelFolder(QStringLiteral("en")), QStringLiteral("vosk-model-small-en-us-0.15"));
  // The code without a region, zh, has no model; only zh_CN does.
  QVERIFY(SpeechModelFolder(QStringLiteral("zh")).isEmpty());

  // Korean with the model missing asks for 83 MB; with it present nothing
  // is asked; a language without a model asks nothing either.
  {
    // Answering No to the question makes the offer return false.
    User user(QMessageBox::No);
    QVERIFY(!OfferSpeechModel(QStringLiteral("ko"), window_.get()));
    QCOMPARE(user.questions,
             QStringList{QStringLiteral("Komendy głosowe w tym języku wymagają pobrania modelu "
                                        "rozpoznawania mowy (83 MB). Pobrać teraz?")});
    QCOMPARE(user.titles, QStringList{QStringLiteral("Velmor")});
  }
  // A folder of the model's name counts as an installed model.
  QVERIFY(QDir().mkpath(Program(QStringLiteral("vosk-model-small-ko-0.22"))));
  // A file of the folder's name is no model.
  QVERIFY(WriteBytes(Program(QStringLiteral("vosk-model-small-ja-0.22")), "x"));
  QVERIFY(!IsSpeechModelInstalled(QStringLiteral("ja")));
  User user(QMessageBox::No);
  // An installed model makes the offer succeed without any question.
  QVERIFY(OfferSpeechModel(QStringLiteral("ko"), window_.get()));
  // A language with no model gets false and no question.
  QVERIFY(!OfferSpeechModel(QStringLiteral("xx"), window_.get()));
  // Gives the polling timer a chance to see a box before the check that none was asked.
  QCoreApplication::processEvents();
  QVERIFY(user.questions.isEmpty());
}

void DownloadsTest::naturalVoiceTable_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("gender");
  QTest::addColumn<QString>("id");
  QTest::addColumn<bool>("bothGenders");
  QTest::addColumn<QString>("button");  // with the engine missing
  QTest::addColumn<bool>("enabled");
  // With no engine installed, the size on the button is the whole download, engine included;
  // Korean and Japanese have no voice, so the button is disabled.
  QTest::newRow("Polish female") << "pl"
                                 << "f"
                                 << "pl-f" << true << "Pobierz naturalny głos (83 MB)" << true;
  QTest::newRow("English male") << "en"
                                << "m"
                                << "en-m" << true << "Pobierz naturalny głos (83 MB)" << true;
  QTest::newRow("German, one voice") << "de"
                                     << "m"
                                     << "de" << false << "Pobierz naturalny głos (83 MB)" << true;
  QTest::newRow("Italian 62 MB") << "it"
                                 << "f"
                                 << "it" << false << "Pobierz naturalny głos (84 MB)" << true;
  QTest::newRow("Ukrainian 74 MB") << "uk"
                                   << "f"
                                   << "uk" << false << "Pobierz naturalny głos (96 MB)" << true;
  QTest::newRow("Korean") << "ko"
                          << "f"
                          << "ko" << false << "Głos Piper niedostępny dla tego języka" << false;
  QTest::newRow("Japanese") << "ja"
                            << "m"
                            << "ja" << false << "Głos Piper niedostępny dla tego języka" << false;
}

void DownloadsTest::naturalVoiceTable() {
  QFETCH(QString, code);
  QFETCH(QString, gender);
  QFETCH(QString, id);
  QFETCH(bool, bothGenders);
  QFETCH(QString, button);
  QFETCH(bool, enabled);
  QCOMPARE(NaturalVoiceId(code, gender), id);
  QCOMPARE(HasBothVoiceGenders(code), bothGenders);
  const NaturalVoiceButton state = NaturalVoiceButtonState(code, gender);
  QCOMPARE(state.text, button);
  QCOMPARE(state.enabled, enabled);
}

void DownloadsTest::buttonFollowsInstallation() {
  const QString pl = QStringLiteral("pl"), f = QStringLiteral("f"), m = QStringLiteral("m");
  // A voice without the engine is not installed; the Windows program's name
  // does not count on Linux and the other way round.
  QVERIFY(WriteBytes(Program(QStringLiteral("piper/voice-pl-f.onnx")), "voice"));
  QVERIFY(!IsNaturalVoiceInstalled(pl, f));
  QCOMPARE(NaturalVoiceButtonState(pl, f).text, QStringLiteral("Pobierz naturalny głos (83 MB)"));

  // The engine's file name depends on the platform, which is why a Windows name does not count on
  // Linux and a Linux name does not count on Windows.
  QVERIFY(WriteBytes(Program(QStringLiteral("piper/") + PiperProgramName()), "engine"));
  QVERIFY(IsPiperEngineInstalled());
  QVERIFY(IsNaturalVoiceInstalled(pl, f));
  const NaturalVoiceButton installed = NaturalVoiceButtonState(pl, f);
  QCOMPARE(installed.text, QStringLiteral("Naturalny głos: zainstalowany"));
  QVERIFY(!installed.enabled);
  // The other gender: the engine is there, so only the voice's size.
  const NaturalVoiceButton male = NaturalVoiceButtonState(pl, m);
  QCOMPARE(male.text, QStringLiteral("Pobierz naturalny głos (61 MB)"));
  QVERIFY(male.enabled);
  // The German male voice alone is 61 MB, as is the Polish male voice here once the engine is
  // present.
  QCOMPARE(NaturalVoiceDownloadMegabytes(QStringLiteral("de"), m), 61);
}

void DownloadsTest::serviceAddress_data() {
  QTest::addColumn<QByteArray>("file");  // empty: no services.json
  QTest::addColumn<QString>("expected");
  // Every rejected form gives an empty address: only http and https with a host are accepted, and
  // a byte-order mark at the start of the file is tolerated.
  QTest::newRow("no file") << QByteArray() << "";
  QTest::newRow("not JSON") << QByteArray("fileServer=http://x") << "";
  QTest::newRow("member missing") << QByteArray("{\"updateFeed\": \"https://u.example\"}") << "";
  QTest::newRow("not a string") << QByteArray(R"({"fileServer": 8123})") << "";
  QTest::newRow("ftp") << QByteArray("{\"fileServer\": \"ftp://127.0.0.1/\"}") << "";
  QTest::newRow("no host") << QByteArray("{\"fileServer\": \"http:///models\"}") << "";
  QTest::newRow("relative") << QByteArray(R"({"fileServer": "127.0.0.1:8123"})") << "";
  QTest::newRow("http") << QByteArray("{\"fileServer\": \"http://127.0.0.1:8123\"}")
                        << "http://127.0.0.1:8123";
  QTest::newRow("byte-order mark, https")
      << QByteArray("\xEF\xBB\xBF{\"fileServer\": \"https://files.example/velmor/\"}")
      << "https://files.example/velmor/";
}

void DownloadsTest::serviceAddress() {
  QFETCH(QByteArray, file);
  QFETCH(QString, expected);
  if (!file.isEmpty()) QVERIFY(WriteBytes(Program(QStringLiteral("services.json")), file));
  // The address is read from services.json in the program folder that init set.
  const QUrl url = ServiceAddress(QStringLiteral("fileServer"));
  QCOMPARE(url.toString(), expected);
  if (!url.isEmpty()) {
    // A path below the base keeps the base's own path.
    const QUrl model = ServiceUrl(url, QStringLiteral("/models/pl.zip"));
    QCOMPARE(model.toString(), (expected.endsWith(u'/') ? expected.chopped(1) : expected) +
                                   QStringLiteral("/models/pl.zip"));
  }
}

// The paths contain both a plain apostrophe and a typographic one, each of which ends a
// single-quoted PowerShell string.
void DownloadsTest::expandArchiveCommandQuotesPaths() {
  const ProcessCommand command =
      ExpandArchiveCommand(QStringLiteral("C:\\Users\\O'Brien\\Velmor\\voice-model-pl.zip"),
                           QStringLiteral("C:\\Users\\O\u2019Neil\\Velmor\\.unpack-1\\content"));
  QCOMPARE(command.program, QStringLiteral("powershell"));
  // Inside single quotes each apostrophe is doubled, so O'Brien becomes O''Brien and the
  // typographic one is doubled the same way; -LiteralPath stops PowerShell from reading wildcards
  // in the path.
  QCOMPARE(command.arguments,
           (QStringList{QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"),
                        QStringLiteral("Bypass"), QStringLiteral("-Command"),
                        QStringLiteral("Expand-Archive -LiteralPath "
                                       "'C:\\Users\\O''Brien\\Velmor\\voice-model-pl.zip' "
                                       "-DestinationPath "
                                       "'C:\\Users\\O\u2019\u2019Neil\\Velmor\\.unpack-1\\content' "
                                       "-Force")}));
  // Three minutes, in milliseconds.
  QCOMPARE(kExpandArchiveTimeoutMs, 180000);
}

void DownloadsTest::zipListing_data() {
  QTest::addColumn<QByteArray>("zip");
  QTest::addColumn<bool>("readable");
  QTest::addColumn<QString>("refused");  // the first entry refused, when readable

  // Copies the builder's bytes into a QByteArray, keeping any embedded zero bytes.
  auto bytes = [](const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); };
  // 040755 is a directory mode; entries without a mode take the builder's default.
  const std::string good = MakeZip({{"model/", "", 040755}, {"model/am/final.mdl", "data"}});
  std::size_t end = 0;
  // end receives the offset of the end-of-central-directory record that the damaged rows patch.
  const std::string two = MakeZip({{"a.txt", "aaaa"}, {"b.txt", "bbbb"}}, &end);

  QTest::newRow("good") << bytes(good) << true << "";
  QTest::newRow("link entry") << bytes(MakeZip(
                                     {{"piper/", "", 040755}, {"piper/lib", "/etc", 0120777}}))
                              << true << "piper/lib";
  QTest::newRow("dot-dot") << bytes(MakeZip({{"ok.txt", "x"}, {"model/../../evil.txt", "x"}}))
                           << true << "model/../../evil.txt";
  QTest::newRow("absolute") << bytes(MakeZip({{"/tmp/evil.txt", "x"}})) << true << "/tmp/evil.txt";
  QTest::newRow("drive letter") << bytes(MakeZip({{"C:evil.txt", "x"}})) << true << "C:evil.txt";
  QTest::newRow("backslash") << bytes(MakeZip({{"..\\evil.txt", "x"}})) << true << "..\\evil.txt";
  QTest::newRow("link made on Windows")
      << bytes(MakeZip({{"a.txt", "x", 0}, {"lib", "/etc", 0120777, 0}})) << true << "lib";
  QTest::newRow("device file") << bytes(MakeZip({{"dev", "", 020644}})) << true << "dev";
  QTest::newRow("empty archive") << bytes(MakeZip({})) << true << "";
  QTest::newRow("truncated") << bytes(good.substr(0, good.size() - 10)) << false << "";
  QTest::newRow("cut before the directory") << bytes(good.substr(0, 40)) << false << "";
  QTest::newRow("empty file") << QByteArray() << false << "";
  {
    std::string lie = two;
    // In that record, offset 8 is the entry count on this disk and offset 10 the total count; both
    // are set to 3 while only two records follow.
    lie[end + 10] = 3;  // three entries claimed, two recorded
    lie[end + 8] = 3;
    QTest::newRow("count that lies") << bytes(lie) << false << "";
    std::string fewer = two;
    fewer[end + 10] = 1;  // one claimed: a record is left over
    fewer[end + 8] = 1;
    QTest::newRow("count too small") << bytes(fewer) << false << "";
  }
  {
    std::string outside = two;
    // Offset 16 holds the central directory's offset; setting its low byte to 0xF0 points past the
    // end of this small archive.
    outside[end + 16] = char(0xF0);  // the directory's offset past the end
    QTest::newRow("offset out of bounds") << bytes(outside) << false << "";
    std::string zip64 = two;
    // An offset of 0xFFFFFFFF marks a Zip64 archive, which the reader does not accept.
    for (int i = 0; i < 4; ++i) zip64[end + 16 + i] = char(0xFF);
    QTest::newRow("zip64") << bytes(zip64) << false << "";
    std::string local = two;
    // Breaks the first byte of the first local header's signature, so the entry its directory
    // record points to is no longer there.
    local[0] = 'X';  // the first entry's local header is gone
    QTest::newRow("damaged local header") << bytes(local) << false << "";
  }
}

void DownloadsTest::zipListing() {
  QFETCH(QByteArray, zip);
  QFETCH(bool, readable);
  QFETCH(QString, refused);
  // The reader takes raw bytes; an empty array gives an empty span, which must be reported as
  // unreadable.
  const ZipListing listing = ReadZipEntries(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(zip.constData()),
                                    static_cast<std::size_t>(zip.size())));
  QCOMPARE(listing.ok, readable);
  if (!readable) {
    QVERIFY(!listing.error.empty());
    return;
  }
  // Null when every entry is allowed; the empty string then matches the rows that expect no
  // refused entry.
  const ZipEntry* first = FirstRefusedEntry(listing);
  QCOMPARE(first ? QString::fromStdString(first->name) : QString(), refused);
}

void DownloadsTest::unsafeEntryNames() {
  // Only a whole .. component is refused, so "..a" and "a..b/c.d" pass, as do "./a", a trailing
  // slash and non-ASCII letters.
  for (const char* name :
       {"model/am/final.mdl", "voice-pl-f.onnx", "dir/", "./a", "a..b/c.d", "..a", "zażółć.txt"})
    QVERIFY2(IsSafeEntryName(name), name);
  // Refused: empty names, absolute paths, any .. component, "...", a component with a trailing
  // space, backslashes, colons and control characters such as a tab.
  for (const char* name : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "...", "a/.. /b", "a\\b",
                           "c:/x", "x:stream", "a\tb"})
    QVERIFY2(!IsSafeEntryName(name), name);
}

void DownloadsTest::unpackReplacesItemsOnlyWhenComplete() {
  QVERIFY(WriteBytes(Program(QStringLiteral("model/old.txt")), "old"));
  QVERIFY(WriteBytes(Program(QStringLiteral("keep.txt")), "keep"));
  const QString zip = root_->filePath(QStringLiteral("archive.zip"));

  // A refused entry late in the archive: nothing at all changes, and the
  // system's unpacker is never asked.
  const QStringList before = Tree(program_);
  const std::string bad =
      MakeZip({{"model/", "", 040755}, {"model/evil.txt", "x"}, {"../evil.txt", "x"}});
  QVERIFY(WriteBytes(zip, QByteArray(bad.data(), qsizetype(bad.size()))));
  const UnpackResult refused = UnpackArchive(zip, program_);
  QCOMPARE(refused.status, UnpackStatus::RefusedEntry);
  QCOMPARE(refused.entry, QStringLiteral("../evil.txt"));
  QCOMPARE(Tree(program_), before);
  QVERIFY(!QFile::exists(root_->filePath(QStringLiteral("evil.txt"))));

  // An archive replacing two items, one a folder: both are swapped, the old
  // ones are gone and nothing of the staging is left, nor what an earlier
  // run could not remove.
  QVERIFY(WriteBytes(Program(QStringLiteral(".unpack-0123456789abcdef/previous/piper.exe")), "x"));
  const std::string good =
      MakeZip({{"model/", "", 040755}, {"model/new.txt", "new"}, {"top.txt", "top"}});
  QVERIFY(WriteBytes(zip, QByteArray(good.data(), qsizetype(good.size()))));
  const UnpackResult done = UnpackArchive(zip, program_);
  // The snapshot was taken before the leftover staging folder existed, so even a failed unpack
  // must remove that folder and leave the tree as it was.
  if (!unpackWorks_) {
    QCOMPARE(Tree(program_), before);
    return;
  }
  QVERIFY2(done.ok(), qPrintable(done.detail));
  // model was replaced as a whole, so old.txt is gone; keep.txt, which the archive does not
  // contain, stays.
  QCOMPARE(Tree(program_), (QStringList{"keep.txt", "model", "model/new.txt", "top.txt"}));
  QCOMPARE(ReadBytes(Program(QStringLiteral("top.txt"))), QByteArray("top"));

  // Without the item the caller needs, nothing moves in.
  const QStringList complete = Tree(program_);
  // The third argument names an item the archive must contain; model/am is missing, so nothing is
  // moved in.
  const UnpackResult incomplete = UnpackArchive(zip, program_, QStringLiteral("model/am"));
  QCOMPARE(incomplete.status, UnpackStatus::Incomplete);
  QCOMPARE(Tree(program_), complete);
}

void DownloadsTest::noFileServerIsSaid() {
  // The address is configuration: without it nothing is fetched, and the
  // user is told why.
  User user;
  // A file: address is not accepted, so this counts as no file server configured.
  QVERIFY(
      WriteBytes(Program(QStringLiteral("services.json")), "{\"fileServer\": \"file:///tmp\"}"));
  QVERIFY(!OfferSpeechModel(QStringLiteral("pl"), window_.get()));
  QCOMPARE(user.warnings.size(), 1);
  QVERIFY(user.warnings[0].contains(QLatin1String("fileServer")));
  // No progress dialog was ever painted, and the only file in the program folder is the one the
  // test wrote.
  QVERIFY(user.labels.isEmpty());
  QCOMPARE(Tree(program_), QStringList{QStringLiteral("services.json")});
}

void DownloadsTest::modelInstalls() {
  if (!NeedServer()) QSKIP("no local file server (python3)");
  // The slow delivery keeps the progress dialog up long enough to be painted at each stage.
  QVERIFY(server_.SetRoutes(
      {{"/models/ko.zip", ZipRoute({Entry("vosk-model-small-ko-0.22/"),
                                    Entry("vosk-model-small-ko-0.22/am/final.mdl", "model")},
                                   "slow")}}));
  User user;
  const bool installed = OfferSpeechModel(QStringLiteral("ko"), window_.get());
  // Exactly one request: the model archive.
  QCOMPARE(server_.TakeGetPaths(), QStringList{QStringLiteral("/models/ko.zip")});
  if (!unpackWorks_) {
    QVERIFY(!installed);
    QCOMPARE(user.warnings, QStringList{QStringLiteral("Nie udało się rozpakować modelu.")});
    QCOMPARE(Tree(program_), QStringList{QStringLiteral("services.json")});
    return;
  }
  QVERIFY(installed);
  QVERIFY(user.warnings.isEmpty());
  // The labels of the two stages, in order: downloading, then unpacking.
  QCOMPARE(user.labels, (QStringList{QStringLiteral("Pobieranie modelu mowy…"),
                                     QStringLiteral("Rozpakowywanie…")}));
  QVERIFY(user.nameFollowedLabel);
  QVERIFY(user.windowModal);
  // Every dialog in the sequence, question and progress dialog alike, carries the program's title.
  QVERIFY(user.titles.count(QStringLiteral("Velmor")) == user.titles.size());
  QCOMPARE(ReadBytes(Program(QStringLiteral("vosk-model-small-ko-0.22/am/final.mdl"))),
           QByteArray("model"));
  // The zip and the staging folder are gone.
  QCOMPARE(QDir(program_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           (QStringList{"services.json", "vosk-model-small-ko-0.22"}));
  // Now present: asked nothing, fetched nothing.
  User again;
  QVERIFY(OfferSpeechModel(QStringLiteral("ko"), window_.get()));
  QVERIFY(again.questions.isEmpty());
  QVERIFY(server_.TakeGetPaths().isEmpty());
}

void DownloadsTest::modelFailureKeepsFolder_data() {
  QTest::addColumn<QJsonObject>("route");
  QTest::addColumn<bool>("cancel");
  QTest::addColumn<QString>("warning");  // empty: none

  // The model archive also holds a config.json, which would overwrite the user's settings if a
  // failed sequence let anything in.
  const QJsonArray model{Entry("vosk-model-small-pl-0.22/conf.txt", "new"),
                         Entry("config.json", "replaced")};
  const QString unpackFailed = QStringLiteral("Nie udało się rozpakować modelu.");
  // Large random content in 2 KB chunks over the slow delivery gives the user time to cancel
  // midway.
  QJsonObject big = ZipRoute({Bulky("vosk-model-small-pl-0.22/big.bin")}, "slow");
  big.insert(QStringLiteral("chunk"), 2048);

  QTest::newRow("broken off") << ZipRoute(model, "broken") << false << kModelDownloadFailed;
  // A route with only a status makes the server answer 500 with no archive.
  QTest::newRow("server error") << QJsonObject{{"status", 500}} << false << kModelDownloadFailed;
  QTest::newRow("cancelled") << big << true << QString();
  QJsonObject damaged = ZipRoute(model);
  damaged.insert(QStringLiteral("cut"), 60);
  QTest::newRow("damaged archive")
      << damaged << false << unpackFailed + QStringLiteral("\n\nArchiwum jest uszkodzone.");
  QJsonArray escaping = model;
  escaping.append(Entry("../evil.txt"));
  QTest::newRow("escaping entry")
      << ZipRoute(escaping) << false
      << unpackFailed + QStringLiteral("\n\nArchiwum zawiera niedozwolony element: ../evil.txt");
  QJsonArray linked = model;
  linked.insert(0, QJsonObject{{"name", "vosk-model-small-pl-0.22/lib"}, {"symlink", "../../.."}});
  QTest::newRow("link entry")
      << ZipRoute(linked) << false
      << unpackFailed +
             QStringLiteral(
                 "\n\nArchiwum zawiera niedozwolony element: vosk-model-small-pl-0.22/lib");
  // The archive is sound but lacks the model's folder, so only the general unpack failure is
  // shown, with no detail.
  QTest::newRow("archive without the model folder")
      << ZipRoute({Entry("other-model/conf.txt")}) << false << unpackFailed;
}

void DownloadsTest::modelFailureKeepsFolder() {
  QFETCH(QJsonObject, route);
  QFETCH(bool, cancel);
  QFETCH(QString, warning);
  if (!NeedServer()) QSKIP("no local file server (python3)");
  QVERIFY(server_.SetRoutes({{"/models/pl.zip", route}}));
  QVERIFY(WriteBytes(Program(QStringLiteral("config.json")), R"({"language": "pl"})"));
  const QStringList before = Tree(program_);

  User user;
  user.cancelMidway = cancel;
  // Each row ends with false: failed, refused or cancelled.
  QVERIFY(!OfferSpeechModel(QStringLiteral("pl"), window_.get()));
  QCOMPARE(user.cancelled, cancel);
  // A cancellation is the user's own choice and shows no warning.
  QCOMPARE(user.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
  // No zip, no staging, no new item; the user's file as it was.
  QCOMPARE(Tree(program_), before);
  QCOMPARE(ReadBytes(Program(QStringLiteral("config.json"))), QByteArray(R"({"language": "pl"})"));
  QVERIFY(!QFile::exists(root_->filePath(QStringLiteral("evil.txt"))));
  // No file of that name is left in the program folder.
  QVERIFY(!QFile::exists(Program(QStringLiteral("voice-model-pl.zip"))));
}

void DownloadsTest::voiceInstallsEngineFirst() {
  if (!NeedServer()) QSKIP("no local file server (python3)");
  QVERIFY(server_.SetRoutes(
      {{"/piper/engine.zip",
        ZipRoute({Entry("piper/"), Entry("piper/" + PiperProgramName(), "#!engine", 0755)})},
       {"/piper/pl-f.zip",
        ZipRoute({Entry("voice-pl-f.onnx", "female"), Entry("voice-pl-f.onnx.json", "{}")})}}));
  // Held by pointer so it can be destroyed before the second user is made; otherwise both would
  // answer the next question.
  auto user = std::make_unique<User>();
  const bool installed =
      DownloadNaturalVoice(QStringLiteral("pl"), QStringLiteral("f"), window_.get());
  if (!unpackWorks_) {
    // The engine could not be unpacked: the voice is not even fetched.
    QVERIFY(!installed);
    QCOMPARE(user->warnings,
             QStringList{QStringLiteral("Nie udało się rozpakować silnika głosu.")});
    QCOMPARE(server_.TakeGetPaths(), QStringList{QStringLiteral("/piper/engine.zip")});
    QCOMPARE(Tree(program_), QStringList{QStringLiteral("services.json")});
    return;
  }
  QVERIFY(installed);
  QCOMPARE(user->questions,
           QStringList{QStringLiteral(
               "Naturalny głos do czytania na głos wymaga pobrania 83 MB. Pobrać teraz?")});
  QVERIFY(user->warnings.isEmpty());
  // The engine is fetched first, then the voice.
  QCOMPARE(server_.TakeGetPaths(), (QStringList{"/piper/engine.zip", "/piper/pl-f.zip"}));
  QCOMPARE(user->labels.first(), QStringLiteral("Pobieranie głosu…"));
  QCOMPARE(user->labels.last(), QStringLiteral("Rozpakowywanie…"));
  QVERIFY(user->nameFollowedLabel);
  QVERIFY(IsNaturalVoiceInstalled(QStringLiteral("pl"), QStringLiteral("f")));
  // The engine is runnable as unpacked.
  QVERIFY(QFileInfo(Program("piper/" + PiperProgramName())).permissions() & QFileDevice::ExeOwner);
  QCOMPARE(Tree(program_),
           (QStringList{"piper", "piper/" + PiperProgramName(), "piper/voice-pl-f.onnx",
                        "piper/voice-pl-f.onnx.json", "services.json"}));
  user.reset();
  // The other voice now costs only itself.
  User second(QMessageBox::No);
  // With the engine installed, the question names only the voice's 61 MB; answering No makes the
  // call return false.
  QVERIFY(!DownloadNaturalVoice(QStringLiteral("pl"), QStringLiteral("m"), window_.get()));
  QCOMPARE(second.questions,
           QStringList{QStringLiteral(
               "Naturalny głos do czytania na głos wymaga pobrania 61 MB. Pobrać teraz?")});
}

void DownloadsTest::cancelledEngineStopsSequence() {
  if (!NeedServer()) QSKIP("no local file server (python3)");
  // A large engine archive sent slowly gives the user time to press Escape midway.
  QJsonObject engine = ZipRoute({Bulky("piper/" + PiperProgramName())}, "slow");
  engine.insert(QStringLiteral("chunk"), 2048);
  QVERIFY(server_.SetRoutes({{"/piper/engine.zip", engine}}));
  User user;
  user.cancelMidway = true;
  user.cancelWithEscape = true;
  QVERIFY(!DownloadNaturalVoice(QStringLiteral("de"), QStringLiteral("f"), window_.get()));
  QVERIFY(user.cancelled);
  QVERIFY(user.warnings.isEmpty());
  // Only the engine was requested; after the cancel the voice is never fetched.
  QCOMPARE(server_.TakeGetPaths(), QStringList{QStringLiteral("/piper/engine.zip")});
  QCOMPARE(Tree(program_), QStringList{QStringLiteral("services.json")});
}

void DownloadsTest::voiceFailureKeepsOldVoice_data() {
  QTest::addColumn<QJsonObject>("route");
  QTest::addColumn<QString>("warning");
  const QJsonArray voice{Entry("voice-de.onnx", "new"), Entry("voice-de.onnx.json", "{}")};
  const QString unpackFailed = QStringLiteral("Nie udało się rozpakować głosu.");
  QTest::newRow("broken off") << ZipRoute(voice, "broken") << kDownloadFailed;
  QTest::newRow("server error") << QJsonObject{{"status", 500}} << kDownloadFailed;
  QJsonObject damaged = ZipRoute(voice);
  // Cutting the archive short makes it damaged.
  damaged.insert(QStringLiteral("cut"), 100);
  QTest::newRow("damaged archive")
      << damaged << unpackFailed + QStringLiteral("\n\nArchiwum jest uszkodzone.");
  QJsonArray escaping = voice;
  escaping.append(Entry("../../evil.txt"));
  QTest::newRow("escaping entry")
      << ZipRoute(escaping)
      << unpackFailed + QStringLiteral("\n\nArchiwum zawiera niedozwolony element: ../../evil.txt");
}

void DownloadsTest::voiceFailureKeepsOldVoice() {
  QFETCH(QJsonObject, route);
  QFETCH(QString, warning);
  if (!NeedServer()) QSKIP("no local file server (python3)");
  QVERIFY(server_.SetRoutes({{"/piper/de.zip", route}}));
  // With the engine present, only the voice archive is requested.
  QVERIFY(WriteBytes(Program("piper/" + PiperProgramName()), "engine"));
  QVERIFY(WriteBytes(Program(QStringLiteral("piper/voice-de.onnx")), "old"));
  const QStringList before = Tree(program_);

  User user;
  QVERIFY(!DownloadNaturalVoice(QStringLiteral("de"), QStringLiteral("m"), window_.get()));
  QCOMPARE(user.warnings, QStringList{warning});
  QCOMPARE(server_.TakeGetPaths(), QStringList{QStringLiteral("/piper/de.zip")});
  QCOMPARE(Tree(program_), before);
  // The old voice's bytes are still there after every kind of failure.
  QCOMPARE(ReadBytes(Program(QStringLiteral("piper/voice-de.onnx"))), QByteArray("old"));
  QVERIFY(!QFile::exists(root_->filePath(QStringLiteral("evil.txt"))));
}

QTEST_MAIN(DownloadsTest)
#include "downloads_test.moc"
