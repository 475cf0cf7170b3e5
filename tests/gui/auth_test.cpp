// The account session against a local service (tests/support/file_server.py
// on 127.0.0.1): the requests it sends, what it makes of the answers, the
// token refresh on a clock of the test's own, the Google sign-in through a
// browser the test plays, the sign-in window, and the stored session.
//
// The suite runs twice on Linux: inside a private D-Bus session with an
// unlocked keyring (VELMOR_TEST_KEYRING=1), where the session is stored and
// restored, and with no session bus at all, where nothing is stored and
// nothing waits for one.

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>
#include <optional>

#include "gui/account/auth_manager.h"
#include "gui/account/login_dialog.h"
#include "gui/shell/program_dir.h"
#include "test_service.h"

using velmor::gui::AuthConfig;
using velmor::gui::AuthManager;
using velmor::gui::LoginDialog;

namespace {

// Drives AuthManager and LoginDialog against the local TestService. Each test sets the routes the
// service answers with, then triggers a sign-in, sign-up, reset, refresh, Google redirect or
// stored-session step. It then checks the emitted signals, the manager's tokens and the requests
// the service recorded, drained with TakePosts. initTestCase points the settings and program
// folders at temporary directories before any manager exists, and init and cleanup clear the
// routes and the stored session around every test. Each manager from Manager reads the time from
// now_, so token age is set by moving now_, not by waiting; kWaitMs caps every wait for a signal,
// an answer or a connection.
constexpr int kWaitMs = 10000;

// Builds a route answer from a JSON body and an HTTP status, 200 unless given. Routes built by
// hand below use other keys instead: "text" for a non-JSON body, "hang" for no answer, and "delay"
// in seconds.
QJsonObject Json(const QJsonValue& body, int status = 200) {
  return {{QStringLiteral("json"), body}, {QStringLiteral("status"), status}};
}

// A successful token answer: both tokens, a bearer type and a user object. The default e-mail
// equals the one SignInWith sends, so email() checks after a plain sign-in compare against the
// same address.
QJsonObject Tokens(const QString& access, const QString& refresh,
                   const QString& email = QStringLiteral("ala@example.pl")) {
  return {{QStringLiteral("access_token"), access},
          {QStringLiteral("refresh_token"), refresh},
          {QStringLiteral("token_type"), QStringLiteral("bearer")},
          {QStringLiteral("user"), QJsonObject{{QStringLiteral("email"), email}}}};
}

// The three paths differ only in grant_type. Post keeps the query in the route key, so each grant
// type is a separate route, and a test routes only the grant it expects.
const QString kPasswordPath = QStringLiteral("/auth/v1/token?grant_type=password");
const QString kRefreshPath = QStringLiteral("/auth/v1/token?grant_type=refresh_token");
const QString kPkcePath = QStringLiteral("/auth/v1/token?grant_type=pkce");

// One recorded request as an object.
QJsonObject P(const QJsonArray& posts, qsizetype i) {
  // Each recorded request carries "path" (with its query), "headers" with lower-case names, and
  // "body" as the raw text sent. The tests below read these three keys.
  return posts[i].toObject();
}

QString Post(const QString& path) {
  // The route key format SetRoutes matches on: the method, one space, then the path.
  return QStringLiteral("POST ") + path;
}

bool KeyringRun() {
  // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number. Only the
  // exact value 1 selects the keyring run.
  return qEnvironmentVariableIntValue("VELMOR_TEST_KEYRING") == 1;
}
// The run against a Secret Service that never answers.
bool SilentKeyringRun() {
  return qEnvironmentVariableIntValue("VELMOR_TEST_SILENT_KEYRING") == 1;
}

// Whether this run has a place to keep the session: Windows always has the
// user's data protection; Linux has a keyring in the keyring run only.
#ifdef Q_OS_WIN
constexpr bool kWindows = true;
#else
// A compile-time constant, so tests can compare runtime results with it directly, e.g. whether the
// settings hold a stored value.
constexpr bool kWindows = false;
#endif
bool StoreReachable() {
  return kWindows || KeyringRun();
}

// Reads the "session" key under the same organisation and application names that
// unreadableStoredValueIsNoSession writes with. A missing key gives an empty string. On Linux,
// with XDG_CONFIG_HOME set in initTestCase, this settings file lies under config_, which AllFiles
// scans.
QString StoredSettingsValue() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("Auth"))
      .value(QStringLiteral("session"))
      .toString();
}

// The system browser: keeps the addresses the program opens.
class Browser : public QObject {
  Q_OBJECT
 public:
  // With these handlers, every QDesktopServices::openUrl call for http or https goes to open()
  // instead of a real browser. The destructor unsets both schemes whoever set them, so only one
  // Browser is alive per test.
  Browser() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
  }
  ~Browser() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }
  // Every address handed to openUrl while this object lives, in call order. Tests read its size
  // right after a call to see that the browser was opened synchronously.
  QList<QUrl> opened;
 public slots:
  // Qt calls this by name through the handler registration, so it has to stay a slot taking a
  // const QUrl&.
  void open(const QUrl& url) { opened << url; }
};

// The browser's redirect to the loopback listener: the whole answer.
QByteArray Redirect(quint16 port, const QByteArray& target) {
  // Plays the browser coming back to the loopback listener. It returns an empty array when the
  // connection is not made within kWaitMs, which fails every startsWith check on the answer.
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(kWaitMs)) return {};
  // The target is the path and query, e.g. "/auth-callback?code=c0de-42&state=x". No Connection
  // header is sent, so the read loop below ends when the listener closes the socket, or after
  // kWaitMs.
  socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n");
  QByteArray answer;
  QElapsedTimer timer;
  timer.start();
  // qWait runs the event loop between reads. That lets the listener inside AuthManager, in this
  // same thread, accept, answer and close; a blocking wait on this socket alone would starve it.
  while (socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < kWaitMs) {
    QTest::qWait(10);
    answer += socket.readAll();
  }
  // Bytes that arrive together with the close are picked up by this final read, after the loop's
  // last pass.
  return answer + socket.readAll();
}

}  // namespace

