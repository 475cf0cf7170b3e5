/*
 * Reads service base addresses from services.json in the program directory and joins paths onto
 * them. ServiceAddress reads and checks the file again on each call; ServiceUrl only rewrites a
 * URL's path.
 */
#include "gui/shell/service_address.h"

#include <QJsonObject>
#include <optional>

#include "gui/shell/program_dir.h"
#include "gui/voice/settings_file.h"

namespace velmor::gui {

QString ServicesFilePath() {
  return ProgramFile(QStringLiteral("services.json"));
}

QUrl ServiceAddress(const QString& key) {
  // A regular file of a sensible size only: a pipe would block the GUI.
  const std::optional<QJsonObject> services = ReadJsonObjectFile(ServicesFilePath());
  if (!services) return {};
  const QJsonValue value = services->value(key);
  if (!value.isString()) return {};
  const QUrl url(value.toString().trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The scheme is compared in lower case; a relative text has no host and fails.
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
