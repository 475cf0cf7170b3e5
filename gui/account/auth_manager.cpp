/*
 * Talks to the online account service through JSON POST requests on the GUI thread: password
 * sign-in, sign-up, password reset, restoring the stored session, token refresh, logout, and a
 * Google sign-in that opens the system browser and catches its redirect on a loopback port. Every
 * request goes through post, which adds the service key and, when asked, the access token.
 * handleTokenReply and handleSignUpReply turn replies into signals, and takeTokens records the
 * tokens, e-mail and token time and stores the refresh token. Among requests only EnsureFreshToken
 * waits for its reply; the destructor briefly waits for a pending logout.
 */
#include "gui/account/auth_manager.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "gui/account/session_store.h"
#include "gui/shell/program_dir.h"
#include "gui/voice/settings_file.h"

namespace velmor::gui {
namespace {

// A service that takes the request and never answers must not keep the
// sign-in window busy for good.
constexpr int kRequestTimeoutMs = 30000;

// How long the end of the program waits for a logout request to be answered.
constexpr int kLogoutGraceMs = 3000;

// Tokens younger than this are used as they are.
constexpr qint64 kFreshSeconds = 3000;

// Callers never check for a parse error: missing keys then read as empty strings, so a non-JSON
// error page ends in MapAuthError's no-connection text.
QJsonObject BodyObject(const QByteArray& body) {
  return QJsonDocument::fromJson(body).object();  // invalid text: an empty object
}

// Takes the first non-empty key in this order, so a reply carrying both error_description and msg
// shows error_description; empty when none has text.
QString ServiceMessage(const QJsonObject& reply) {
  for (const char* key : {"error_description", "msg", "message"}) {
    const QString text = reply.value(QLatin1String(key)).toString();
    if (!text.isEmpty()) return text;
  }
  return {};
}

// URL-safe Base64 without '=' padding, the form the PKCE verifier and challenge take; 32 bytes
// become 43 characters.
QString Base64Url(const QByteArray& bytes) {
  return QString::fromLatin1(
      bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The page the browser shows after its redirect reaches the loopback listener; it only tells the
// user to return to the program.
QByteArray CallbackPage() {
  return QStringLiteral(
             "<!DOCTYPE html><html lang=\"pl\"><head><meta charset=\"utf-8\">"
             "<title>Velmor</title></head>"
             "<body style=\"background:#1e1f24;color:#e8e8ec;font-family:sans-serif;"
             "text-align:center;padding-top:15vh\">"
             "<h1>Zalogowano do Velmor</h1>"
             "<p>Możesz zamknąć tę kartę i wrócić do aplikacji.</p>"
             "</body></html>")
      .toUtf8();
}

}  // namespace

// Substrings are matched case-insensitively in this fixed order, so the first match wins when a
// message contains several.
QString MapAuthError(const QString& serviceMessage) {
  const auto has = [&serviceMessage](const char* part) {
    return serviceMessage.contains(QLatin1String(part), Qt::CaseInsensitive);
  };
  if (has("Invalid login credentials")) return AuthManager::tr("Nieprawidłowy e-mail lub hasło.");
  if (has("Unable to validate email") || has("invalid format"))
    return AuthManager::tr("Podaj poprawny adres e-mail.");
  if (has("Email not confirmed"))
    return AuthManager::tr(
        "Adres e-mail nie został potwierdzony — sprawdź skrzynkę i kliknij link aktywacyjny.");
  if (has("already registered")) return AuthManager::tr("Konto z tym adresem e-mail już istnieje.");
  if (has("at least 6 characters") || has("Password should"))
    return AuthManager::tr("Hasło musi mieć co najmniej 6 znaków.");
  if (has("rate limit"))
    return AuthManager::tr("Zbyt wiele prób — odczekaj chwilę i spróbuj ponownie.");
  // An unrecognised message is shown untranslated; only an empty one, meaning no readable reply,
  // becomes the connection text.
  if (!serviceMessage.isEmpty()) return serviceMessage;
  return AuthManager::tr("Brak połączenia z serwerem — sprawdź internet.");
}

// Missing keys leave enabled false and url and anonKey empty, so an empty object gives a disabled
// service.
AuthConfig AuthConfigFrom(const QJsonObject& root) {
  AuthConfig config;
  config.enabled = root.value(QLatin1String("enabled")).toBool(false);
  config.url = root.value(QLatin1String("url")).toString();
  config.anonKey = root.value(QLatin1String("anonKey")).toString();
  return config;
}

// When ReadJsonObjectFile gives no object, value_or passes an empty one and the config comes out
// disabled.
AuthManager::AuthManager(QObject* parent)
    : AuthManager(
          AuthConfigFrom(
              ReadJsonObjectFile(ProgramFile(QStringLiteral("auth.json"))).value_or(QJsonObject())),
          parent) {}

// The default clock is UTC wall time; setClock replaces it.
AuthManager::AuthManager(const AuthConfig& config, QObject* parent)
    : QObject(parent),
      config_(config),
      network_(new QNetworkAccessManager(this)),
      now_([] { return QDateTime::currentDateTimeUtc(); }) {
  // Every path starts with "/": one between base and path, however the
  // address was written.
  while (config_.url.endsWith(QLatin1Char('/'))) config_.url.chop(1);
}

// Returns at once when no logout was sent or it already ended; logout_ is a QPointer and becomes
// null once the finished reply deletes itself. Otherwise a local event loop runs until the reply
// finishes or kLogoutGraceMs (3 s) passes, whichever comes first.
AuthManager::~AuthManager() {
  if (!logout_ || logout_->isFinished()) return;
  QEventLoop loop;
  connect(logout_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(kLogoutGraceMs, &loop, &QEventLoop::quit);
  loop.exec();
}

// listener_ is a QPointer that discardListener clears, so 0 means no Google sign-in is waiting.
quint16 AuthManager::googlePort() const {
  return listener_ ? listener_->serverPort() : 0;
}

// Every request carries the anon key; bearer adds the current access token, so it must already be
// set. setTransferTimeout aborts a request with no data moving for 30 s, which then finishes with
// an error and takes its handler's failure path.
QNetworkReply* AuthManager::post(const QString& path, const QJsonObject& body, bool bearer) {
  QNetworkRequest request(QUrl(config_.url + path));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("apikey", config_.anonKey.toUtf8());
  if (bearer) request.setRawHeader("Authorization", "Bearer " + accessToken_.toUtf8());
  request.setTransferTimeout(kRequestTimeoutMs);
  return network_->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void AuthManager::SignIn(const QString& email, const QString& password) {
  QNetworkReply* reply =
      post(QStringLiteral("/auth/v1/token?grant_type=password"),
           {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
  connect(reply, &QNetworkReply::finished, this,
          [this, reply] { handleTokenReply(reply, TokenMode::Normal); });
}

// Handled apart from sign-in because a successful sign-up may come back without tokens when the
// e-mail still has to be confirmed.
void AuthManager::SignUp(const QString& email, const QString& password) {
  QNetworkReply* reply =
      post(QStringLiteral("/auth/v1/signup"),
           {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
  connect(reply, &QNetworkReply::finished, this, [this, reply] { handleSignUpReply(reply); });
}

void AuthManager::RecoverPassword(const QString& email) {
  QNetworkReply* reply =
      post(QStringLiteral("/auth/v1/recover"), {{QStringLiteral("email"), email}});
  // Whatever the answer: the window never tells whether an account exists.
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    emit resetSent();
  });
}

// With no stored token no request is made and sessionRestored(false) is emitted before this
// returns; SignInAtStart checks for that before entering its loop.
void AuthManager::RestoreSession() {
  const QString stored = LoadStoredSession();
  if (stored.isEmpty()) {
    emit sessionRestored(false);
    return;
  }
  QNetworkReply* reply = post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                              {{QStringLiteral("refresh_token"), stored}});
  connect(reply, &QNetworkReply::finished, this,
          [this, reply] { handleTokenReply(reply, TokenMode::Restore); });
}

// With no refresh token (signed out) this returns false without a request. Without force, a token
// younger than kFreshSeconds (3000 s) is kept: taken at t=0 it is reused at t=2999 and refreshed
// at t=3000. An invalid tokenTime_ always refreshes.
bool AuthManager::EnsureFreshToken(bool force) {
  if (refreshToken_.isEmpty()) return false;
  if (!force && tokenTime_.isValid() && tokenTime_.secsTo(now_()) < kFreshSeconds) return true;
  QNetworkReply* reply = post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                              {{QStringLiteral("refresh_token"), refreshToken_}});
  QEventLoop loop;
  connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // exec is skipped for a reply that has already finished, since no later finished signal would
  // quit the loop.
  if (!reply->isFinished()) loop.exec();
  const QJsonObject body = BodyObject(reply->readAll());
  const bool ok =
      reply->error() == QNetworkReply::NoError && body.contains(QLatin1String("access_token"));
  reply->deleteLater();
  // A failed refresh leaves the old tokens in memory and in the store; the caller decides what
  // follows.
  if (!ok) return false;
  // Unlike takeTokens, the e-mail is left as it was.
  accessToken_ = body.value(QLatin1String("access_token")).toString();
  refreshToken_ = body.value(QLatin1String("refresh_token")).toString();
  tokenTime_ = now_();
  // The new refresh token replaces the stored one, so the next start restores with it.
  saveSession();
  return true;
}

// Logout is sent only when there is an access token to send; the local session is cleared at once
// without waiting for the answer, and logout_ lets the destructor wait for it.
void AuthManager::Logout() {
  if (!accessToken_.isEmpty()) {
    QNetworkReply* reply = post(QStringLiteral("/auth/v1/logout"), QJsonObject(), true);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    logout_ = reply;
  }
  ClearSession();
}

// Also removes the stored refresh token, so the next start goes to the sign-in window.
void AuthManager::ClearSession() {
  accessToken_.clear();
  refreshToken_.clear();
  email_.clear();
  tokenTime_ = QDateTime();
  RemoveStoredSession();
}

// Missing keys give empty strings; the callers pass only bodies that contain access_token. The
// e-mail is read from the nested user object.
void AuthManager::takeTokens(const QJsonObject& reply) {
  accessToken_ = reply.value(QLatin1String("access_token")).toString();
  refreshToken_ = reply.value(QLatin1String("refresh_token")).toString();
  email_ = reply.value(QLatin1String("user")).toObject().value(QLatin1String("email")).toString();
  tokenTime_ = now_();
  saveSession();
}

void AuthManager::saveSession() {
  SaveStoredSession(refreshToken_);
}

// deleteLater keeps the reply readable until control returns to the event loop and covers every
// return path below. Success needs both no network error and an access_token in the body.
void AuthManager::handleTokenReply(QNetworkReply* reply, TokenMode mode) {
  reply->deleteLater();
  const QJsonObject body = BodyObject(reply->readAll());
  if (reply->error() == QNetworkReply::NoError && body.contains(QLatin1String("access_token"))) {
    takeTokens(body);
    if (mode == TokenMode::Normal)
      emit signedIn();
    else
      emit sessionRestored(true);
    return;
  }
  // A refused stored token is dropped, so it is not tried again at the next start.
  if (mode == TokenMode::Restore) {
    ClearSession();
    emit sessionRestored(false);
  } else {
    emit authFailed(MapAuthError(ServiceMessage(body)));
  }
}

// Errors read error_description, then msg, before mapping. A success with tokens signs the user in
// at once (signUpDone(false)); one without tokens awaits e-mail confirmation (signUpDone(true)).
void AuthManager::handleSignUpReply(QNetworkReply* reply) {
  reply->deleteLater();
  const QJsonObject body = BodyObject(reply->readAll());
  if (reply->error() != QNetworkReply::NoError) {
    QString message = body.value(QLatin1String("error_description")).toString();
    if (message.isEmpty()) message = body.value(QLatin1String("msg")).toString();
    emit authFailed(MapAuthError(message));
    return;
  }
  if (body.contains(QLatin1String("access_token"))) {
    takeTokens(body);
    emit signUpDone(false);
  } else {
    emit signUpDone(true);
  }
}

// close stops new connections; deleteLater defers deletion until control returns to the event
// loop, and the null listener_ marks no sign-in as running.
void AuthManager::discardListener() {
  if (!listener_) return;
  listener_->close();
  listener_->deleteLater();
  listener_ = nullptr;
}

// An earlier attempt's listener is dropped first, so only the newest sign-in answers. Port 0 lets
// the system pick a free loopback port, which goes into redirect_to.
void AuthManager::SignInWithGoogle() {
  discardListener();
  auto* listener = new QTcpServer(this);
  if (!listener->listen(QHostAddress::LocalHost, 0)) {
    delete listener;
    emit authFailed(tr("Nie udało się otworzyć portu lokalnego."));
    return;
  }
  listener_ = listener;

  // 32 bytes from the system random generator make the verifier, kept for the code exchange; the
  // challenge sent now is the Base64Url of its SHA-256.
  QByteArray random(32, '\0');
  for (char& byte : random) byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
  codeVerifier_ = Base64Url(random);
  const QString challenge =
      Base64Url(QCryptographicHash::hash(codeVerifier_.toLatin1(), QCryptographicHash::Sha256));

  // Drains every pending connection on each signal; each socket is read on readyRead and deletes
  // itself on disconnect.
  connect(listener, &QTcpServer::newConnection, this, [this, listener] {
    while (QTcpSocket* socket = listener->nextPendingConnection()) {
      // The socket outlives the listener, which goes with the first answer.
      socket->setParent(this);
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { googleCallback(socket); });
    }
  });

  QUrlQuery query;
  query.addQueryItem(QStringLiteral("provider"), QStringLiteral("google"));
  query.addQueryItem(
      QStringLiteral("redirect_to"),
      QStringLiteral("http://127.0.0.1:%1/auth-callback").arg(listener->serverPort()));
  query.addQueryItem(QStringLiteral("code_challenge"), challenge);
  query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("s256"));
  QUrl url(config_.url + QStringLiteral("/auth/v1/authorize"));
  url.setQuery(query);
  QDesktopServices::openUrl(url);
}

void AuthManager::googleCallback(QTcpSocket* socket) {
  // Only the first answer of a running sign-in counts; a late connection
  // of an abandoned one finds no listener.
  if (!listener_) {
    socket->abort();
    return;
  }
  // Parses whatever this readyRead delivered. The target is taken from after "GET " up to the next
  // space: "GET /auth-callback?code=abc HTTP/1.1" gives "/auth-callback?code=abc" and code "abc".
  // No "GET " or no code parameter leaves code empty.
  const QByteArray request = socket->readAll();
  QString code;
  const qsizetype get = request.indexOf("GET ");
  if (get >= 0) {
    const qsizetype start = get + 4;
    qsizetype end = request.indexOf(' ', start);
    // With no space after the target, the rest of the data is taken.
    if (end < 0) end = request.size();
    const QUrl target(QString::fromUtf8(request.mid(start, end - start)));
    code = QUrlQuery(target).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
  }
  // The browser gets the same page with an explicit Content-Length whether or not a code came, and
  // the connection is then closed from this side.
  const QByteArray page = CallbackPage();
  socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                QByteArray::number(page.size()) + "\r\n\r\n" + page);
  socket->flush();
  socket->disconnectFromHost();
  // Gone before anyone hears of the outcome: a new attempt started from
  // there gets a listener of its own that this one must not discard.
  discardListener();

  // An empty code reports an interrupted sign-in; otherwise the code and the kept verifier are
  // exchanged for tokens, handled as a normal sign-in.
  if (code.isEmpty()) {
    emit authFailed(tr("Logowanie Google zostało przerwane."));
  } else {
    QNetworkReply* reply = post(
        QStringLiteral("/auth/v1/token?grant_type=pkce"),
        {{QStringLiteral("auth_code"), code}, {QStringLiteral("code_verifier"), codeVerifier_}});
    connect(reply, &QNetworkReply::finished, this,
            [this, reply] { handleTokenReply(reply, TokenMode::Normal); });
  }
}

}  // namespace velmor::gui