// One TestService and two temporary folders are shared by every test. Per-test state is reset by
// init (routes) and cleanup (stored session); now_ is not reset and carries over.
class AuthTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void mapAuthError_data();
  void mapAuthError();
  void readsAuthJson_data();
  void readsAuthJson();
  void signInSendsTheRequestAndKeepsTheTokens();
  void signInErrors_data();
  void signInErrors();
  void signUp();
  void recoverAlwaysReportsResetSent();
  void logoutSendsTheBearerAndClears();
  void refreshesOnlyWhenTheTokenIsOld();
  void failedRefreshLeavesTheSession();
  void googleSignIn();
  void googleRedirectWithoutCode();
  void secondGoogleSignInDiscardsTheFirst();
  void dialogRefusesBeforeSending_data();
  void dialogRefusesBeforeSending();
  void dialogSignsIn();
  void dialogStates();
  void dialogKeyboard();
  void storedSessionSurvivesTheRun();
  void unreadableStoredValueIsNoSession();
  void noSecretServiceStoresNothing();
  void silentSecretServiceHoldsNothingUpForLong();
  void startWithoutSessionAsksAndCanBeLeft();

 private:
  // Builds a manager with the anon key the header checks expect and a clock bound to now_. An
  // empty base means the service's own address; tests pass a base with trailing slashes to test
  // how it is joined.
  std::unique_ptr<AuthManager> Manager(const QString& base = {});
  // Signs `auth` in with a password at the service's first answer.
  bool SignInWith(AuthManager& auth, const QJsonObject& tokens);
  // Everything under the settings folder and the program folder.
  QByteArray AllFiles() const;

  TestService service_;
  // config_ becomes XDG_CONFIG_HOME and program_ the program folder where auth.json is looked for.
  // Both are deleted with the fixture.
  QTemporaryDir config_;
  QTemporaryDir program_;
  // A fixed UTC instant that moves only where a test moves it. Every manager from Manager reads it
  // through its clock, so token age is set by arithmetic on this field.
  QDateTime now_ = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
};

// The environment and program folder are set here, before any AuthManager is built, so settings
// and auth.json are read from the temporary folders from the first test on.
void AuthTest::initTestCase() {
  QVERIFY(config_.isValid());
  QVERIFY(program_.isValid());
  // On Linux this moves QSettings files into config_. On Windows the settings live in the registry
  // and the variable does not apply.
  qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  velmor::gui::SetProgramDirForTesting(program_.path());
  // QVERIFY2 here aborts the whole suite, since every test needs the service to answer.
  QVERIFY2(service_.Start(), "the local service (python3 file_server.py) did not start");
}

// An empty route table before each test, so a route left by the previous test cannot answer this
// one.
void AuthTest::init() {
  QVERIFY(service_.SetRoutes({}));
}

// A throwaway manager exists only to reach ClearSession. Its key does not matter, and its base is
// the service's address, so nothing outside the test is contacted.
void AuthTest::cleanup() {
  // No stored session survives into the next test.
  AuthManager(AuthConfig{true, service_.base(), QStringLiteral("k")}, nullptr).ClearSession();
}

std::unique_ptr<AuthManager> AuthTest::Manager(const QString& base) {
  auto auth = std::make_unique<AuthManager>(
      AuthConfig{true, base.isEmpty() ? service_.base() : base, QStringLiteral("anon-key-1")},
      nullptr);
  // The clock captures this, so a manager must not outlive the fixture; every test keeps it in a
  // local or a scoped block.
  auth->setClock([this] { return now_; });
  return auth;
}

bool AuthTest::SignInWith(AuthManager& auth, const QJsonObject& tokens) {
  // SetRoutes replaces the whole table, so routes set before this call are gone. Callers set the
  // routes for their next step after it returns.
  if (!service_.SetRoutes({{Post(kPasswordPath), Json(tokens)}})) return false;
  QSignalSpy signedIn(&auth, &AuthManager::signedIn);
  auth.SignIn(QStringLiteral("ala@example.pl"), QStringLiteral("secret1"));
  // False when signedIn does not arrive within kWaitMs, e.g. when the service answered with an
  // error and authFailed fired instead.
  const bool ok = signedIn.wait(kWaitMs);
  // Drains the sign-in request, so the caller's request counts start at zero.
  service_.TakePosts();
  return ok;
}

// Joins the raw bytes of every file under both folders, hidden files and subfolders included, so a
// search finds a token in any settings or cache file. Files that fail to open are skipped.
QByteArray AuthTest::AllFiles() const {
  QByteArray all;
  for (const QString& dir : {config_.path(), program_.path()}) {
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (file.open(QIODevice::ReadOnly)) all += file.readAll();
    }
  }
  return all;
}

// Each row pairs a message from the service with the text MapAuthError is expected to return. The
// rows expect phrase matching anywhere in the message and without regard to case.
void AuthTest::mapAuthError_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  const QString credentials = QStringLiteral("Nieprawidłowy e-mail lub hasło.");
  const QString address = QStringLiteral("Podaj poprawny adres e-mail.");
  const QString password = QStringLiteral("Hasło musi mieć co najmniej 6 znaków.");
  QTest::newRow("credentials") << "Invalid login credentials" << credentials;
  QTest::newRow("credentials, any case") << "invalid LOGIN credentials" << credentials;
  QTest::newRow("cannot validate") << "Unable to validate email address: invalid format" << address;
  QTest::newRow("invalid format") << "Email has INVALID FORMAT" << address;
  QTest::newRow("not confirmed")
      << "Email not confirmed"
      << "Adres e-mail nie został potwierdzony — sprawdź skrzynkę i kliknij link aktywacyjny.";
  QTest::newRow("registered") << "User already registered"
                              << "Konto z tym adresem e-mail już istnieje.";
  QTest::newRow("6 characters") << "Password must be at least 6 characters." << password;
  QTest::newRow("password should") << "Password should contain a digit" << password;
  QTest::newRow("rate limit") << "Email rate limit exceeded"
                              << "Zbyt wiele prób — odczekaj chwilę i spróbuj ponownie.";
  // The order decides when one message holds two of them.
  QTest::newRow("first match wins") << "Invalid login credentials; rate limit" << credentials;
  // An unmatched message is expected back unchanged. An empty one is expected to give the
  // connection-failure text.
  QTest::newRow("unknown") << "Database error saving new user"
                           << "Database error saving new user";
  QTest::newRow("empty") << ""
                         << "Brak połączenia z serwerem — sprawdź internet.";
}

void AuthTest::mapAuthError() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(velmor::gui::MapAuthError(message), shown);
}

// Each row is a raw auth.json content, followed by the enabled flag, url and key a default-built
// manager should report. An empty content means no file at all.
void AuthTest::readsAuthJson_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<QString>("url");
  QTest::addColumn<QString>("key");
  QTest::newRow("missing") << QByteArray() << false << QString() << QString();
  // Two trailing slashes on the url are expected to be stripped, and the key is taken from
  // anonKey.
  QTest::newRow("all three") << QByteArray(
                                    R"({"enabled":true,"url":"https://x.test//","anonKey":"k1"})")
                             << true << "https://x.test"
                             << "k1";
  // A file that is not an object, or whose fields have the wrong types, is expected to give all
  // three defaults, not a partial reading.
  QTest::newRow("not an object") << QByteArray("[true]") << false << QString() << QString();
  QTest::newRow("wrong types") << QByteArray(R"({"enabled":"yes","url":5})") << false << QString()
                               << QString();
}

