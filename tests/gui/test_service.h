#pragma once

// The local HTTP server of the GUI suites (tests/support/file_server.py on
// 127.0.0.1): files to download and the service endpoints, with a record of
// what was asked. Started for the suite, or one given from outside in
// VELMOR_TEST_FILE_SERVER (file_server.py --run, for a Windows suite under
// Wine, which cannot start Python itself).

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>

class TestService {
 public:
  bool Start() {
    base_ = qEnvironmentVariable("VELMOR_TEST_FILE_SERVER");
    if (!base_.isEmpty()) return true;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return false;
    process_.start(python, {QStringLiteral(VELMOR_SOURCE_DIR "/tests/support/file_server.py"),
                            QStringLiteral("--idle"), QStringLiteral("120"),
                            QStringLiteral("--limit"), QStringLiteral("600")});
    if (!process_.waitForStarted(10000)) return false;
    if (!process_.canReadLine() && !process_.waitForReadyRead(10000)) return false;
    const int port = process_.readLine().trimmed().toInt();
    if (port <= 0) return false;
    base_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
    return true;
  }

  ~TestService() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  QString base() const { return base_; }

  // Replaces the routes; what was asked so far is forgotten.
  bool SetRoutes(const QJsonObject& routes) {
    TakePosts();
    TakeRequests();
    return Call(QStringLiteral("/__routes"), QJsonDocument(routes).toJson()).has_value();
  }

  // Every request since the last call, as "METHOD /path".
  QStringList TakeRequests() {
    QStringList all;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(Call(QStringLiteral("/__requests")).value_or(QByteArray()))
             .array())
      all << v.toString();
    return all;
  }

  // The paths of the GET requests since the last call.
  QStringList TakeGetPaths() {
    QStringList paths;
    for (const QString& request : TakeRequests())
      if (request.startsWith(QLatin1String("GET "))) paths << request.mid(4);
    return paths;
  }

  // The POST requests since the last call: {"path", "headers", "body"}.
  QJsonArray TakePosts() {
    return QJsonDocument::fromJson(Call(QStringLiteral("/__posts")).value_or(QByteArray())).array();
  }

  // The POST requests since the last call, once `count` have arrived (or
  // after `waitMs`).
  QJsonArray WaitForPosts(qsizetype count, int waitMs = 10000) {
    QJsonArray all;
    QElapsedTimer timer;
    timer.start();
    while (all.size() < count && timer.elapsed() < waitMs) {
      for (const QJsonValue& post : TakePosts()) all.append(post);
      if (all.size() < count) QTest::qWait(20);
    }
    return all;
  }

 private:
  // A GET, or a POST of `body`; the answer's body when it succeeded.
  std::optional<QByteArray> Call(const QString& path, const QByteArray& body = {}) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(base_ + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(body.isEmpty() ? manager.get(request)
                                                        : manager.post(request, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    if (reply->error() != QNetworkReply::NoError) return std::nullopt;
    return reply->readAll();
  }

  QProcess process_;
  QString base_;
};
