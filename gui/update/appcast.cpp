/*
 * Parses a Sparkle-style RSS appcast with QXmlStreamReader and picks the newest usable release.
 * NewestAppcastItem walks rss, then each channel, then each item. ReadItem reads one item's child
 * elements and passes the enclosure's attributes to ReadEnclosure. Elements are matched by
 * namespace URI plus local name, so the prefix a feed picks does not matter.
 */
#include "gui/update/appcast.h"

#include <QXmlStreamReader>

#include "gui/update/version_compare.h"

namespace velmor::gui {
namespace {

const QString kSparkle = QString::fromLatin1(kSparkleNamespace);
const QString kVelmor = QString::fromLatin1(kVelmorUpdateNamespace);

// Accepts exactly 64 hex digits after trimming, which gives a 32-byte digest. Any other length or
// any non-hex character yields an empty array, which download() later treats as no checksum.
QByteArray Sha256FromHex(const QString& text) {
  const QString hex = text.trimmed();
  if (hex.size() != 64) return {};
  for (const QChar c : hex)
    if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return {};
  return QByteArray::fromHex(hex.toLatin1());
}

void ReadEnclosure(const QXmlStreamAttributes& a, AppcastItem* item) {
  // StrictMode turns a malformed address into an invalid QUrl, and NewestAppcastItem then drops
  // the item.
  item->installerUrl = QUrl(a.value(QStringLiteral("url")).toString().trimmed(), QUrl::StrictMode);
  bool ok = false;
  const qint64 length = a.value(QStringLiteral("length")).toString().trimmed().toLongLong(&ok);
  // A missing, non-numeric or negative length becomes -1, e.g. "12ab" or "-5".
  item->length = ok && length >= 0 ? length : -1;
  item->type = a.value(QStringLiteral("type")).toString();
  item->sha256 = Sha256FromHex(a.value(kVelmor, QStringLiteral("sha256")).toString());
  // Sparkle allows the versions on the enclosure; an element says it first.
  if (item->version.isEmpty())
    item->version = a.value(kSparkle, QStringLiteral("version")).toString().trimmed();
  if (item->shortVersion.isEmpty())
    item->shortVersion =
        a.value(kSparkle, QStringLiteral("shortVersionString")).toString().trimmed();
}

AppcastItem ReadItem(QXmlStreamReader& xml) {
  AppcastItem item;
  // Only the item's own children count: a nested element is skipped whole.
  while (xml.readNextStartElement()) {
    const QStringView ns = xml.namespaceUri();
    const QStringView name = xml.name();
    // Only elements without a namespace count as RSS ones; a sparkle-namespaced title matches no
    // branch and is skipped.
    if (ns.isEmpty() && name == QLatin1String("enclosure")) {
      ReadEnclosure(xml.attributes(), &item);
      // The enclosure's content is not used, so the reader moves past its end tag before reading
      // the next sibling.
      xml.skipCurrentElement();
    } else if (ns.isEmpty() && name == QLatin1String("title")) {
      item.title = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    } else if (ns.isEmpty() && name == QLatin1String("description")) {
      item.notes = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    } else if (ns == kSparkle && name == QLatin1String("version")) {
      item.version = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    } else if (ns == kSparkle && name == QLatin1String("shortVersionString")) {
      item.shortVersion = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    } else if (ns == kSparkle && name == QLatin1String("releaseNotesLink")) {
      item.notesLink = QUrl(xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed(),
                            QUrl::StrictMode);
    } else {
      xml.skipCurrentElement();
    }
  }
  return item;
}

}  // namespace

std::optional<AppcastItem> NewestAppcastItem(const QByteArray& text, QString* error) {
  auto fail = [error](const QString& why) -> std::optional<AppcastItem> {
    if (error) *error = why;
    return std::nullopt;
  };
  QXmlStreamReader xml(text);
  // The root must be an rss element with no namespace. An empty or malformed document reports the
  // reader's own error instead of the generic one.
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("rss") ||
      !xml.namespaceUri().isEmpty()) {
    if (xml.hasError()) return fail(xml.errorString());
    return fail(QStringLiteral("not an RSS feed"));
  }
  std::optional<AppcastItem> newest;
  while (xml.readNextStartElement()) {
    // Every channel is scanned, so the newest item may come from any of them.
    if (xml.name() != QLatin1String("channel") || !xml.namespaceUri().isEmpty()) {
      xml.skipCurrentElement();
      continue;
    }
    while (xml.readNextStartElement()) {
      if (xml.name() != QLatin1String("item") || !xml.namespaceUri().isEmpty()) {
        xml.skipCurrentElement();
        continue;
      }
      AppcastItem item = ReadItem(xml);
      // An item without a version or without a valid, non-empty installer URL is passed over
      // silently.
      if (item.version.isEmpty() || !item.installerUrl.isValid() || item.installerUrl.isEmpty())
        continue;
      // The comparison is strictly greater, so of two items with equal versions the earlier one is
      // kept.
      if (!newest || CompareVersions(item.version, newest->version) > 0) newest = std::move(item);
    }
  }
  // The whole text must be well-formed: a cut-off feed is no feed.
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) return fail(xml.errorString());
  if (!newest) return fail(QStringLiteral("no release in the feed"));
  // On success any message left in the caller's string is cleared.
  if (error) error->clear();
  return newest;
}

}  // namespace velmor::gui