void AuthTest::readsAuthJson() {
  QFETCH(QByteArray, file);
  QFETCH(bool, enabled);
  QFETCH(QString, url);
  QFETCH(QString, key);
  // The program folder was set by SetProgramDirForTesting in initTestCase. The file from the
  // previous row is removed first.
  const QString path = program_.filePath(QStringLiteral("auth.json"));
  QFile::remove(path);
  if (!file.isEmpty()) {
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
  }
  // Only the default constructor reads auth.json; Manager() passes an AuthConfig of its own
  // instead.
  AuthManager auth;
  // The file is removed before the comparisons, so the values below show what the manager took at
  // construction. The next row also starts without a file.
  QFile::remove(path);
  QCOMPARE(auth.enabled(), enabled);
  QCOMPARE(auth.baseUrl(), url);
  QCOMPARE(auth.anonKey(), key);
}

void AuthTest::signInSendsTheRequestAndKeepsTheTokens() {
  // Trailing slashes on the base address: one "/" before the path all the same.
  auto auth = Manager(service_.base() + QStringLiteral("///"));
  QVERIFY(service_.SetRoutes({{Post(kPasswordPath), Json(Tokens("AT1", "RT1"))}}));
  QSignalSpy signedIn(auth.get(), &AuthManager::signedIn);
  QSignalSpy failed(auth.get(), &AuthManager::authFailed);
  auth->SignIn(QStringLiteral("ala@example.pl"), QStringLiteral("sekret1"));
  QVERIFY(signedIn.wait(kWaitMs));
  QCOMPARE(failed.count(), 0);
  QCOMPARE(auth->accessToken(), QStringLiteral("AT1"));
  QCOMPARE(auth->refreshToken(), QStringLiteral("RT1"));
  QCOMPARE(auth->email(), QStringLiteral("ala@example.pl"));

  const QJsonArray posts = service_.TakePosts();
  QCOMPARE(posts.size(), 1);
  const QJsonObject post = posts[0].toObject();
  // The path includes the grant_type query. A request with another grant would not match this
  // route.
  QCOMPARE(post["path"].toString(), kPasswordPath);
  const QJsonObject headers = post["headers"].toObject();
  QCOMPARE(headers["apikey"].toString(), QStringLiteral("anon-key-1"));
  QCOMPARE(headers["content-type"].toString(), QStringLiteral("application/json"));
  // A password sign-in sends no authorization header; only the apikey header identifies the
  // client.
  QVERIFY(!headers.contains("authorization"));
  // The body is compared as exact text, so key order and compact form matter: email before
  // password, no spaces.
  QCOMPARE(post["body"].toString(),
           QStringLiteral(R"({"email":"ala@example.pl","password":"sekret1"})"));
}

// The service's message comes in error_description, msg or message. Each row expects the mapped
// text or the message passed through.
void AuthTest::signInErrors_data() {
  QTest::addColumn<QJsonObject>("route");
  QTest::addColumn<QString>("shown");
  QTest::newRow("error_description")
      << Json(QJsonObject{{"error", "invalid_grant"},
                          {"error_description", "Invalid login credentials"}},
              400)
      << "Nieprawidłowy e-mail lub hasło.";
  QTest::newRow("msg") << Json(QJsonObject{{"msg", "Email not confirmed"}}, 400)
                       << "Adres e-mail nie został potwierdzony — sprawdź skrzynkę i kliknij link "
                          "aktywacyjny.";
  QTest::newRow("message, unknown")
      << Json(QJsonObject{{"message", "Service paused"}}, 503) << "Service paused";
  // A 200 answer without an access token is still expected to fail, with its msg shown.
  QTest::newRow("200 without a token") << Json(QJsonObject{{"msg", "odd"}}) << "odd";
  // A non-JSON body is expected to give the connection-failure text, not the HTML.
  QTest::newRow("not JSON") << QJsonObject{{"text", "<html>bad gateway</html>"}, {"status", 502}}
                            << "Brak połączenia z serwerem — sprawdź internet.";
  // No answer at all: failed.wait only passes if the manager gives up on its own within kWaitMs.
  QTest::newRow("no answer") << QJsonObject{{"hang", true}}
                             << "Brak połączenia z serwerem — sprawdź internet.";
}

void AuthTest::signInErrors() {
  QFETCH(QJsonObject, route);
  QFETCH(QString, shown);
  auto auth = Manager();
  QVERIFY(service_.SetRoutes({{Post(kPasswordPath), route}}));
  QSignalSpy signedIn(auth.get(), &AuthManager::signedIn);
  QSignalSpy failed(auth.get(), &AuthManager::authFailed);
  auth->SignIn(QStringLiteral("ala@example.pl"), QStringLiteral("sekret1"));
  QVERIFY(failed.wait(kWaitMs));
  QCOMPARE(failed.first().first().toString(), shown);
  QCOMPARE(signedIn.count(), 0);
  // A failed sign-in leaves both tokens empty.
  QVERIFY(auth->accessToken().isEmpty());
  QVERIFY(auth->refreshToken().isEmpty());
}

void AuthTest::signUp() {
  // One sign-up outcome: the route the service answers with, whether authFailed is expected, the
  // needsConfirm value signUpDone should carry, and the access token expected after.
  struct Case {
    QJsonObject route;
    bool failed;
    bool needsConfirm;
    QString access;
  };
  // Tokens in the answer mean signed in with no confirmation needed. A user object without tokens
  // means signUpDone(true) and no token. A 422 is expected to give the mapped "already registered"
  // text.
  const Case cases[] = {
      {Json(Tokens("AT2", "RT2")), false, false, "AT2"},
      {Json(QJsonObject{{"id", "u1"}, {"email", "ala@example.pl"}}), false, true, ""},
      {Json(QJsonObject{{"code", 422}, {"msg", "User already registered"}}, 422), true, false, ""},
  };
  for (const Case& c : cases) {
    // A fresh manager for each case, so the tokens from the first case do not leak into the next
    // ones.
    auto auth = Manager();
    QVERIFY(service_.SetRoutes({{Post("/auth/v1/signup"), c.route}}));
    QSignalSpy done(auth.get(), &AuthManager::signUpDone);
    QSignalSpy failed(auth.get(), &AuthManager::authFailed);
    auth->SignUp(QStringLiteral("ala@example.pl"), QStringLiteral("sekret1"));
    // Exactly one of the two signals must fire. QTRY re-evaluates the sum while running the event
    // loop, up to kWaitMs.
    QTRY_VERIFY_WITH_TIMEOUT(done.count() + failed.count() == 1, kWaitMs);
    if (c.failed) {
      QCOMPARE(failed.first().first().toString(),
               QStringLiteral("Konto z tym adresem e-mail już istnieje."));
    } else {
      QCOMPARE(done.first().first().toBool(), c.needsConfirm);
    }
    // Empty for the confirmation and failure cases: neither is expected to store a token.
    QCOMPARE(auth->accessToken(), c.access);
    const QJsonArray posts = service_.TakePosts();
    QCOMPARE(posts.size(), 1);
    QCOMPARE(P(posts, 0)["body"].toString(),
             QStringLiteral(R"({"email":"ala@example.pl","password":"sekret1"})"));
  }
}

