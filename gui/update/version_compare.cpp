/*
 * Cuts each version text into runs of ASCII digits, runs of letters and single separator
 * characters, then walks both lists in step and decides at the first part that differs; when one
 * list ends first, the rest of the longer one settles the order.
 */
#include "gui/update/version_compare.h"

#include <QList>

namespace velmor::gui {
namespace {

enum class PartKind { Number, Text, Separator };

struct Part {
  PartKind kind;
  QString text;
};

PartKind KindOf(QChar c) {
  // Only ASCII digits count as numbers; any other digit is not a letter either and becomes a
  // separator, so CompareNumbers only sees 0 to 9.
  if (c.isDigit() && c.unicode() < 128) return PartKind::Number;
  if (c.isLetter()) return PartKind::Text;
  return PartKind::Separator;
}

QList<Part> Split(const QString& version) {
  QList<Part> parts;
  for (const QChar c : version.trimmed()) {
    const PartKind kind = KindOf(c);
    // Separators stay one character each: "1..2" is not "1.2" with a
    // longer dot, but nothing compares them beyond their kind anyway.
    if (!parts.isEmpty() && parts.back().kind == kind && kind != PartKind::Separator)
      parts.back().text += c;
    else
      parts.append({kind, QString(c)});
  }
  return parts;
}

int Sign(int v) {
  return (v > 0) - (v < 0);
}

// Digit runs of any length: leading zeros dropped, then longer is larger.
int CompareNumbers(QString a, QString b) {
  while (a.size() > 1 && a.front() == QLatin1Char('0')) a.remove(0, 1);
  while (b.size() > 1 && b.front() == QLatin1Char('0')) b.remove(0, 1);
  // After the zeros are stripped, "010" against "9" becomes "10" against "9": the longer run wins.
  // Runs of equal length compare character by character, which matches numeric order for digits.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return Sign(a.compare(b));
}

bool IsZero(const Part& p) {
  for (const QChar c : p.text)
    if (c != QLatin1Char('0')) return false;
  return true;
}

}  // namespace

int CompareVersions(const QString& a, const QString& b) {
  const QList<Part> pa = Split(a);
  const QList<Part> pb = Split(b);
  const qsizetype common = std::min(pa.size(), pb.size());
  for (qsizetype i = 0; i < common; ++i) {
    const Part& x = pa[i];
    const Part& y = pb[i];
    if (x.kind == y.kind) {
      if (x.kind == PartKind::Number) {
        if (const int c = CompareNumbers(x.text, y.text)) return c;
      } else if (x.kind == PartKind::Text) {
        if (const int c = x.text.compare(y.text, Qt::CaseInsensitive)) return Sign(c);
      }
      continue;
    }
    if (x.kind == PartKind::Text) return -1;
    if (y.kind == PartKind::Text) return 1;
    // The kinds differ and neither is text, so one is a number and the other a separator: "1.01"
    // against "1..1" meets "01" against "." and the number wins.
    return x.kind == PartKind::Number ? 1 : -1;
  }
  if (pa.size() == pb.size()) return 0;
  const bool aLonger = pa.size() > pb.size();
  const QList<Part>& longer = aLonger ? pa : pb;
  for (qsizetype i = common; i < longer.size(); ++i) {
    const Part& p = longer[i];
    // Trailing separators add nothing, so "1.0." equals "1.0".
    if (p.kind == PartKind::Separator) continue;
    // For "1.0b2" against "1.0" the leftover "b" is text, so the longer text is the older one.
    if (p.kind == PartKind::Text) return aLonger ? -1 : 1;
    if (!IsZero(p)) return aLonger ? 1 : -1;
  }
  return 0;
}

}  // namespace velmor::gui
