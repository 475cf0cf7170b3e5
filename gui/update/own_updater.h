#pragma once

// The program's own updater, used when WinSparkle is not beside it: it reads
// the appcast (appcast.h) over HTTPS, offers a newer release in a dialog,
// downloads the installer and keeps it only when its size and SHA-256 match
// the feed. Then it asks the program to end (the shutdown request
// callback); the installer starts from cleanup(), which runs after the
// event loop has ended, so it never runs beside a program that goes on.

#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "gui/update/appcast.h"
#include "gui/update/update_backend.h"

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QProgressDialog;
class QWidget;

namespace velmor::gui {

class OwnUpdater : public QObject, public UpdateBackend {
  Q_OBJECT
 public:
  enum class Outcome { Newer, UpToDate, Failed };
  Q_ENUM(Outcome)

  // Dialogs open over `dialogParent` (the main window).
  explicit OwnUpdater(QWidget* dialogParent = nullptr);
  ~OwnUpdater() override;

  void setAppcastUrl(const QString& url) override;
  void setAppDetails(const QString& company, const QString& app, const QString& version) override;
  void setShutdownRequestCallback(ShutdownRequestCallback callback) override;
  void setAutomaticCheckForUpdates(bool on) override;
  void init() override;
  void checkUpdateWithoutUi() override;
  void checkUpdateWithUi() override;
  void cleanup() override;

  // Tests only: the one certificate the test server shows is trusted.
  void setTrustedCertificateForTests(const QSslCertificate& certificate);

  // The checked installer waiting for the program to end; empty when none.
  QString pendingInstaller() const { return installer_; }

 signals:
  // A check ended; `detail` is the message shown (or that would have been).
  void checkFinished(velmor::gui::OwnUpdater::Outcome outcome, const QString& detail);
  // An installer download ended: `ok` when it passed both checks.
  void downloadFinished(bool ok, const QString& detail);

 private:
  void check(bool withUi);
  void feedArrived(QNetworkReply* reply, bool withUi);
  void offer(const AppcastItem& item, bool withUi);
  void download(const AppcastItem& item);
  void downloadEnded(QNetworkReply* reply, const AppcastItem& item);
  void refuseInstaller(const QString& why);
  bool secureEnough(const QUrl& url) const;
  QNetworkReply* get(const QUrl& url);
  QString refusedMessage(const QUrl& url) const;

  QWidget* dialogParent_;
  QNetworkAccessManager* network_;
  QUrl feed_;
  QString version_;
  ShutdownRequestCallback shutdown_ = nullptr;
  bool initialized_ = false;
  bool quitting_ = false;
  bool busy_ = false;
  std::optional<QSslCertificate> trusted_;
  QPointer<QNetworkReply> reply_;
  QPointer<QProgressDialog> progress_;
  QFile* file_ = nullptr;
  QString installer_;
};

}  // namespace velmor::gui
