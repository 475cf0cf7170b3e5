#pragma once

// The generator's requests, each waited for in a local event loop so the
// dialog stays painted: a POST of a JSON object to the generator service,
// and the download of a page holding a key list.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmor::gui {

struct ServiceReply {
  int status = 0;    // the HTTP status; 0 when no HTTP answer arrived
  QJsonObject body;  // the answer when it was a JSON object
};

// POST of `body` as compact JSON with the Bearer `token`.
ServiceReply PostJson(const QUrl& url, const QJsonObject& body, const QString& token);

// The page's body, or empty on any network error. Redirects to a less
// secure scheme are refused.
std::optional<QByteArray> FetchPage(const QUrl& url);

}  // namespace velmor::gui
