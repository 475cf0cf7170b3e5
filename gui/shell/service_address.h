#pragma once

// Where the program's remote services are. No address is built into the
// program: each one is read from "services.json" in the program directory,
// an object of base addresses, e.g.
//   { "fileServer": "https://files.example.org" }

#include <QString>
#include <QUrl>

namespace velmor::gui {

// services.json in the program directory.
QString ServicesFilePath();

// The base address stored under `key`, e.g. "fileServer". An empty QUrl when
// the file is missing or unreadable, the member is absent or not a string,
// or the text is not an absolute http or https address with a host.
QUrl ServiceAddress(const QString& key);

// `path` ("/models/pl.zip") below `base`, keeping any path the base has:
// "http://host/files/" + "/a.zip" gives "http://host/files/a.zip".
QUrl ServiceUrl(const QUrl& base, const QString& path);

}  // namespace velmor::gui
