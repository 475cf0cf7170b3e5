/*
 * Checks an HTTPS appcast, offers the newest release and downloads its installer, which is
 * verified and launched only after the event loop ends. check() requests the feed through get(),
 * feedArrived() parses it, offer() compares versions and runs UpdateDialog, and download() streams
 * the installer into a temporary folder while hashing it. busy_ keeps one check, dialog or
 * download at a time, and reply_, file_ and progress_ hold the transfer in flight. After a
 * verified download the shutdown callback runs, and cleanup() starts the installer detached once
 * aboutToQuit has fired.
 */
#include "gui/update/own_updater.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressDialog>
#include <QSettings>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <memory>

#include "gui/shell/message_box.h"
#include "gui/update/update_dialog.h"
#include "gui/update/version_compare.h"

namespace velmor::gui {
namespace {

// The feed and the installer are small: anything beyond this is not ours.
constexpr qint64 kFeedLimit = 4 * 1024 * 1024;

// Dynamic property that records a redirect target refused as insecure. The finished handlers can
// then report the refusal instead of the abort error.
const char kRefusedProperty[] = "velmorRefusedUrl";

QSettings UpdateSettings() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("Update"));
}

// Keeps the URL's last path segment only when it is non-empty, does not start with a dot, and uses
// only ASCII letters, digits and -_. characters. E.g. "Velmor Setup.exe" (space) or ".exe" falls
// back to the fixed name.
QString InstallerFileName(const QUrl& url) {
  const QString name = QFileInfo(url.path()).fileName();
  static const QString allowed = QStringLiteral("-_.");
  bool plain = !name.isEmpty() && !name.startsWith(QLatin1Char('.'));
  for (const QChar c : name)
    if (c.unicode() > 127 || (!c.isLetterOrNumber() && !allowed.contains(c))) plain = false;
  return plain ? name : QStringLiteral("VelmorSetup.exe");
}

}  // namespace

OwnUpdater::OwnUpdater(QWidget* dialogParent)
    : dialogParent_(dialogParent), network_(new QNetworkAccessManager(this)) {
  // Only an event loop that has really ended lets the installer start.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { quitting_ = true; });
}

OwnUpdater::~OwnUpdater() {
  if (reply_) reply_->abort();
  delete file_;
}

void OwnUpdater::setAppcastUrl(const QString& url) {
  feed_ = QUrl(url, QUrl::StrictMode);
}

// Only the version is kept; it feeds the User-Agent and the comparison in offer().
void OwnUpdater::setAppDetails(const QString&, const QString&, const QString& version) {
  version_ = version;
}

void OwnUpdater::setShutdownRequestCallback(ShutdownRequestCallback callback) {
  shutdown_ = callback;
}

// The program schedules its own checks; this layer never checks by itself.
void OwnUpdater::setAutomaticCheckForUpdates(bool) {}

void OwnUpdater::init() {
  initialized_ = true;
}

void OwnUpdater::checkUpdateWithoutUi() {
  check(false);
}

void OwnUpdater::checkUpdateWithUi() {
  check(true);
}

void OwnUpdater::setTrustedCertificateForTests(const QSslCertificate& certificate) {
  trusted_ = certificate;
}

// The scheme is compared case-insensitively, and a URL without a host is refused even under https.
bool OwnUpdater::secureEnough(const QUrl& url) const {
  return url.scheme().toLower() == QLatin1String("https") && !url.host().isEmpty();
}

QString OwnUpdater::refusedMessage(const QUrl& url) const {
  return tr("Aktualizacje są pobierane tylko przez HTTPS; odrzucono adres %1.")
      .arg(url.toDisplayString());
}

QNetworkReply* OwnUpdater::get(const QUrl& url) {
  QNetworkRequest request(url);
  // Each redirect is looked at: one to plain http ends the transfer.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  // Each of up to five hops passes through the redirected handler below, which must emit
  // redirectAllowed for the transfer to go on.
  request.setMaximumRedirectsAllowed(5);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velmor/%1").arg(version_));
  // A test certificate replaces the whole CA list, so only servers whose chain leads to it are
  // accepted.
  if (trusted_) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({*trusted_});
    request.setSslConfiguration(tls);
  }
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& to) {
    if (secureEnough(to)) {
      emit reply->redirectAllowed();
      return;
    }
    reply->setProperty(kRefusedProperty, to);
    reply->abort();
  });
  return reply;
}

