#include "gui/shell/service_address.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "gui/shell/program_dir.h"

namespace velmor::gui {

QString ServicesFilePath() {
  return ProgramFile(QStringLiteral("services.json"));
}

QUrl ServiceAddress(const QString& key) {
  QFile file(ServicesFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QJsonDocument doc = QJsonDocument::fromJson(bytes);
  const QJsonValue value = doc.object().value(key);
  if (!value.isString()) return {};
  const QUrl url(value.toString().trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  return url;
}

QUrl ServiceUrl(const QUrl& base, const QString& path) {
  QUrl url = base;
  QString basePath = base.path();
  while (basePath.endsWith(QLatin1Char('/'))) basePath.chop(1);
  url.setPath(basePath + path);
  return url;
}

}  // namespace velmor::gui