void AuthTest::recoverAlwaysReportsResetSent() {
  // A success, a 404 with a message, and no answer at all are each expected to give resetSent and
  // never authFailed. The reply is the same whether or not the address exists.
  for (const QJsonObject& route :
       {Json(QJsonObject{}), Json(QJsonObject{{"msg", "User not found"}}, 404),
        QJsonObject{{"hang", true}}}) {
    auto auth = Manager();
    QVERIFY(service_.SetRoutes({{Post("/auth/v1/recover"), route}}));
    QSignalSpy sent(auth.get(), &AuthManager::resetSent);
    QSignalSpy failed(auth.get(), &AuthManager::authFailed);
    auth->RecoverPassword(QStringLiteral("ala@example.pl"));
    // In the "hang" case this only passes if the manager gives up before kWaitMs and still reports
    // the reset as sent.
    QVERIFY(sent.wait(kWaitMs));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(failed.count(), 0);
    // Qt's network access sends a request once more when the connection
    // closed without an answer.
    const QJsonArray posts = service_.TakePosts();
    QVERIFY(!posts.isEmpty());
    // Only the first request is checked, since the retry noted above can record a second,
    // identical one.
    QCOMPARE(P(posts, 0)["body"].toString(), QStringLiteral(R"({"email":"ala@example.pl"})"));
  }
}

void AuthTest::logoutSendsTheBearerAndClears() {
  auto auth = Manager();
  QVERIFY(SignInWith(*auth, Tokens("AT3", "RT3")));
  QVERIFY(service_.SetRoutes({{Post("/auth/v1/logout"), Json(QJsonObject{})}}));
  // The tokens and e-mail are cleared at once, during the call, before the service answers.
  auth->Logout();
  QVERIFY(auth->accessToken().isEmpty());
  QVERIFY(auth->refreshToken().isEmpty());
  QVERIFY(auth->email().isEmpty());
  // The logout request is sent in the background, so this waits for it instead of reading at once.
  const QJsonArray posts = service_.WaitForPosts(1);
  QCOMPARE(posts.size(), 1);
  QCOMPARE(P(posts, 0)["path"].toString(), QStringLiteral("/auth/v1/logout"));
  QCOMPARE(P(posts, 0)["body"].toString(), QStringLiteral("{}"));
  // The bearer is the access token from the sign-in just before.
  QCOMPARE(P(posts, 0)["headers"].toObject()["authorization"].toString(),
           QStringLiteral("Bearer AT3"));
  QCOMPARE(P(posts, 0)["headers"].toObject()["apikey"].toString(), QStringLiteral("anon-key-1"));

  // Signed out already: nothing to tell the service.
  auth->Logout();
  // The 200 ms gives a stray request time to reach the service before the count is read.
  QTest::qWait(200);
  QCOMPARE(service_.TakePosts().size(), 0);
  // No refresh token is left, so even a forced refresh reports failure.
  QVERIFY(!auth->EnsureFreshToken(true));

  // Sign-out ends the program at once; the service still hears of it.
  auth = Manager();
  QVERIFY(SignInWith(*auth, Tokens("AT17", "RT17")));
  QJsonObject slow = Json(QJsonObject{});
  // A delay of 0.3 s keeps the logout answer pending while the manager is destroyed.
  slow["delay"] = 0.3;
  QVERIFY(service_.SetRoutes({{Post("/auth/v1/logout"), slow}}));
  auth->Logout();
  auth.reset();
  // The count is taken right after the manager is destroyed: the request reached the service
  // before reset returned, although the answer was still pending.
  QCOMPARE(service_.TakePosts().size(), 1);
  // A service that never answers holds the end up only briefly.
  auth = Manager();
  QVERIFY(SignInWith(*auth, Tokens("AT18", "RT18")));
  // A 30-second delay. The destruction below must return within 5 s, so the manager stops waiting
  // for the pending logout well before the service answers.
  QVERIFY(service_.SetRoutes({{Post("/auth/v1/logout"), QJsonObject{{"delay", 30}}}}));
  auth->Logout();
  QElapsedTimer timer;
  timer.start();
  auth.reset();
  QVERIFY(timer.elapsed() < 5000);
}

void AuthTest::refreshesOnlyWhenTheTokenIsOld() {
  auto auth = Manager();
  QVERIFY(SignInWith(*auth, Tokens("AT4", "RT4")));
  QVERIFY(service_.SetRoutes({{Post(kRefreshPath), Json(Tokens("AT5", "RT5"))}}));

  const QDateTime signedInAt = now_;
  // At 600 s and 2999 s after sign-in the token counts as fresh: true, the same token, no request.
  // A refresh follows at 3600 s, so the age limit lies between 2999 and 3600 seconds.
  for (const qint64 age : {10 * 60, 2999}) {
    now_ = signedInAt.addSecs(age);
    QVERIFY(auth->EnsureFreshToken(false));
    QCOMPARE(auth->accessToken(), QStringLiteral("AT4"));
    QCOMPARE(service_.TakePosts().size(), 0);
  }

  now_ = signedInAt.addSecs(60 * 60);
  // The refresh completes within the call: the result, both new tokens and the single request are
  // all visible when it returns.
  QVERIFY(auth->EnsureFreshToken(false));
  QCOMPARE(auth->accessToken(), QStringLiteral("AT5"));
  QCOMPARE(auth->refreshToken(), QStringLiteral("RT5"));
  QJsonArray posts = service_.TakePosts();
  QCOMPARE(posts.size(), 1);
  QCOMPARE(P(posts, 0)["path"].toString(), kRefreshPath);
  // The refresh sends the old refresh token, RT4, the one from the sign-in.
  QCOMPARE(P(posts, 0)["body"].toString(), QStringLiteral(R"({"refresh_token":"RT4"})"));

  // The refresh set the token time: fresh again, until forced.
  now_ = now_.addSecs(60);
  QVERIFY(auth->EnsureFreshToken(false));
  QCOMPARE(service_.TakePosts().size(), 0);
  // Forced, although the token is only 60 s old. It sends RT5, the refresh token the previous
  // refresh returned.
  QVERIFY(auth->EnsureFreshToken(true));
  posts = service_.TakePosts();
  QCOMPARE(posts.size(), 1);
  QCOMPARE(P(posts, 0)["body"].toString(), QStringLiteral(R"({"refresh_token":"RT5"})"));
}