void OwnUpdater::check(bool withUi) {
  // Failures still emit checkFinished on a silent check; only the message box depends on withUi.
  auto fail = [this, withUi](const QString& why) {
    if (withUi)
      ShowMessage(dialogParent_, QMessageBox::Warning, tr("Velmor"),
                  tr("Nie udało się sprawdzić aktualizacji. %1").arg(why));
    emit checkFinished(Outcome::Failed, why);
  };
  if (!initialized_ || feed_.isEmpty()) {
    fail(tr("Nie skonfigurowano serwera aktualizacji."));
    return;
  }
  // One check or download at a time; a silent one during another passes.
  if (busy_) {
    if (withUi)
      ShowMessage(dialogParent_, QMessageBox::Information, tr("Velmor"),
                  tr("Sprawdzanie aktualizacji już trwa."));
    return;
  }
  if (!secureEnough(feed_)) {
    fail(refusedMessage(feed_));
    return;
  }
  // Set only after every early return, so a refused or unconfigured check never leaves the updater
  // stuck busy.
  busy_ = true;
  QNetworkReply* reply = get(feed_);
  reply_ = reply;
  // The feed is cut off once more than 4 MiB have arrived; the body size is checked again after
  // reading.
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kFeedLimit) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, withUi] {
    reply->deleteLater();
    // Cleared before parsing so that offer() and a later download() are not blocked by this
    // finished check.
    busy_ = false;
    feedArrived(reply, withUi);
  });
}

void OwnUpdater::feedArrived(QNetworkReply* reply, bool withUi) {
  auto fail = [this, withUi](const QString& why) {
    if (withUi)
      ShowMessage(dialogParent_, QMessageBox::Warning, tr("Velmor"),
                  tr("Nie udało się sprawdzić aktualizacji. %1").arg(why));
    emit checkFinished(Outcome::Failed, why);
  };
  const QUrl refused = reply->property(kRefusedProperty).toUrl();
  // A refused redirect is checked before the network error, because after abort that error is only
  // the cancellation.
  if (!refused.isEmpty()) return fail(refusedMessage(refused));
  if (reply->error() != QNetworkReply::NoError) return fail(reply->errorString());
  const QByteArray body = reply->readAll();
  if (body.size() > kFeedLimit) return fail(tr("Kanał aktualizacji jest za duży."));
  QString error;
  const std::optional<AppcastItem> newest = NewestAppcastItem(body, &error);
  if (!newest) return fail(tr("Kanał aktualizacji jest nieczytelny (%1).").arg(error));
  offer(*newest, withUi);
}

void OwnUpdater::offer(const AppcastItem& item, bool withUi) {
  const bool newer = CompareVersions(item.version, version_) > 0;
  // A skipped version is passed over only on silent checks; a check the user asked for still
  // offers it.
  const bool skipped =
      UpdateSettings().value(QStringLiteral("skippedVersion")).toString() == item.version;
  if (!newer || (!withUi && skipped)) {
    const QString text = tr("Masz najnowszą wersję Velmor (%1).").arg(version_);
    if (withUi) ShowMessage(dialogParent_, QMessageBox::Information, tr("Velmor"), text);
    emit checkFinished(Outcome::UpToDate, text);
    return;
  }
  // Emitted before the modal dialog, since exec() below does not return until the user chooses.
  emit checkFinished(Outcome::Newer, item.displayVersion());
  UpdateDialog dialog(item, version_, dialogParent_);
  // A check falling due while the dialog waits must not open another one.
  busy_ = true;
  const int choice = dialog.exec();
  busy_ = false;
  if (choice == UpdateDialog::Skip) {
    UpdateSettings().setValue(QStringLiteral("skippedVersion"), item.version);
    return;
  }
  if (choice == UpdateDialog::Install) download(item);
}

void OwnUpdater::refuseInstaller(const QString& why) {
  ShowMessage(dialogParent_, QMessageBox::Warning, tr("Velmor"), why);
  emit downloadFinished(false, why);
}

