#pragma once

// The update feed: an RSS 2.0 "appcast" as Sparkle defines it. Each <item>
// is one release:
//
//   <rss version="2.0"
//        xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"
//        xmlns:velmor="https://velmor.app/xml-namespaces/update">
//    <channel><item>
//     <title>Velmor 1.2</title>
//     <sparkle:version>1.2.0</sparkle:version>            (or the enclosure's
//     <sparkle:shortVersionString>1.2</sparkle:shortVersionString>  attributes)
//     <sparkle:releaseNotesLink>https://…/1.2.html</sparkle:releaseNotesLink>
//     <description>What changed</description>
//     <enclosure url="https://…/VelmorSetup-1.2.exe" length="123456"
//                type="application/octet-stream"
//                velmor:sha256="64 hex digits of the installer's SHA-256"/>
//    </item></channel>
//   </rss>
//
// velmor:sha256 is this program's own addition: the installer runs only when
// its SHA-256 equals it and its size equals "length".

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace velmor::gui {

inline constexpr char kSparkleNamespace[] = "http://www.andymatuschak.org/xml-namespaces/sparkle";
inline constexpr char kVelmorUpdateNamespace[] = "https://velmor.app/xml-namespaces/update";

struct AppcastItem {
  QString version;       // compared (sparkle:version)
  QString shortVersion;  // shown (sparkle:shortVersionString), else the version
  QString title;
  QString notes;       // <description> text
  QUrl notesLink;      // <sparkle:releaseNotesLink>
  QUrl installerUrl;   // enclosure url
  qint64 length = -1;  // enclosure length; -1 when missing or not a number
  QString type;
  QByteArray sha256;  // 32 bytes, empty when missing or malformed

  QString displayVersion() const { return shortVersion.isEmpty() ? version : shortVersion; }
};

// The newest release of the feed, by CompareVersions on `version`; items
// without a version or an installer address are passed over. nullopt when
// the text is not well-formed XML, not RSS, or holds no usable item;
// `error` (when given) then says which.
std::optional<AppcastItem> NewestAppcastItem(const QByteArray& xml, QString* error = nullptr);

}  // namespace velmor::gui
