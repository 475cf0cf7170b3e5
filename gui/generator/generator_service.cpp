/*
 * Runs the generator's two network requests synchronously for the caller: each builds its own
 * network manager, starts the request and blocks in Wait until the reply finishes. Closing the
 * dialog aborts the request, which the caller then sees as no answer. PostJson turns any reply
 * into a status and a JSON object, and FetchPage returns the raw body only when there was no
 * error.
 */
#include "gui/generator/generator_service.h"

#include <QDialog>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace velmor::gui {

namespace {

// A generation may take the service a while; a silent connection still
// ends, as no answer.
constexpr int kServiceTimeoutMs = 180000;
// Page downloads give up after 60 seconds without data transfer, which is shorter than the service
// limit.
constexpr int kPageTimeoutMs = 60000;

// An already finished reply returns at once. Otherwise a nested event loop runs until the reply
// finishes, and since abort also ends the reply with finished, a rejected dialog ends the wait
// too.
void Wait(QNetworkReply* reply, QDialog* cancel) {
  if (reply->isFinished()) return;
  if (cancel) QObject::connect(cancel, &QDialog::rejected, reply, &QNetworkReply::abort);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

ServiceReply PostJson(const QUrl& url, const QJsonObject& body, const QString& token,
                      QDialog* cancel) {
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("Authorization", QByteArray("Bearer ") + token.toUtf8());
  request.setTransferTimeout(kServiceTimeoutMs);
  // Declared after the manager, so the reply is deleted before the manager that created it.
  std::unique_ptr<QNetworkReply> reply(
      manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
  Wait(reply.get(), cancel);
  ServiceReply result;
  // With no HTTP answer the attribute is empty and toInt gives 0; an unparsable or non-object body
  // becomes an empty object.
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.body = QJsonDocument::fromJson(reply->readAll()).object();
  return result;
}

std::optional<QByteArray> FetchPage(const QUrl& url, QDialog* cancel) {
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) Velmor");
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(kPageTimeoutMs);
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                   [r = reply.get()](qint64 received, qint64 total) {
                     // total is -1 when the size is unknown. The received count still stops an
                     // oversized download, and the announced size can stop it before it starts.
                     if (received > kMaxKeyListBytes || total > kMaxKeyListBytes) r->abort();
                   });
  Wait(reply.get(), cancel);
  // The aborts for size and for cancelling also come out here as errors, so both give no value.
  if (reply->error() != QNetworkReply::NoError) return std::nullopt;
  return reply->readAll();
}

}  // namespace velmor::gui