void AuthTest::failedRefreshLeavesTheSession() {
  // An error status, a 200 without tokens, and no answer at all. Each must return false within
  // kWaitMs and leave the tokens and e-mail from the sign-in as they were.
  for (const QJsonObject& route :
       {Json(QJsonObject{{"error_description", "Invalid Refresh Token"}}, 400),
        Json(QJsonObject{{"msg", "no token here"}}), QJsonObject{{"hang", true}}}) {
    auto auth = Manager();
    QVERIFY(SignInWith(*auth, Tokens("AT6", "RT6")));
    QVERIFY(service_.SetRoutes({{Post(kRefreshPath), route}}));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!auth->EnsureFreshToken(true));
    QVERIFY(timer.elapsed() < kWaitMs);
    QCOMPARE(auth->accessToken(), QStringLiteral("AT6"));
    QCOMPARE(auth->refreshToken(), QStringLiteral("RT6"));
    QCOMPARE(auth->email(), QStringLiteral("ala@example.pl"));
  }
}

void AuthTest::googleSignIn() {
  Browser browser;
  // Base with one trailing slash: the authorize address below is still expected to hold a single
  // slash before the path.
  auto auth = Manager(service_.base() + QStringLiteral("/"));
  QVERIFY(service_.SetRoutes({{Post(kPkcePath), Json(Tokens("AT7", "RT7", "ola@example.pl"))}}));
  QSignalSpy signedIn(auth.get(), &AuthManager::signedIn);
  QSignalSpy failed(auth.get(), &AuthManager::authFailed);
  // The browser is opened within the call: the address is in opened and the listener's port is
  // known when it returns.
  auth->SignInWithGoogle();
  QCOMPARE(browser.opened.size(), 1);
  const QUrl url = browser.opened.first();
  QCOMPARE(url.toString(QUrl::RemoveQuery), service_.base() + QStringLiteral("/auth/v1/authorize"));
  const QUrlQuery query(url);
  QCOMPARE(query.queryItemValue("provider"), QStringLiteral("google"));
  // The method value is expected in lower case, exactly "s256".
  QCOMPARE(query.queryItemValue("code_challenge_method"), QStringLiteral("s256"));
  const quint16 port = auth->googlePort();
  QVERIFY(port != 0);
  // redirect_to must point at the loopback listener on the port googlePort reports, path
  // /auth-callback.
  QCOMPARE(query.queryItemValue("redirect_to", QUrl::FullyDecoded),
           QStringLiteral("http://127.0.0.1:%1/auth-callback").arg(port));
  const QString challenge = query.queryItemValue("code_challenge", QUrl::FullyDecoded);

  const QByteArray answer = Redirect(port, "/auth-callback?code=c0de-42&state=x");
  QVERIFY2(answer.startsWith("HTTP/1.1 200 OK\r\n"), answer.constData());
  // The head ends at the first blank line. Content-Length must equal the page's byte count, which
  // for UTF-8 text with Polish letters is more than its character count.
  const qsizetype split = answer.indexOf("\r\n\r\n");
  const QByteArray page = answer.mid(split + 4);
  QVERIFY(answer.left(split).contains("Content-Type: text/html; charset=utf-8"));
  QVERIFY(answer.left(split).contains("Content-Length: " + QByteArray::number(page.size())));
  QVERIFY(QString::fromUtf8(page).contains(QStringLiteral("Zalogowano do Velmor")));
  QVERIFY(QString::fromUtf8(page).contains(
      QStringLiteral("Możesz zamknąć tę kartę i wrócić do aplikacji.")));

  QVERIFY(signedIn.wait(kWaitMs));
  QCOMPARE(failed.count(), 0);
  QCOMPARE(auth->email(), QStringLiteral("ola@example.pl"));
  // Port 0 after the code exchange: the listener is closed once it has served its redirect.
  QCOMPARE(auth->googlePort(), quint16(0));
  const QJsonArray posts = service_.TakePosts();
  QCOMPARE(posts.size(), 1);
  QCOMPARE(P(posts, 0)["path"].toString(), kPkcePath);
  const QJsonObject body =
      QJsonDocument::fromJson(P(posts, 0)["body"].toString().toUtf8()).object();
  QCOMPARE(body["auth_code"].toString(), QStringLiteral("c0de-42"));
  const QString verifier = body["code_verifier"].toString();
  // 43 characters is the length of 32 bytes in unpadded base64url, and the pattern allows only
  // that alphabet.
  QCOMPARE(verifier.size(), 43);
  QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}$")).match(verifier).hasMatch());
  // PKCE S256: the challenge sent to the browser must equal the SHA-256 of the verifier sent to
  // the token endpoint, in unpadded base64url.
  QCOMPARE(challenge,
           QString::fromLatin1(
               QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
}

void AuthTest::googleRedirectWithoutCode() {
  Browser browser;
  auto auth = Manager();
  QSignalSpy failed(auth.get(), &AuthManager::authFailed);
  auth->SignInWithGoogle();
  // An error redirect without a code. The listener still answers 200 with the same page, so the
  // browser tab shows it either way.
  const QByteArray answer = Redirect(auth->googlePort(), "/auth-callback?error=access_denied");
  QVERIFY(answer.startsWith("HTTP/1.1 200 OK\r\n"));
  QVERIFY(answer.contains("Zalogowano do Velmor"));
  QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
  QCOMPARE(failed.first().first().toString(),
           QStringLiteral("Logowanie Google zostało przerwane."));
  // The failed attempt also closes its listener, and no token request follows.
  QCOMPARE(auth->googlePort(), quint16(0));
  QTest::qWait(100);
  QCOMPARE(service_.TakePosts().size(), 0);

  // The user tries again straight from the message: the new attempt keeps
  // its listener.
  QVERIFY(service_.SetRoutes({{Post(kPkcePath), Json(Tokens("AT16", "RT16"))}}));
  // A single-shot connection starts a new Google attempt from inside the next authFailed, like a
  // retry straight from the message. The new attempt's listener must survive the old attempt's
  // cleanup.
  connect(auth.get(), &AuthManager::authFailed, auth.get(), &AuthManager::SignInWithGoogle,
          Qt::SingleShotConnection);
  QSignalSpy signedIn(auth.get(), &AuthManager::signedIn);
  auth->SignInWithGoogle();
  // A callback without any query fails the current attempt, and the connection above then starts a
  // new one.
  QVERIFY(Redirect(auth->googlePort(), "/auth-callback").startsWith("HTTP/1.1 200 OK"));
  QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, kWaitMs);
  // A nonzero port after the failure means the retry's listener is open, and the next redirect
  // signs in through it.
  QVERIFY(auth->googlePort() != 0);
  QVERIFY(Redirect(auth->googlePort(), "/auth-callback?code=again").startsWith("HTTP/1.1 200"));
  QVERIFY(signedIn.wait(kWaitMs));
}

