#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "gui/account/access_session.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTcpServer;
class QTcpSocket;

namespace velmor::gui {

// The text shown for a message of the account service: its known messages
// in the user's words, any other message as it is, and no message at all
// (no answer) as the missing connection.
QString MapAuthError(const QString& serviceMessage);

// auth.json in the program directory, as AuthManager reads it.
struct AuthConfig {
  bool enabled = false;
  QString url;  // AuthManager removes trailing "/"
  QString anonKey;
};
AuthConfig AuthConfigFrom(const QJsonObject& root);

// The user's session with the online service: the tokens and the e-mail
// address in memory, the refresh token kept for the next start (see
// session_store.h). Every request is asynchronous on the GUI thread except
// EnsureFreshToken, which waits for its reply in a local event loop.
class AuthManager : public QObject, public AccessSession {
  Q_OBJECT
 public:
  // Reads auth.json from the program directory; without it the service is
  // disabled.
  explicit AuthManager(QObject* parent = nullptr);
  AuthManager(const AuthConfig& config, QObject* parent);
  // Sign-out quits the program at once: a logout request still on its way
  // is given a moment (kLogoutGraceMs) to reach the service.
  ~AuthManager() override;

  bool enabled() const { return config_.enabled; }
  QString baseUrl() const { return config_.url; }
  QString anonKey() const { return config_.anonKey; }
  QString accessToken() const override { return accessToken_; }
  QString refreshToken() const { return refreshToken_; }
  QString email() const { return email_; }

  void SignIn(const QString& email, const QString& password);
  void SignUp(const QString& email, const QString& password);
  void RecoverPassword(const QString& email);
  // Opens the service's Google page in the system browser and waits on a
  // loopback port for its redirect with the authorisation code.
  void SignInWithGoogle();
  // Refreshes the stored session; reports through sessionRestored.
  void RestoreSession();
  bool EnsureFreshToken(bool force) override;
  void Logout();
  void ClearSession();

  // The clock of the token time; tests set one of their own.
  void setClock(std::function<QDateTime()> nowUtc) { now_ = std::move(nowUtc); }
  // The port of a running Google sign-in; 0 without one.
  quint16 googlePort() const;

 signals:
  void sessionRestored(bool ok);
  void signedIn();
  void authFailed(const QString& message);
  void signUpDone(bool needsEmailConfirm);
  void resetSent();

 private:
  enum class TokenMode { Normal, Restore };

  QNetworkReply* post(const QString& path, const QJsonObject& body, bool bearer = false);
  void handleTokenReply(QNetworkReply* reply, TokenMode mode);
  void handleSignUpReply(QNetworkReply* reply);
  void takeTokens(const QJsonObject& reply);
  void saveSession();
  void discardListener();
  void googleCallback(QTcpSocket* socket);

  AuthConfig config_;
  QNetworkAccessManager* network_ = nullptr;
  QString accessToken_;
  QString refreshToken_;
  QString email_;
  QDateTime tokenTime_;
  QPointer<QNetworkReply> logout_;
  QPointer<QTcpServer> listener_;
  QString codeVerifier_;
  std::function<QDateTime()> now_;
};

}  // namespace velmor::gui
