#pragma once

// The generator's requests, each waited for in a local event loop so the
// dialog stays painted: a POST of a JSON object to the generator service,
// and the download of a page holding a key list.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

class QDialog;

namespace velmor::gui {

// The largest key list read from a file or a page: a bigger one is no key
// list, and reading it whole would take the program's memory.
inline constexpr qint64 kMaxKeyListBytes = 16 * 1024 * 1024;

struct ServiceReply {
  int status = 0;    // the HTTP status; 0 when no HTTP answer arrived
  QJsonObject body;  // the answer when it was a JSON object
};

// Each request is abandoned when `cancel` (the dialog waiting for it) is
// rejected meanwhile; it then ends as if no answer had come.

// POST of `body` as compact JSON with the Bearer `token`.
ServiceReply PostJson(const QUrl& url, const QJsonObject& body, const QString& token,
                      QDialog* cancel = nullptr);

// The page's body, or empty on any network error or when the page is
// larger than kMaxKeyListBytes. Redirects to a less secure scheme are
// refused.
std::optional<QByteArray> FetchPage(const QUrl& url, QDialog* cancel = nullptr);

}  // namespace velmor::gui