void AuthTest::secondGoogleSignInDiscardsTheFirst() {
  Browser browser;
  auto auth = Manager();
  QVERIFY(service_.SetRoutes({{Post(kPkcePath), Json(Tokens("AT8", "RT8"))}}));
  QSignalSpy signedIn(auth.get(), &AuthManager::signedIn);
  auth->SignInWithGoogle();
  const quint16 first = auth->googlePort();
  // A second attempt while the first listener is still open.
  auth->SignInWithGoogle();
  const quint16 second = auth->googlePort();
  QVERIFY(second != 0);
  QCOMPARE(browser.opened.size(), 2);
  QVERIFY(browser.opened[0] != browser.opened[1]);  // a verifier of its own each time

  QTcpSocket old;
  old.connectToHost(QHostAddress::LocalHost, first);
  // The first listener must refuse the connection or stay silent for 500 ms: its redirect can no
  // longer complete a sign-in.
  QVERIFY(!old.waitForConnected(2000) || !old.waitForReadyRead(500));

  QVERIFY(Redirect(second, "/auth-callback?code=abc").startsWith("HTTP/1.1 200 OK"));
  QVERIFY(signedIn.wait(kWaitMs));
  // One signedIn and one token request: only the second attempt's code was exchanged.
  QCOMPARE(signedIn.count(), 1);
  QCOMPARE(service_.TakePosts().size(), 1);
}

// Each row is input the dialog is expected to refuse before sending: an e-mail that is blank after
// trimming or has no "@", a password under 6 characters, or a reset with a blank e-mail. A red
// message is expected and no request.
void AuthTest::dialogRefusesBeforeSending_data() {
  QTest::addColumn<QString>("email");
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("error");
  const QString address = QStringLiteral("Podaj poprawny adres e-mail.");
  const QString shortPassword = QStringLiteral("Hasło musi mieć co najmniej 6 znaków.");
  // Three spaces trim to nothing, and the invalid-address text is expected rather than a separate
  // empty-field text.
  QTest::newRow("empty e-mail") << "   "
                                << "sekret1"
                                << "signIn" << address;
  QTest::newRow("no @") << "ala.example.pl"
                        << "sekret1"
                        << "signIn" << address;
  QTest::newRow("no @, sign-up") << "ala"
                                 << "sekret1"
                                 << "signUp" << address;
  QTest::newRow("5 characters") << "ala@example.pl"
                                << "12345"
                                << "signIn" << shortPassword;
  QTest::newRow("5 characters, sign-up") << "ala@example.pl"
                                         << "abcde"
                                         << "signUp" << shortPassword;
  QTest::newRow("reset without e-mail") << " "
                                        << ""
                                        << "forgot"
                                        << "Wpisz najpierw adres e-mail.";
}

void AuthTest::dialogRefusesBeforeSending() {
  QFETCH(QString, email);
  QFETCH(QString, password);
  QFETCH(QString, button);
  QFETCH(QString, error);
  auto auth = Manager();
  LoginDialog dialog(auth.get());
  dialog.show();
  dialog.emailField()->setText(email);
  dialog.passwordField()->setText(password);
  // Any name other than signIn or signUp selects the forgot button.
  QPushButton* pressed = button == "signIn"   ? dialog.signInButton()
                         : button == "signUp" ? dialog.signUpButton()
                                              : dialog.forgotButton();
  pressed->click();
  QVERIFY(dialog.statusLabel()->isVisible());
  QCOMPARE(dialog.statusLabel()->text(), error);
  QCOMPARE(dialog.statusLabel()->styleSheet(), QStringLiteral("color:#e05a5a;"));
  // A refusal does not enter the busy state: the sign-in button stays enabled.
  QVERIFY(dialog.signInButton()->isEnabled());
  // The 200 ms gives any stray request time to reach the service before the count is read.
  QTest::qWait(200);
  QCOMPARE(service_.TakePosts().size(), 0);
}

void AuthTest::dialogSignsIn() {
  auto auth = Manager();
  QVERIFY(service_.SetRoutes({{Post(kPasswordPath), Json(Tokens("AT9", "RT9"))}}));
  LoginDialog dialog(auth.get());
  dialog.show();
  QSignalSpy accepted(&dialog, &QDialog::accepted);
  // Spaces around the e-mail: the body below expects it trimmed, while the password is sent as
  // typed.
  dialog.emailField()->setText(QStringLiteral("  ala@example.pl "));
  dialog.passwordField()->setText(QStringLiteral("123456"));  // six is enough
  dialog.signInButton()->click();
  // The busy text is set on click, with no style sheet, so it is neither red nor green.
  QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Logowanie…"));
  QVERIFY(dialog.statusLabel()->styleSheet().isEmpty());
  for (QPushButton* b : {dialog.signInButton(), dialog.signUpButton(), dialog.googleButton()})
    QVERIFY(!b->isEnabled());
  // The forgot button stays enabled while a sign-in is under way; the other three are disabled.
  QVERIFY(dialog.forgotButton()->isEnabled());
  // A successful sign-in accepts the dialog, which closes it with the Accepted result.
  QVERIFY(accepted.wait(kWaitMs));
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  const QJsonArray posts = service_.TakePosts();
  QCOMPARE(posts.size(), 1);
  QCOMPARE(P(posts, 0)["body"].toString(),
           QStringLiteral(R"({"email":"ala@example.pl","password":"123456"})"));
}