void OwnUpdater::download(const AppcastItem& item) {
  // Without both facts nothing could prove the file is the one meant.
  if (item.length <= 0 || item.sha256.isEmpty())
    return refuseInstaller(
        tr("Kanał aktualizacji nie podaje rozmiaru lub sumy kontrolnej instalatora, więc nie "
           "zostanie on pobrany."));
  if (!secureEnough(item.installerUrl)) return refuseInstaller(refusedMessage(item.installerUrl));
  // A download already in progress makes this call return without any message.
  if (busy_) return;
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velmor-update-XXXXXX"));
  if (!folder.isValid())
    return refuseInstaller(tr("Nie udało się utworzyć folderu na instalator."));
  // The folder must outlive this object because the installer runs from it after exit; each
  // failure path removes it by hand.
  folder.setAutoRemove(false);
  file_ = new QFile(folder.filePath(InstallerFileName(item.installerUrl)));
  if (!file_->open(QIODevice::WriteOnly)) {
    delete file_;
    file_ = nullptr;
    QDir(folder.path()).removeRecursively();
    return refuseInstaller(tr("Nie udało się zapisać instalatora."));
  }
  busy_ = true;
  progress_ =
      new QProgressDialog(tr("Pobieranie aktualizacji…"), tr("Anuluj"), 0, 100, dialogParent_);
  progress_->setWindowTitle(tr("Velmor"));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setAccessibleName(tr("Pobieranie aktualizacji…"));
  progress_->setValue(0);

  QNetworkReply* reply = get(item.installerUrl);
  reply_ = reply;
  // Shared so that the readyRead and finished handlers, which each hold copies, see one running
  // hash and one byte count.
  auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
  auto written = std::make_shared<qint64>(0);
  connect(reply, &QNetworkReply::readyRead, this, [this, reply, hash, written, item] {
    const QByteArray chunk = reply->readAll();
    *written += chunk.size();
    // More than announced: it cannot pass, so it stops here.
    if (*written > item.length || file_->write(chunk) != chunk.size()) {
      reply->abort();
      return;
    }
    hash->addData(chunk);
  });
  connect(reply, &QNetworkReply::downloadProgress, this, [this, item](qint64 received, qint64) {
    if (progress_)
      progress_->setValue(static_cast<int>(std::min<qint64>(100, received * 100 / item.length)));
  });
  connect(progress_, &QProgressDialog::canceled, reply, &QNetworkReply::abort);
  // Checks run in a fixed order: refused redirect, user cancel, size, network error, then SHA-256.
  // A cancel discards the file quietly and reports an empty message.
  connect(reply, &QNetworkReply::finished, this, [this, reply, hash, written, item] {
    reply->deleteLater();
    busy_ = false;
    const QString path = file_->fileName();
    file_->close();
    delete file_;
    file_ = nullptr;
    const bool cancelled = progress_ && progress_->wasCanceled();
    if (progress_) progress_->deleteLater();
    auto discard = [path] { QDir(QFileInfo(path).path()).removeRecursively(); };
    const QUrl refused = reply->property(kRefusedProperty).toUrl();
    QString why;
    if (!refused.isEmpty()) {
      why = refusedMessage(refused);
    } else if (cancelled) {
      discard();
      emit downloadFinished(false, QString());
      return;
    } else if (*written != item.length) {
      why = tr("Pobrany instalator ma %1 bajtów zamiast zapowiedzianych %2, więc nie zostanie "
               "uruchomiony.")
                .arg(*written)
                .arg(item.length);
    } else if (reply->error() != QNetworkReply::NoError) {
      why = tr("Pobieranie aktualizacji nie powiodło się: %1").arg(reply->errorString());
    } else if (hash->result() != item.sha256) {
      why =
          tr("Suma kontrolna pobranego instalatora nie zgadza się z podaną przez serwer, więc "
             "nie zostanie on uruchomiony.");
    }
    if (!why.isEmpty()) {
      discard();
      return refuseInstaller(why);
    }
    // The owner execute bit is added so the file can be started directly where permissions matter.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    installer_ = path;
    emit downloadFinished(true, path);
    // The program ends first; cleanup() then starts the installer.
    if (shutdown_) shutdown_();
  });
}

void OwnUpdater::cleanup() {
  if (reply_) reply_->abort();
  // The progress dialog is deleted at once, because deleteLater would need a running event loop.
  if (progress_) delete progress_.data();
  // Only after the event loop has ended: a program that goes on running
  // never has its installer started beside it.
  if (!installer_.isEmpty() && quitting_) {
    const QString path = installer_;
    installer_.clear();
    // Started detached with its own folder as the working directory, so it keeps running after
    // this process exits.
    QProcess::startDetached(path, {}, QFileInfo(path).path());
  }
  // Clearing initialized_ makes any later check fail as unconfigured until init() is called again.
  initialized_ = false;
}

}  // namespace velmor::gui
