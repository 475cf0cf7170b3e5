/*
 * Keeps two fixed tables, speech-recognition models and natural voices per language code, and
 * answers from them and the file system whether each exists and is installed. Both download flows
 * ask first, read the file server address, download a zip into the program directory through
 * DownloadFile while a DownloadProgress dialog shows the share received, switch the dialog to
 * busy, hand the zip to UnpackArchive, delete it and check the file system again. A voice download
 * fetches and unpacks the engine first when its program is missing, reusing the same dialog.
 * Failures close the dialog before a warning box, while a cancel returns false with no message.
 */
#include "gui/voice/downloads.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>

#include <array>
#include <memory>

#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/service_address.h"
#include "gui/voice/archive_unpack.h"

namespace velmor::gui {

namespace {

// One row per language: the folder the archive must produce directly in the program directory, and
// the size in MB quoted to the user.
struct SpeechModelRow {
  const char* code;
  const char* folder;
  int megabytes;
};

// Lookups scan in order and stop at the first exact match, case included, so a repeated code would
// hide its later row.
constexpr std::array<SpeechModelRow, 11> kSpeechModels{{
    {"pl", "vosk-model-small-pl-0.22", 50},
    {"en", "vosk-model-small-en-us-0.15", 40},
    {"de", "vosk-model-small-de-0.15", 45},
    {"es", "vosk-model-small-es-0.42", 39},
    {"fr", "vosk-model-small-fr-0.22", 41},
    {"it", "vosk-model-small-it-0.22", 48},
    {"uk", "vosk-model-small-uk-v3-nano", 75},
    {"ru", "vosk-model-small-ru-0.22", 45},
    {"zh_CN", "vosk-model-small-cn-0.22", 42},
    {"ko", "vosk-model-small-ko-0.22", 83},
    {"ja", "vosk-model-small-ja-0.22", 48},
}};

// The size covers the voice alone; NaturalVoiceDownloadMegabytes adds kPiperEngineMegabytes while
// the engine is missing.
struct NaturalVoiceRow {
  const char* code;
  const char* genders;  // "fm": a female and a male voice; "": one voice
  int megabytes;
};

// A listed language has at least one voice; only rows whose genders hold both letters get a gender
// suffix in NaturalVoiceId.
constexpr std::array<NaturalVoiceRow, 9> kNaturalVoices{{
    {"pl", "fm", 61},
    {"en", "fm", 61},
    {"de", "", 61},
    {"es", "", 61},
    {"fr", "", 61},
    {"it", "", 62},
    {"uk", "", 74},
    {"ru", "", 61},
    {"zh_CN", "", 61},
}};

// What the Piper engine adds to a voice download while it is missing.
constexpr int kPiperEngineMegabytes = 22;

// Null for any code not in the table, which callers read as "no model".
const SpeechModelRow* FindModel(const QString& code) {
  for (const SpeechModelRow& row : kSpeechModels)
    if (code == QLatin1String(row.code)) return &row;
  return nullptr;
}

const NaturalVoiceRow* FindVoice(const QString& code) {
  for (const NaturalVoiceRow& row : kNaturalVoices)
    if (code == QLatin1String(row.code)) return &row;
  return nullptr;
}

QString Title() {
  // The window's own title, translated already.
  return QCoreApplication::translate("velmor::gui::MainWindow", "Velmor");
}

// Only a Yes answer counts; any other result of the box is a refusal.
bool Ask(QWidget* parent, const QString& text) {
  return ShowMessage(parent, QMessageBox::Question, Title(), text,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void Warn(QWidget* parent, const QString& text) {
  ShowMessage(parent, QMessageBox::Warning, Title(), text);
}

// The unpacking warning, and why the archive was refused when it was.
QString WithReason(const QString& text, const UnpackResult& result) {
  // Only refused and damaged archives get a second paragraph; every other status leaves the text
  // alone. Listing each enumerator without a default lets the compiler warn when a status is
  // added.
  switch (result.status) {
    case UnpackStatus::RefusedEntry:
      return text + QStringLiteral("\n\n") +
             QCoreApplication::translate("velmor::gui::Downloads",
                                         "Archiwum zawiera niedozwolony element: %1")
                 .arg(result.entry);
    case UnpackStatus::Damaged:
      return text + QStringLiteral("\n\n") +
             QCoreApplication::translate("velmor::gui::Downloads", "Archiwum jest uszkodzone.");
    case UnpackStatus::Done:
    case UnpackStatus::Incomplete:
    case UnpackStatus::Failed:
      break;
  }
  return text;
}

// The file server's base address, or a warning that there is none.
QUrl FileServer(QWidget* parent) {
  // The warning is shown here so both flows only need to return false on an empty address.
  const QUrl server = ServiceAddress(QStringLiteral("fileServer"));
  if (server.isEmpty())
    Warn(parent, QCoreApplication::translate(
                     "velmor::gui::Downloads",
                     "Pobieranie jest niemożliwe: nie skonfigurowano serwera plików (adres "
                     "„fileServer” w pliku services.json w folderze programu)."));
  return server;
}

// The progress dialog of one download sequence. Its accessible name
// follows the label, so a screen reader hears what is happening now and
// not only the window's title.
class DownloadProgress {
 public:
  // The 0–100 range is a percentage that DownloadFile fills from received and total bytes.
  DownloadProgress(QWidget* parent, const QString& label)
      : dialog_(label, QCoreApplication::translate("velmor::gui::Downloads", "Anuluj"), 0, 100,
                parent) {
    dialog_.setWindowTitle(Title());
    // Blocks input to the parent's window only, while the event loop keeps running for the
    // download.
    dialog_.setWindowModality(Qt::WindowModal);
    // Kept open at 100 % and shown at once: the sequence closes it itself.
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    // Zero makes the dialog appear at once instead of after the default delay.
    dialog_.setMinimumDuration(0);
    SetLabel(label);
    dialog_.setValue(0);
    dialog_.show();
  }

  QProgressDialog& dialog() { return dialog_; }

  void SetLabel(const QString& text) {
    dialog_.setLabelText(text);
    dialog_.setAccessibleName(text);
  }

  // Downloading again: a percentage from 0.
  void Restart(const QString& label) {
    SetLabel(label);
    dialog_.setRange(0, 100);
    dialog_.setValue(0);
  }

  // Unpacking: no percentage to show; the window repaints before the wait.
  void Busy() {
    SetLabel(QCoreApplication::translate("velmor::gui::Downloads", "Rozpakowywanie…"));
    // A 0–0 range turns the bar into a busy indicator; processing events without user input lets
    // it repaint before UnpackArchive blocks, without letting clicks reach the rest of the
    // interface.
    dialog_.setRange(0, 0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  // Only hides; the dialog is destroyed with this object, also when a flow returns early on a
  // cancel.
  void Close() { dialog_.hide(); }

 private:
  QProgressDialog dialog_;
};

// CannotWrite means the local file could not be opened; Failed covers network errors, short
// replies and failed writes alike.
enum class Fetch { Done, CannotWrite, Failed, Cancelled };

// Downloads `url` into `target`, showing the share received on `progress`.
// A failed or cancelled download leaves no file behind.
Fetch DownloadFile(const QUrl& url, const QString& target, DownloadProgress& progress) {
  // Declared before the reply, so the unique_ptr deletes the reply before the manager is
  // destroyed, on every return path.
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // Redirects are followed except from HTTPS to plain HTTP.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  std::unique_ptr<QNetworkReply> reply(manager.get(request));

  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    reply->abort();
    return Fetch::CannotWrite;
  }

  bool cancelled = false;
  bool writeFailed = false;
  // The lambdas capture locals by reference; with the loop as their context they are disconnected
  // when it is destroyed at return.
  QEventLoop loop;  // also the context of every connection below
  // Runs on each readyRead and once more after the loop, in case the last bytes arrived along with
  // finished. The first short write aborts the reply and marks the download failed.
  auto drain = [&] {
    if (!reply->isOpen()) return;  // aborted
    const QByteArray chunk = reply->readAll();
    if (!chunk.isEmpty() && file.write(chunk) != chunk.size() && !writeFailed) {
      writeFailed = true;
      reply->abort();
    }
  };
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, drain);
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                   [&](qint64 received, qint64 total) {
                     // An unknown total leaves the bar where it is. Example: 26214400 of 52428800
                     // bytes gives 2621440000 / 52428800 = 50; the product is done in 64 bits.
                     if (total > 0)
                       progress.dialog().setValue(static_cast<int>(received * 100 / total));
                   });
  // The button, closing the window and Escape all cancel.
  auto cancel = [&] {
    cancelled = true;
    reply->abort();
  };
  QObject::connect(&progress.dialog(), &QProgressDialog::canceled, &loop, cancel);
  QObject::connect(&progress.dialog(), &QDialog::rejected, &loop, cancel);
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that finished before the connections were made would never emit finished again, and
  // exec would never return.
  if (!reply->isFinished()) loop.exec();

  drain();
  file.close();
  // A reply cut short of its announced length is no download either.
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  // Example: a header of 52428800 with 40000000 bytes on disk marks the download shortened, so the
  // file is removed and Failed returned. Without the header this check is skipped.
  const bool shortened = length.isValid() && file.size() != length.toLongLong();
  if (cancelled || writeFailed || shortened || reply->error() != QNetworkReply::NoError) {
    file.remove();
    // A cancel also aborts with a network error, so it is tested first to keep it silent.
    return cancelled ? Fetch::Cancelled : Fetch::Failed;
  }
  return Fetch::Done;
}

}  // namespace

QString SpeechModelFolder(const QString& code) {
  const SpeechModelRow* row = FindModel(code);
  return row ? QString::fromLatin1(row->folder) : QString();
}

int SpeechModelMegabytes(const QString& code) {
  const SpeechModelRow* row = FindModel(code);
  return row ? row->megabytes : 0;
}

// Only the folder's existence is tested, not what it holds.
bool IsSpeechModelInstalled(const QString& code) {
  const QString folder = SpeechModelFolder(code);
  return !folder.isEmpty() && QFileInfo(ProgramFile(folder)).isDir();
}

bool HasNaturalVoice(const QString& code) {
  return FindVoice(code) != nullptr;
}

// "fm" gives true; "" and an unknown code give false.
bool HasBothVoiceGenders(const QString& code) {
  const NaturalVoiceRow* row = FindVoice(code);
  if (!row) return false;
  const QLatin1String genders(row->genders);
  return genders.contains(QLatin1Char('f')) && genders.contains(QLatin1Char('m'));
}

// Example: ("pl", "m") gives "pl-m"; ("de", "f") gives "de" because that row lists no genders;
// ("pl", "x") and unknown codes give the code unchanged.
QString NaturalVoiceId(const QString& code, const QString& gender) {
  const NaturalVoiceRow* row = FindVoice(code);
  if (row && gender.size() == 1 && (gender == u"f" || gender == u"m") &&
      QLatin1String(row->genders).contains(gender.front()))
    return code + QLatin1Char('-') + gender;
  return code;
}

QString PiperFolder() {
  return ProgramFile(QStringLiteral("piper"));
}

bool IsPiperEngineInstalled() {
  return QFileInfo(QDir(PiperFolder()).filePath(PiperProgramName())).isFile();
}

// A voice file without the engine's program does not count as installed.
bool IsNaturalVoiceInstalled(const QString& code, const QString& gender) {
  if (!IsPiperEngineInstalled()) return false;
  const QString file = QStringLiteral("voice-%1.onnx").arg(NaturalVoiceId(code, gender));
  return QFileInfo(QDir(PiperFolder()).filePath(file)).isFile();
}

// Example: "pl" with the engine missing gives 61 + 22 = 83; with the engine present, 61.
int NaturalVoiceDownloadMegabytes(const QString& code, const QString& /*gender*/) {
  const NaturalVoiceRow* row = FindVoice(code);
  if (!row) return 0;
  return row->megabytes + (IsPiperEngineInstalled() ? 0 : kPiperEngineMegabytes);
}

// Three states: no voice and installed are both disabled; otherwise enabled with the size this
// download would fetch.
NaturalVoiceButton NaturalVoiceButtonState(const QString& code, const QString& gender) {
  if (!HasNaturalVoice(code))
    return {QCoreApplication::translate("velmor::gui::Downloads",
                                        "Głos Piper niedostępny dla tego języka"),
            false};
  if (IsNaturalVoiceInstalled(code, gender))
    return {QCoreApplication::translate("velmor::gui::Downloads", "Naturalny głos: zainstalowany"),
            false};
  return {QCoreApplication::translate("velmor::gui::Downloads", "Pobierz naturalny głos (%1 MB)")
              .arg(NaturalVoiceDownloadMegabytes(code, gender)),
          true};
}

// Returns before asking: false for a language without a model, true when it is already installed.
bool OfferSpeechModel(const QString& code, QWidget* parent) {
  if (!FindModel(code)) return false;
  if (IsSpeechModelInstalled(code)) return true;
  if (!Ask(parent, QCoreApplication::translate(
                       "velmor::gui::Downloads",
                       "Komendy głosowe w tym języku wymagają pobrania modelu rozpoznawania mowy "
                       "(%1 MB). Pobrać teraz?")
                       .arg(SpeechModelMegabytes(code))))
    return false;
  const QUrl server = FileServer(parent);
  if (server.isEmpty()) return false;

  DownloadProgress progress(
      parent, QCoreApplication::translate("velmor::gui::Downloads", "Pobieranie modelu mowy…"));
  // One zip name per language code, in the program directory; it is removed after unpacking
  // whether unpacking worked or not.
  const QString zip = ProgramFile(QStringLiteral("voice-model-%1.zip").arg(code));
  switch (
      DownloadFile(ServiceUrl(server, QStringLiteral("/models/%1.zip").arg(code)), zip, progress)) {
    case Fetch::Done:
      break;
    // Nothing to warn about; the dialog goes away with progress as the function returns.
    case Fetch::Cancelled:
      return false;
    case Fetch::CannotWrite:
      progress.Close();
      Warn(parent, QCoreApplication::translate("velmor::gui::Downloads",
                                               "Nie udało się zapisać pliku modelu."));
      return false;
    case Fetch::Failed:
      progress.Close();
      Warn(parent, QCoreApplication::translate(
                       "velmor::gui::Downloads",
                       "Pobieranie modelu nie powiodło się — sprawdź połączenie z internetem."));
      return false;
  }

  progress.Busy();
  // Success is judged by the folder appearing afterwards; the returned status is only used to
  // explain a failure.
  const UnpackResult unpacked = UnpackArchive(zip, ProgramDir(), SpeechModelFolder(code));
  QFile::remove(zip);
  progress.Close();
  if (IsSpeechModelInstalled(code)) return true;
  Warn(parent, WithReason(QCoreApplication::translate("velmor::gui::Downloads",
                                                      "Nie udało się rozpakować modelu."),
                          unpacked));
  return false;
}

bool DownloadNaturalVoice(const QString& code, const QString& gender, QWidget* parent) {
  if (!HasNaturalVoice(code)) return false;
  if (!Ask(parent, QCoreApplication::translate(
                       "velmor::gui::Downloads",
                       "Naturalny głos do czytania na głos wymaga pobrania %1 MB. Pobrać teraz?")
                       .arg(NaturalVoiceDownloadMegabytes(code, gender))))
    return false;
  const QUrl server = FileServer(parent);
  if (server.isEmpty()) return false;

  const QString downloading =
      QCoreApplication::translate("velmor::gui::Downloads", "Pobieranie głosu…");
  const QString downloadFailed = QCoreApplication::translate(
      "velmor::gui::Downloads", "Pobieranie nie powiodło się — sprawdź połączenie z internetem.");
  DownloadProgress progress(parent, downloading);

  // The engine comes first because IsNaturalVoiceInstalled needs its program as well as the voice
  // file.
  if (!IsPiperEngineInstalled()) {
    const QString zip = ProgramFile(QStringLiteral("piper-engine.zip"));
    const Fetch fetched =
        DownloadFile(ServiceUrl(server, QStringLiteral("/piper/engine.zip")), zip, progress);
    if (fetched == Fetch::Cancelled) return false;
    if (fetched != Fetch::Done) {
      progress.Close();
      Warn(parent, downloadFailed);
      return false;
    }
    progress.Busy();
    const UnpackResult unpacked =
        UnpackArchive(zip, ProgramDir(), QStringLiteral("piper/") + PiperProgramName());
    QFile::remove(zip);
    // Both the status and the program file on disk must be right before the voice is fetched.
    if (!unpacked.ok() || !IsPiperEngineInstalled()) {
      progress.Close();
      Warn(parent,
           WithReason(QCoreApplication::translate("velmor::gui::Downloads",
                                                  "Nie udało się rozpakować silnika głosu."),
                      unpacked));
      return false;
    }
    // Busy set a 0–0 range, so the bar goes back to a percentage from 0 for the second download in
    // the same dialog.
    progress.Restart(downloading);
  }

  const QString id = NaturalVoiceId(code, gender);
  const QString zip = ProgramFile(QStringLiteral("piper-voice-%1.zip").arg(id));
  const Fetch fetched =
      DownloadFile(ServiceUrl(server, QStringLiteral("/piper/%1.zip").arg(id)), zip, progress);
  if (fetched == Fetch::Cancelled) return false;
  if (fetched != Fetch::Done) {
    progress.Close();
    Warn(parent, downloadFailed);
    return false;
  }
  progress.Busy();
  const UnpackResult unpacked =
      UnpackArchive(zip, PiperFolder(), QStringLiteral("voice-%1.onnx").arg(id));
  QFile::remove(zip);
  progress.Close();
  if (unpacked.ok() && IsNaturalVoiceInstalled(code, gender)) return true;
  Warn(parent, WithReason(QCoreApplication::translate("velmor::gui::Downloads",
                                                      "Nie udało się rozpakować głosu."),
                          unpacked));
  return false;
}

}  // namespace velmor::gui