void AuthTest::dialogStates() {
  auto auth = Manager();
  LoginDialog dialog(auth.get());
  dialog.show();
  // The status label stays hidden until there is something to say.
  QVERIFY(!dialog.statusLabel()->isVisible());
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmor — logowanie"));
  QVERIFY(dialog.minimumWidth() >= 380);
  QCOMPARE(dialog.signInButton()->objectName(), QStringLiteral("Primary"));
  QVERIFY(dialog.signInButton()->isDefault());
  QVERIFY(dialog.forgotButton()->isFlat());
  QCOMPARE(dialog.passwordField()->echoMode(), QLineEdit::Password);
  dialog.emailField()->setText(QStringLiteral("ala@example.pl"));
  dialog.passwordField()->setText(QStringLiteral("sekret1"));

  // A failed sign-in: the buttons back, the service's message in red.
  QVERIFY(service_.SetRoutes(
      {{Post(kPasswordPath),
        Json(QJsonObject{{"error_description", "Invalid login credentials"}}, 400)}}));
  dialog.signInButton()->click();
  QVERIFY(!dialog.signInButton()->isEnabled());
  // QTRY polls until the failure has come back and the buttons are enabled again.
  QTRY_VERIFY_WITH_TIMEOUT(dialog.signInButton()->isEnabled(), kWaitMs);
  QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Nieprawidłowy e-mail lub hasło."));
  QCOMPARE(dialog.statusLabel()->styleSheet(), QStringLiteral("color:#e05a5a;"));
  // The accessible name follows the status text, so a screen reader reads the message itself.
  QCOMPARE(dialog.statusLabel()->accessibleName(), dialog.statusLabel()->text());

  // A new account that waits for its confirmation: green, still open.
  QVERIFY(service_.SetRoutes({{Post("/auth/v1/signup"), Json(QJsonObject{{"id", "u2"}})}}));
  dialog.signUpButton()->click();
  QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Tworzenie konta…"));
  // Sign-up ends in the confirmation state: the label turns green, the dialog stays open and no
  // token is kept.
  QTRY_VERIFY_WITH_TIMEOUT(dialog.signUpButton()->isEnabled(), kWaitMs);
  QCOMPARE(dialog.statusLabel()->text(),
           QStringLiteral("Konto utworzone! Sprawdź pocztę i kliknij link aktywacyjny, potem "
                          "zaloguj się."));
  QCOMPARE(dialog.statusLabel()->styleSheet(), QStringLiteral("color:#3fbf7f;"));
  QVERIFY(dialog.isVisible());
  QVERIFY(auth->accessToken().isEmpty());

  // The reset: the buttons never go grey; the same answer for any address.
  QVERIFY(service_.SetRoutes({{Post("/auth/v1/recover"), Json(QJsonObject{}, 404)}}));
  dialog.forgotButton()->click();
  QVERIFY(dialog.signInButton()->isEnabled());
  QTRY_COMPARE_WITH_TIMEOUT(
      dialog.statusLabel()->text(),
      QStringLiteral("Jeśli konto istnieje, wysłaliśmy e-mail z linkiem do zmiany hasła."),
      kWaitMs);
  QCOMPARE(dialog.statusLabel()->styleSheet(), QStringLiteral("color:#3fbf7f;"));

  // Google: busy until the browser comes back.
  Browser browser;
  dialog.googleButton()->click();
  QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Dokończ logowanie w przeglądarce…"));
  QVERIFY(!dialog.googleButton()->isEnabled());
  QCOMPARE(browser.opened.size(), 1);
  // A redirect without a code ends the Google attempt. The button comes back and the interrupted
  // message is shown.
  Redirect(auth->googlePort(), "/auth-callback");
  QTRY_VERIFY_WITH_TIMEOUT(dialog.googleButton()->isEnabled(), kWaitMs);
  QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Logowanie Google zostało przerwane."));
}

void AuthTest::dialogKeyboard() {
  auto auth = Manager();
  QVERIFY(service_.SetRoutes({{Post(kPasswordPath), Json(Tokens("AT10", "RT10"))}}));
  LoginDialog dialog(auth.get());
  dialog.show();
  // Keyboard focus and key events need the window to be active first.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QCOMPARE(dialog.emailField()->accessibleName(), QStringLiteral("Adres e-mail"));
  QCOMPARE(dialog.passwordField()->accessibleName(), QStringLiteral("Hasło"));
  QVERIFY(!dialog.statusLabel()->accessibleName().isEmpty());

  // Tab walks down the window.
  QWidget* order[] = {dialog.emailField(),   dialog.passwordField(), dialog.signInButton(),
                      dialog.signUpButton(), dialog.googleButton(),  dialog.forgotButton()};
  dialog.emailField()->setFocus();
  // Each Tab must move focus to the next widget in the array. QTRY allows for focus changes that
  // arrive through events.
  for (QWidget* expected : order) {
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }

  // Typed in, then Enter in the password field.
  dialog.emailField()->setFocus();
  QTest::keyClicks(dialog.emailField(), QStringLiteral("ala@example.pl"));
  QTest::keyClick(dialog.emailField(), Qt::Key_Tab);
  QTest::keyClicks(dialog.passwordField(), QStringLiteral("sekret1"));
  QSignalSpy accepted(&dialog, &QDialog::accepted);
  // Return in the password field starts the sign-in, and the dialog is accepted when it succeeds.
  QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
  QVERIFY(accepted.wait(kWaitMs));
  QCOMPARE(service_.TakePosts().size(), 1);  // one sign-in, not one per handler
}

void AuthTest::storedSessionSurvivesTheRun() {
  if (!StoreReachable()) QSKIP("needs a session store (Linux: the keyring run)");
  const QString secret = QStringLiteral("refresh-7f3c9a1b");
  {
    auto auth = Manager();
    // The scope ends the manager, so whatever it stores is written by the time it is destroyed.
    QVERIFY(SignInWith(*auth, Tokens("AT11", secret)));
  }
  // Neither the settings nor any file of ours holds the token readably:
  // Windows keeps it protected in the settings, Linux in the keyring only.
  QVERIFY(!AllFiles().contains(secret.toUtf8()));
  // On Windows the settings hold base64 of the protected bytes; on Linux the value is empty
  // because the keyring holds it. The comparison asserts a non-empty value exactly when kWindows.
  const QByteArray stored = QByteArray::fromBase64(StoredSettingsValue().toLatin1());
  QCOMPARE(!stored.isEmpty(), kWindows);
  // The decoded bytes must not contain the refresh token as plain text.
  QVERIFY(!stored.contains(secret.toUtf8()));

  // The next start: restored by a new session object, no window asks.
  auto next = Manager();
  QVERIFY(service_.SetRoutes({{Post(kRefreshPath), Json(Tokens("AT12", "RT12"))}}));
  QSignalSpy restored(next.get(), &AuthManager::sessionRestored);
  bool asked = false;
  // Polls every 20 ms for a modal LoginDialog. If SignInAtStart shows one, it is rejected and
  // asked is set, so the test records the prompt instead of hanging on a modal window.
  QTimer closer;
  connect(&closer, &QTimer::timeout, this, [&asked] {
    if (auto* dialog = qobject_cast<LoginDialog*>(QApplication::activeModalWidget())) {
      asked = true;
      dialog->reject();
    }
  });
  closer.start(20);
  // True without a prompt: the stored refresh token was read and refreshed once, as the request
  // count and body below show.
  QVERIFY(velmor::gui::SignInAtStart(*next));
  QVERIFY(!asked);
  QCOMPARE(restored.count(), 1);
  QCOMPARE(restored.first().first().toBool(), true);
  QCOMPARE(next->accessToken(), QStringLiteral("AT12"));
  QCOMPARE(next->email(), QStringLiteral("ala@example.pl"));
  QJsonArray posts = service_.TakePosts();
  QCOMPARE(posts.size(), 1);
  QCOMPARE(P(posts, 0)["body"].toString(), QStringLiteral(R"({"refresh_token":"%1"})").arg(secret));

  // The refreshed token replaced the stored one; the service refuses it now:
  // the stored session goes, and the start after that asks no service.
  QVERIFY(service_.SetRoutes(
      {{Post(kRefreshPath),
        Json(QJsonObject{{"error_description", "Invalid Refresh Token"}}, 400)}}));
  // The third start refreshes RT12, the token the second start stored, and is refused. This is
  // expected to clear the tokens and remove the stored session.
  auto third = Manager();
  QSignalSpy refused(third.get(), &AuthManager::sessionRestored);
  third->RestoreSession();
  QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, kWaitMs);
  QCOMPARE(refused.first().first().toBool(), false);
  posts = service_.TakePosts();
  QCOMPARE(posts.size(), 1);
  QCOMPARE(P(posts, 0)["body"].toString(), QStringLiteral(R"({"refresh_token":"RT12"})"));
  QVERIFY(third->refreshToken().isEmpty());
  // Nothing is stored now, so sessionRestored(false) is expected during the call itself and no
  // request is made.
  auto fourth = Manager();
  QSignalSpy none(fourth.get(), &AuthManager::sessionRestored);
  fourth->RestoreSession();
  QCOMPARE(none.count(), 1);  // at once, during the call
  QCOMPARE(none.first().first().toBool(), false);

  // Logout removes what sign-in stored.
  {
    auto auth = Manager();
    QVERIFY(SignInWith(*auth, Tokens("AT13", "RT13")));
    auth->Logout();
  }
  auto fifth = Manager();
  QSignalSpy gone(fifth.get(), &AuthManager::sessionRestored);
  fifth->RestoreSession();
  QCOMPARE(gone.count(), 1);
  QCOMPARE(gone.first().first().toBool(), false);
}

void AuthTest::unreadableStoredValueIsNoSession() {
  // Another user's protected bytes, or damaged ones: no session, no request.
  QSettings(QStringLiteral("Velmor"), QStringLiteral("Auth"))
      .setValue(QStringLiteral("session"),
                QString::fromLatin1(QByteArray("not protected for this user").toBase64()));
  auto auth = Manager();
  QSignalSpy restored(auth.get(), &AuthManager::sessionRestored);
  auth->RestoreSession();
  QCOMPARE(restored.count(), 1);
  QCOMPARE(restored.first().first().toBool(), false);
  QTest::qWait(100);
  QCOMPARE(service_.TakePosts().size(), 0);
  // The key is removed here, so this value does not linger into later tests.
  QSettings(QStringLiteral("Velmor"), QStringLiteral("Auth")).remove(QStringLiteral("session"));
}

void AuthTest::noSecretServiceStoresNothing() {
  // Runs only in the Linux run with no session bus: not on Windows, not in the keyring run, not in
  // the silent one.
  if (StoreReachable() || SilentKeyringRun()) QSKIP("needs the Linux run without a session bus");
  QElapsedTimer timer;
  timer.start();
  {
    auto auth = Manager();
    QVERIFY(SignInWith(*auth, Tokens("AT14", "refresh-nowhere")));
    QCOMPARE(auth->accessToken(), QStringLiteral("AT14"));
  }
  // Without a store, the refresh token appears in no file and no settings value.
  QVERIFY(!AllFiles().contains("refresh-nowhere"));
  QVERIFY(StoredSettingsValue().isEmpty());
  auto next = Manager();
  QSignalSpy restored(next.get(), &AuthManager::sessionRestored);
  next->RestoreSession();
  QCOMPARE(restored.count(), 1);
  QCOMPARE(restored.first().first().toBool(), false);
  QTest::qWait(100);
  QCOMPARE(service_.TakePosts().size(), 0);
  // The whole test must take under 3 s: nothing waits for a session bus that is not there.
  QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
}

void AuthTest::silentSecretServiceHoldsNothingUpForLong() {
  if (!SilentKeyringRun()) QSKIP("needs the run with a silent Secret Service");
  // Each keyring call is given 4 s and then cancelled.
  constexpr qint64 kBound = 6000;
  QElapsedTimer timer;
  timer.start();
  {
    auto auth = Manager();
    QVERIFY(SignInWith(*auth, Tokens("AT19", "refresh-silent")));
    QCOMPARE(auth->accessToken(), QStringLiteral("AT19"));
  }
  QVERIFY2(timer.elapsed() < kBound, qPrintable(QString::number(timer.elapsed())));
  timer.restart();
  auto next = Manager();
  QSignalSpy restored(next.get(), &AuthManager::sessionRestored);
  // With the keyring silent, restoring is expected to report no session within the call, without
  // waiting for an answer.
  next->RestoreSession();
  QCOMPARE(restored.count(), 1);
  QCOMPARE(restored.first().first().toBool(), false);
  QVERIFY2(timer.elapsed() < kBound, qPrintable(QString::number(timer.elapsed())));
}

void AuthTest::startWithoutSessionAsksAndCanBeLeft() {
  auto auth = Manager();
  bool asked = false;
  QTimer closer;
  closer.setInterval(20);
  connect(&closer, &QTimer::timeout, this, [&] {
    if (auto* dialog = qobject_cast<LoginDialog*>(QApplication::activeModalWidget())) {
      asked = true;
      dialog->reject();
    }
  });
  closer.start();
  // Rejecting the dialog makes SignInAtStart return false: the start can be left without signing
  // in.
  QVERIFY(!velmor::gui::SignInAtStart(*auth));
  QVERIFY(asked);

  // Signed in through the window: the start goes on.
  QVERIFY(service_.SetRoutes({{Post(kPasswordPath), Json(Tokens("AT15", "RT15"))}}));
  asked = false;
  // The rejecting handler is replaced by one that fills in the fields and clicks sign-in once.
  // asked stops later ticks from clicking again while the request runs.
  disconnect(&closer, nullptr, this, nullptr);
  connect(&closer, &QTimer::timeout, this, [&] {
    auto* dialog = qobject_cast<LoginDialog*>(QApplication::activeModalWidget());
    if (!dialog || asked) return;
    asked = true;
    dialog->emailField()->setText(QStringLiteral("ala@example.pl"));
    dialog->passwordField()->setText(QStringLiteral("sekret1"));
    dialog->signInButton()->click();
  });
  // The dialog signs in and is accepted, so SignInAtStart returns true with the token from the
  // password route.
  QVERIFY(velmor::gui::SignInAtStart(*auth));
  QCOMPARE(auth->accessToken(), QStringLiteral("AT15"));
}

// QTEST_MAIN builds the QApplication the widget tests need and runs the private slots in
// declaration order. initTestCase runs first, and init and cleanup wrap each test.
QTEST_MAIN(AuthTest)
#include "auth_test.moc"
