/*
 * Draws a mouse, a pad and a keyboard in a fixed design space, scaled into the left part of the
 * widget, beside a right-hand panel that lists the rules read from the global and device rule
 * files and joins each one by a curve to the input it maps. Every selectable thing is one index in
 * a flat list: picture anchors in walk order, then the visible rule rows, then a last "enlarge"
 * item. Clicks, arrow keys, Page Up/Down and screen-reader actions move that shared index and
 * activate items by emitting buttonClicked, ruleClicked or enlargeRequested. relayout derives the
 * transform and the row hit boxes from the current size, so hit tests, item rectangles and
 * painting depend on it having run.
 */
#include "gui/mapping/mapping_map.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFocusEvent>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/mapping/rule_files.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/accessible_leaf.h"
#include "gui/shell/themes.h"
#include "gui/wheels/wheel_file_model.h"

namespace velmor::gui {

namespace {

// Width of one keyboard key unit and the vertical pitch between key rows, in design coordinates.
constexpr qreal kUnit = 36;
// Top of the first rule row and the pitch between rows, in widget pixels; each row box is 40 high,
// leaving an 8 px gap.
constexpr int kRowTop = 34;
constexpr int kRowStep = 48;

// Joins the display texts of a rule's steps into one target line.
const QString kSeparator = QStringLiteral("  \u00b7  ");

// The pad and mouse inputs in the order the arrow keys walk them: mouse
// left to right, then the pad from its left shoulder round to the right.
const char* const kWalkOrder[] = {
    "lmb",      "mmb",       "rmb",   "mb4",    "mb5",    "pad:lt",   "pad:lb",    "lsu",
    "lsl",      "pad:l3",    "lsr",   "lsd",    "pad:up", "pad:left", "pad:right", "pad:down",
    "pad:back", "pad:start", "rsu",   "rsl",    "pad:r3", "rsr",      "rsd",       "pad:y",
    "pad:x",    "pad:b",     "pad:a", "pad:rb", "pad:rt"};

// Splits a rule's "src" into bare source and gesture text the way the map
// lists it.
void SplitForMap(const QString& src, QString* bare, QString* gesture) {
  // Trimmed first so that trailing spaces do not hide a suffix; the tests ignore case but the
  // gesture is always stored in lower case. Example: "LMB x2" gives bare "LMB" and gesture "x2",
  // "btn3 hold" gives "btn3" and "hold".
  QString s = src.trimmed();
  gesture->clear();
  if (s.endsWith(QLatin1String(" x2"), Qt::CaseInsensitive)) {
    *gesture = QStringLiteral("x2");
    s.chop(3);
  }
  if (s.endsWith(QLatin1String(" hold"), Qt::CaseInsensitive)) {
    *gesture = QStringLiteral("hold");
    s.chop(5);
  }
  *bare = s.trimmed();
}

// Appends one entry per rule in file order; global rules get the device key "global", the others
// the GUI key of their lowercased "device" value.
void ReadEntries(const QJsonArray& rules, bool global, QList<MapRuleEntry>* out) {
  for (const QJsonValue value : rules) {
    const QJsonObject rule = value.toObject();
    MapRuleEntry entry;
    SplitForMap(rule.value(QLatin1String("src")).toString(), &entry.source, &entry.gesture);
    // A rule whose source is empty after splitting has nothing to draw or click, so it gets no
    // row.
    if (entry.source.isEmpty()) continue;
    entry.deviceKey = global
                          ? QStringLiteral("global")
                          : GuiDeviceKey(rule.value(QLatin1String("device")).toString().toLower());
    // When a rule has "steps" they win over "to": the target becomes the steps' display texts
    // joined by the separator.
    if (rule.contains(QLatin1String("steps"))) {
      QStringList texts;
      for (const QJsonValue step : rule.value(QLatin1String("steps")).toArray())
        texts << StepDisplayText(StepFromJson(step.toObject()));
      entry.target = texts.join(kSeparator);
    } else {
      entry.target = rule.value(QLatin1String("to")).toString();
    }
    out->append(entry);
  }
}

// Sizes are set in pixels so text keeps its size relative to the pixel-based layout and the design
// coordinates.
QFont PixelFont(const QFont& base, int pixels, bool bold = false) {
  QFont f = base;
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Centres the text in a 200 by 60 box around the point, which is how labels are placed on the
// picture's anchors.
void CentredText(QPainter& p, const QPointF& centre, const QString& text) {
  p.drawText(QRectF(centre.x() - 100, centre.y() - 30, 200, 60), Qt::AlignCenter, text);
}

// ---- screen readers --------------------------------------------------

// One input or rule row of the map, as screen readers see it.
class MapItemAccessible : public AccessibleLeaf<MappingMapWidget> {
 public:
  // owner_ and index_ come from the base class; the index is this item's position in the map's
  // flat item list.
  MapItemAccessible(MappingMapWidget* map, int index) : AccessibleLeaf(map, index) {}

  // Stays valid only while the map exists and the index is still inside the item count, which
  // drops when rule rows disappear.
  bool isValid() const override { return owner_ && index_ < owner_->itemCount(); }
  QAccessible::Role role() const override { return QAccessible::Button; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !owner_->isVisible();
    s.disabled = !owner_->isEnabled();
    s.focusable = !s.disabled;
    // Focused only when the widget has keyboard focus and this item is its current one.
    s.focused = owner_->hasFocus() && owner_->currentItem() == index_;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    return t == QAccessible::Name ? owner_->itemName(index_) : QString();
  }
  // itemRect is in widget coordinates; screen readers expect screen coordinates, so the top-left
  // corner is mapped to global.
  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect r = owner_->itemRect(index_).toAlignedRect();
    return QRect(owner_->mapToGlobal(r.topLeft()), r.size());
  }

  QStringList actionNames() const override {
    return isValid() && owner_->isEnabled() ? QStringList{pressAction()} : QStringList();
  }
  // Moves the current item first, so the focus ring and the announcement follow the item, then
  // activates it as Enter would.
  void doAction(const QString& action) override {
    if (action != pressAction() || !isValid() || !owner_->isEnabled()) return;
    owner_->setCurrentItem(index_);
    owner_->activateItem(index_);
  }
};

// Exposes the map as a grouping whose children are its items; child interfaces are made on first
// request and their registered ids cached by index.
class MapAccessible : public QAccessibleWidget {
 public:
  explicit MapAccessible(QWidget* map) : QAccessibleWidget(map, QAccessible::Grouping) {}
  // Unregisters every child interface this object created, since they were registered with Qt and
  // are not owned elsewhere.
  ~MapAccessible() override {
    for (QAccessible::Id id : std::as_const(items_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return map()->itemCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= map()->itemCount()) return nullptr;
    // A missing index yields a zero id from the hash, which is taken as "not created yet".
    if (const QAccessible::Id id = items_.value(index)) return QAccessible::accessibleInterface(id);
    auto* item = new MapItemAccessible(map(), index);
    items_.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
  }
  // Only children already created can be found; any other interface gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    }
    return -1;
  }
  // Returns the first item whose rectangle holds the point; anchors and rows come before the
  // enlarge item, whose rectangle is the whole picture area, so they win over it.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPointF local = map()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < map()->itemCount(); ++i) {
      if (map()->itemRect(i).contains(local)) return child(i);
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return map()->hasFocus() ? child(map()->currentItem()) : nullptr;
  }

 private:
  MappingMapWidget* map() const { return static_cast<MappingMapWidget*>(widget()); }
  mutable QHash<int, QAccessible::Id> items_;
};

// Builds the accessible interface only for MappingMapWidget objects; returning null leaves every
// other class to Qt's other factories.
QAccessibleInterface* MapFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(MappingMapWidget::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new MapAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

// Turns a rule's source into the lowercased anchor name the picture uses. Example: "BTN1" becomes
// "pad:" plus the first entry of PadButtonOrder; "btn17" or "btnx" stay as "btn17" and "btnx".
// Stick directions keep their names, and any other name starting with "ls" or "rs" lands on that
// stick's click.
QString MapSourceName(const QString& source) {
  const QString s = source.toLower();
  if (s.startsWith(QLatin1String("btn"))) {
    const QString digits = s.mid(3);
    bool ok = !digits.isEmpty();
    // isDigit alone also accepts digits of other scripts, so ASCII is required as well.
    for (const QChar c : digits) ok = ok && c.isDigit() && c.unicode() < 128;
    const int n = ok ? digits.toInt(&ok) : 0;
    if (ok && n >= 1 && n <= 16) return QStringLiteral("pad:") + PadButtonOrder().at(n - 1);
    return s;
  }
  // Tested before the "ls"/"rs" prefixes so that directions such as "lsu" keep their own anchor
  // instead of the stick click.
  if (IsStickDirection(s)) return s;
  // The plain names of the right-hand modifiers land on the keys the picture
  // names "shift2", "ctrl2" and "alt2" ("rshift" is no right stick).
  if (s == QLatin1String("rshift")) return QStringLiteral("shift2");
  if (s == QLatin1String("rctrl")) return QStringLiteral("ctrl2");
  if (s == QLatin1String("ralt")) return QStringLiteral("alt2");
  if (s.startsWith(QLatin1String("ls"))) return QStringLiteral("pad:l3");
  if (s.startsWith(QLatin1String("rs"))) return QStringLiteral("pad:r3");
  return s;
}

// Puts the gesture back after one space, the same form as a rule's "src", e.g. "lmb x2"; the
// panel's labels and ruleClicked use this key.
QString MapRuleEntry::sourceKey() const {
  return gesture.isEmpty() ? source : source + QLatin1Char(' ') + gesture;
}

MappingMapWidget::MappingMapWidget(QWidget* parent, RuleEngine* engine)
    : QWidget(parent), engine_(engine ? engine : &EngineRules()) {
  // The function-local static installs the accessibility factory only once per process, on the
  // first map built.
  static const bool installed = [] {
    QAccessible::installFactory(&MapFactory);
    return true;
  }();
  (void)installed;
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setToolTip(
      tr("Kliknij przycisk na obrazie lub wiersz listy, aby go zmapować; kliknij obok, aby "
         "powiększyć"));
  setAccessibleName(tr("Mapa mapowania"));
  setAccessibleDescription(
      tr("Strzałki wybierają przycisk lub regułę, Page Up i Page Down przechodzą między myszą, "
         "padem, klawiaturą i listą reguł, Enter lub Spacja otwiera wybrany element."));
  // The picture is built before the rules are loaded because relayout and the clamp of the current
  // item count the picture's anchors.
  buildPicture();
  ReloadRuleEntries();
}

// Everything here is in design coordinates. anchors_ maps each input name to the point its marker
// and curve use, and itemAnchors_ gets the walk order: the mouse and pad list, then the keyboard
// row by row from the left, then the four arrow keys.
void MappingMapWidget::buildPicture() {
  const std::pair<const char*, QPointF> fixed[] = {
      {"lmb", {112, 95}},       {"rmb", {168, 95}},        {"mmb", {140, 100}},
      {"mb4", {78, 150}},       {"mb5", {78, 175}},        {"pad:l3", {365, 140}},
      {"pad:r3", {560, 195}},   {"pad:up", {415, 177}},    {"pad:down", {415, 213}},
      {"pad:left", {397, 195}}, {"pad:right", {433, 195}}, {"lsr", {395, 140}},
      {"lsd", {365, 170}},      {"rsr", {590, 195}},       {"rsd", {560, 225}},
      {"pad:a", {615, 164}},    {"pad:b", {639, 140}},     {"pad:x", {591, 140}},
      {"pad:y", {615, 116}},    {"pad:back", {470, 140}},  {"pad:start", {515, 140}},
      {"pad:lb", {355, 85}},    {"pad:rb", {625, 85}},     {"pad:lt", {355, 68}},
      {"pad:rt", {625, 68}},    {"lsl", {335, 140}},       {"lsu", {365, 110}},
      {"rsl", {530, 195}},      {"rsu", {560, 165}}};
  for (const auto& [name, point] : fixed) anchors_.insert(QString::fromLatin1(name), point);
  for (const char* name : kWalkOrder) itemAnchors_ << QString::fromLatin1(name);

  // One key: its anchor name, the label drawn on it and its width in key units.
  struct K {
    QString name;
    QString label;
    qreal units;
  };
  QList<QList<K>> rows(6);
  rows[0] << K{"esc", "Esc", 1};
  for (int i = 1; i <= 12; ++i)
    rows[0] << K{QStringLiteral("F%1").arg(i), QStringLiteral("F%1").arg(i), 1};
  rows[1] << K{"`", "`", 1};
  for (const char* d : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="})
    rows[1] << K{d, d, 1};
  rows[1] << K{"backspace", "Bksp", 2};
  rows[2] << K{"tab", "Tab", 1.5};
  for (const QChar c : QStringLiteral("qwertyuiop")) rows[2] << K{c, c.toUpper(), 1};
  rows[2] << K{"[", "[", 1} << K{"]", "]", 1} << K{"\\", "\\", 1.5};
  rows[3] << K{"capslock", "Caps", 1.75};
  for (const QChar c : QStringLiteral("asdfghjkl")) rows[3] << K{c, c.toUpper(), 1};
  rows[3] << K{";", ";", 1} << K{"'", "'", 1} << K{"enter", "Enter", 2.25};
  rows[4] << K{"shift", "Shift", 2.25};
  for (const QChar c : QStringLiteral("zxcvbnm")) rows[4] << K{c, c.toUpper(), 1};
  rows[4] << K{",", ",", 1} << K{".", ".", 1} << K{"/", "/", 1} << K{"shift2", "Shift", 2.75};
  rows[5] << K{"ctrl", "Ctrl", 1.25} << K{"win", "Win", 1.25} << K{"alt", "Alt", 1.25}
          << K{"space", "", 6.5} << K{"alt2", "Alt", 1.25} << K{"ctrl2", "Ctrl", 1.25};
  // Each row starts at x 48 and y 300 plus one unit per row; a key is units times 36 minus 4 wide
  // and the next starts 4 px later. Example: Tab at 1.5 units is 50 wide, so "q" starts at 102.
  for (int r = 0; r < rows.size(); ++r) {
    qreal x = 48;
    const qreal y = 300 + kUnit * r;
    for (const K& k : std::as_const(rows[r])) {
      const QRectF rect(x, y, kUnit * k.units - 4, 32);
      keys_.append({k.name, k.label, rect});
      anchors_.insert(k.name, rect.center());
      itemAnchors_ << k.name;
      x += rect.width() + 4;
    }
  }
  // The arrow keys sit at fixed points to the right of the main block, each point the top-left of
  // a 32 by 32 key.
  const std::pair<const char*, QPointF> arrows[] = {
      {"up", {660, 444}}, {"left", {624, 480}}, {"down", {660, 480}}, {"right", {696, 480}}};
  const QString arrowLabels[] = {QStringLiteral("\u25b2"), QStringLiteral("\u25c0"),
                                 QStringLiteral("\u25bc"), QStringLiteral("\u25b6")};
  for (int i = 0; i < 4; ++i) {
    const QRectF rect(arrows[i].second, QSizeF(32, 32));
    const QString name = QString::fromLatin1(arrows[i].first);
    keys_.append({name, arrowLabels[i], rect});
    anchors_.insert(name, rect.center());
    itemAnchors_ << name;
  }
}

// Global rules come first, then device rules; this order decides the row order, the colour order
// and which rules fall off the bottom.
void MappingMapWidget::ReloadRuleEntries() {
  QList<MapRuleEntry> entries;
  ReadEntries(ReadRules(QStringLiteral("global")), true, &entries);
  ReadEntries(ReadRules(QStringLiteral("device")), false, &entries);
  // Every field of every entry goes into the signature, so any change in content or order relays
  // out; an identical reread only refreshes the device list.
  QString signature;
  for (const MapRuleEntry& e : std::as_const(entries)) {
    signature += e.source + QLatin1Char('|') + e.gesture + QLatin1Char('|') + e.deviceKey +
                 QLatin1Char('|') + e.target + QLatin1Char('\n');
  }
  // The scope names follow the devices plugged in now; they are drawn at
  // the next paint.
  deviceList_ = engine_->inputDevices();
  if (signature == signature_) return;
  signature_ = signature;
  entries_ = entries;
  relayout();
  // Rows may have been removed, so the current index is pulled back inside the new item count.
  current_ = std::min(current_, itemCount() - 1);
  update();
  // The rule rows, and the names of the inputs they map, have changed.
  if (QAccessible::isActive()) {
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
  }
}

// The rule panel takes 40% of the width, kept between 260 and 440 px. Example: 800 gives 320, 500
// gives 260 and 1200 gives 440.
qreal MappingMapWidget::PanelWidth(int widgetWidth) {
  return std::max(std::min(0.4 * widgetWidth, 440.0), 260.0);
}

// The space left of the panel with an 8 px margin; at width 800 it is 464 px wide.
QRectF MappingMapWidget::pictureArea() const {
  const qreal c = PanelWidth(width());
  return QRectF(8, 8, width() - c - 16, height() - 16);
}

// Fits the design rectangle into the picture area with one uniform scale and centres it, then
// places as many rule rows as fit in the panel. Example: a height of 320 gives (320 - 34 - 8) / 48
// = 5 rows.
void MappingMapWidget::relayout() {
  const QRectF area = pictureArea();
  const qreal s =
      std::min(area.width() / kDesignRect.width(), area.height() / kDesignRect.height());
  const qreal dx = area.x() + (area.width() - kDesignRect.width() * s) / 2 - kDesignRect.x() * s;
  const qreal dy = area.y() + (area.height() - kDesignRect.height() * s) / 2 - kDesignRect.y() * s;
  transform_ = QTransform(s, 0, 0, s, dx, dy);

  rowHits_.clear();
  const qreal c = PanelWidth(width());
  const qreal x0 = width() - c + 8;
  const qreal panel = c - 16;
  // Kept at zero or more so a very short widget shows no rows instead of a negative count.
  const int fit = std::max(0, (height() - kRowTop - 8) / kRowStep);
  for (int i = 0; i < entries_.size() && i < fit; ++i) {
    const qreal y = kRowTop + kRowStep * i;
    // Each row box starts at the panel's left edge and keeps the rule's device and source keys for
    // clicks and activation.
    rowHits_.append({QRectF(x0 - 8, y, panel, 40), entries_[i].deviceKey, entries_[i].sourceKey()});
  }
}

// Rules that got no row because the panel was too short.
int MappingMapWidget::hiddenRuleCount() const {
  return int(entries_.size() - rowHits_.size());
}

void MappingMapWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The row count may shrink with the height, so the current index is clamped again.
  relayout();
  current_ = std::min(current_, itemCount() - 1);
}

QSize MappingMapWidget::sizeHint() const {
  return QSize(560, 320);
}

QSize MappingMapWidget::minimumSizeHint() const {
  return QSize(320, 180);
}

// Cycles through ten hues; dark themes get a lower saturation and a higher value than light ones.
QColor MappingMapWidget::entryColour(int colourIndex) const {
  static const int kHues[] = {210, 2, 130, 32, 275, 185, 320, 55, 160, 240};
  const bool dark = PaletteFor(CurrentThemeKey()).surface.lightness() < 128;
  return QColor::fromHsv(kHues[colourIndex % 10], dark ? 150 : 210, dark ? 240 : 165);
}

void MappingMapWidget::paintEvent(QPaintEvent*) {
  // Laid out again on every paint so the picture and rows always match the current size and rules.
  relayout();
  const Palette& palette = PaletteFor(CurrentThemeKey());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), palette.surface);

  p.save();
  p.setTransform(transform_);
  drawPicture(p);
  p.restore();

  const qreal c = PanelWidth(width());
  const qreal x0 = width() - c + 8;
  const qreal panel = c - 16;
  QColor dim = palette.text;
  dim.setAlphaF(0.62f);
  p.setPen(dim);
  p.setFont(PixelFont(font(), 11));
  p.drawText(QPointF(x0, 22), tr("ZMAPOWANE WEJŚCIA"));

  if (entries_.isEmpty()) {
    p.setFont(PixelFont(font(), 13));
    p.drawText(QRectF(x0, 34, panel, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               tr("Brak reguł. Kliknij przycisk na obrazie, aby go zmapować."));
  } else {
    // Each distinct input gets the next colour index in first-seen order, so all rules on one
    // input share a colour and colours repeat after ten inputs.
    QHash<QString, int> colourIndex;
    for (const MapRuleEntry& e : std::as_const(entries_)) {
      const QString name = MapSourceName(e.source);
      if (!colourIndex.contains(name)) colourIndex.insert(name, int(colourIndex.size()));
    }
    // MapSourceName yields lower case while some anchors are not, e.g. "F5", so anchors are looked
    // up through their lowercased names.
    QHash<QString, QString> anchorByLower;
    for (auto it = anchors_.cbegin(); it != anchors_.cend(); ++it) {
      const QString lower = it.key().toLower();
      if (!anchorByLower.contains(lower)) anchorByLower.insert(lower, it.key());
    }
    const qreal s = designScale();
    for (int i = 0; i < rowHits_.size(); ++i) {
      const MapRuleEntry& e = entries_[i];
      const qreal y = kRowTop + kRowStep * i;
      const QString name = MapSourceName(e.source);
      const QColor colour = entryColour(colourIndex.value(name));
      QColor fill = colour;
      fill.setAlphaF(0.16f);
      // Only rules whose source lands on a picture input get a curve and markers; the others show
      // just their row.
      if (anchorByLower.contains(name)) {
        const QPointF a = transform_.map(anchors_.value(anchorByLower.value(name)));
        // The curve leaves the row at the panel's left edge, halfway down the 40 px row box.
        const QPointF p0(x0 - 8, y + 20);
        QPainterPath curve(p0);
        // Both control points lie 60 px out horizontally, so the curve leaves the row and enters
        // the input level.
        curve.cubicTo(QPointF(p0.x() - 60, p0.y()), QPointF(a.x() + 60, a.y()), a);
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        // The input's circle grows with the picture but never gets smaller than 8 px.
        const qreal r = std::max(11 * s, 8.0);
        p.setPen(QPen(colour, 1.5));
        p.setBrush(fill);
        p.drawEllipse(a, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(a, 3.5, 3.5);
        p.drawEllipse(p0, 3.5, 3.5);
      }
      p.setPen(QPen(colour, 1.5));
      p.setBrush(fill);
      p.drawRoundedRect(rowHits_[i].rect, 6, 6);
      const QFont first = PixelFont(font(), 12, true);
      p.setFont(first);
      p.setPen(colour);
      // The rule label is elided in the middle and the target at the end, both to the panel width
      // less the padding.
      p.drawText(QPointF(x0 + 6, y + 15),
                 QFontMetricsF(first).elidedText(RuleLabel(e.deviceKey, e.sourceKey(), deviceList_),
                                                 Qt::ElideMiddle, panel - 12));
      const QFont second = PixelFont(font(), 11);
      p.setFont(second);
      p.setPen(palette.text);
      p.drawText(QPointF(x0 + 6, y + 33),
                 QFontMetricsF(second).elidedText(QStringLiteral("→ ") + e.target, Qt::ElideRight,
                                                  panel - 12));
    }
    // Rules without a row are counted on a line under the last row.
    const int left = hiddenRuleCount();
    if (left > 0) {
      const qreal y = kRowTop + kRowStep * qreal(rowHits_.size());
      p.setFont(PixelFont(font(), 11));
      p.setPen(dim);
      p.drawText(QPointF(x0, y + 14), tr("+ jeszcze %n", nullptr, left));
    }
  }

  // The ring is drawn only with focus. Mouse and pad inputs get a circle, keys and rows a rounded
  // rectangle, and the enlarge item outlines the whole picture area with its hint.
  if (hasFocus() && current_ >= 0 && current_ < itemCount()) {
    const QList<Item> all = items();
    const QRectF ring = itemRect(current_);
    p.setPen(QPen(palette.accent, 3));
    p.setBrush(Qt::NoBrush);
    if (all[current_].type == Item::Anchor &&
        GuiSourceKind(all[current_].anchor) != kSourceKeyboard)
      p.drawEllipse(ring);
    else
      p.drawRoundedRect(ring, 6, 6);
    if (all[current_].type == Item::Enlarge) {
      p.setFont(PixelFont(font(), 13, true));
      p.setPen(palette.accent);
      p.drawText(ring.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignBottom,
                 tr("Powiększ (Enter)"));
    }
  }
}

// Drawn under transform_ in design coordinates; the sticks' arrows, the face buttons and Back and
// Start are placed at their anchors_ points, so they stay under the markers painted over them.
void MappingMapWidget::drawPicture(QPainter& p) const {
  const Palette& palette = PaletteFor(CurrentThemeKey());
  const bool dark = palette.surface.lightness() < 128;
  const QColor body = dark ? palette.surface.lighter(135) : palette.surface.darker(103);
  QColor line = palette.text;
  line.setAlphaF(0.55f);
  const QPen outline(line, 1.5);
  const QColor ink = palette.text;

  // Mouse.
  p.setPen(outline);
  p.setBrush(body);
  p.drawRoundedRect(QRectF(85, 60, 110, 190), 52, 52);
  p.drawLine(QPointF(140, 60), QPointF(140, 132));
  p.drawLine(QPointF(86, 132), QPointF(194, 132));
  p.drawRoundedRect(QRectF(133, 86, 14, 28), 6, 6);
  p.drawRoundedRect(QRectF(73, 140, 11, 20), 3, 3);
  p.drawRoundedRect(QRectF(73, 165, 11, 20), 3, 3);
  p.setPen(ink);
  p.setFont(PixelFont(font(), 12, true));
  CentredText(p, {112, 98}, tr("L"));
  CentredText(p, {168, 98}, tr("P"));
  p.setFont(PixelFont(font(), 12));
  CentredText(p, {140, 278}, tr("MYSZ"));

  // Pad.
  QPainterPath shape;
  shape.addRoundedRect(QRectF(300, 95, 380, 110), 40, 40);
  QPainterPath grip;
  grip.addRoundedRect(QRectF(305, 150, 95, 95), 40, 40);
  // The body and both grips are united into one path so the pad has a single outline.
  shape = shape.united(grip);
  grip = QPainterPath();
  grip.addRoundedRect(QRectF(580, 150, 95, 95), 40, 40);
  shape = shape.united(grip);
  p.setPen(outline);
  p.setBrush(body);
  p.drawPath(shape);
  const std::pair<QRectF, const char*> shoulders[] = {{QRectF(320, 78, 70, 14), "LB"},
                                                      {QRectF(590, 78, 70, 14), "RB"},
                                                      {QRectF(335, 62, 40, 12), "LT"},
                                                      {QRectF(605, 62, 40, 12), "RT"}};
  p.setFont(PixelFont(font(), 9));
  for (int i = 0; i < 4; ++i) {
    // The two bumpers get a radius of 6, the smaller triggers 5.
    const qreal radius = i < 2 ? 6 : 5;
    p.setPen(outline);
    p.setBrush(body);
    p.drawRoundedRect(shoulders[i].first, radius, radius);
    p.setPen(ink);
    p.drawText(shoulders[i].first, Qt::AlignCenter, QString::fromLatin1(shoulders[i].second));
  }
  p.setPen(outline);
  p.setBrush(body);
  p.drawEllipse(QPointF(365, 140), 22, 22);
  p.drawEllipse(QPointF(365, 140), 12, 12);
  p.drawEllipse(QPointF(560, 195), 20, 20);
  p.drawEllipse(QPointF(560, 195), 11, 11);
  p.drawRoundedRect(QRectF(391, 187, 48, 16), 4, 4);
  p.drawRoundedRect(QRectF(407, 171, 16, 48), 4, 4);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(408, 188, 14, 14));  // joins the cross's two bars
  p.setPen(ink);
  p.setFont(PixelFont(font(), 10));
  const std::pair<const char*, const char*> sticks[] = {
      {"lsl", "\u25c0"}, {"lsr", "\u25b6"}, {"lsu", "\u25b2"}, {"lsd", "\u25bc"},
      {"rsl", "\u25c0"}, {"rsr", "\u25b6"}, {"rsu", "\u25b2"}, {"rsd", "\u25bc"}};
  for (const auto& [name, arrow] : sticks)
    CentredText(p, anchors_.value(QString::fromLatin1(name)), QString::fromUtf8(arrow));
  const std::pair<const char*, const char*> faces[] = {
      {"pad:a", "A"}, {"pad:b", "B"}, {"pad:x", "X"}, {"pad:y", "Y"}};
  for (const auto& [name, label] : faces) {
    const QPointF at = anchors_.value(QString::fromLatin1(name));
    p.setPen(outline);
    p.setBrush(body);
    p.drawEllipse(at, 11, 11);
    p.setPen(ink);
    p.setFont(PixelFont(font(), 10, true));
    CentredText(p, at, QString::fromLatin1(label));
  }
  p.setPen(outline);
  p.setBrush(body);
  p.drawEllipse(anchors_.value(QStringLiteral("pad:back")), 8, 8);
  p.drawEllipse(anchors_.value(QStringLiteral("pad:start")), 8, 8);
  p.setPen(ink);
  p.setFont(PixelFont(font(), 12));
  CentredText(p, {490, 270}, tr("PAD"));

  // Keyboard.
  p.setFont(PixelFont(font(), 10));
  for (const Key& key : keys_) {
    p.setPen(outline);
    p.setBrush(body);
    p.drawRoundedRect(key.rect, 4, 4);
    p.setPen(ink);
    p.drawText(key.rect, Qt::AlignCenter, key.label);
  }
  p.setFont(PixelFont(font(), 12));
  CentredText(p, {374, 600}, tr("KLAWIATURA"));
}

// Hit tests run in a fixed order: rule rows in widget coordinates, then keyboard keys, then the
// nearest mouse or pad input within reach; a left click that hits none of them asks for the
// enlarged map. Other buttons go to QWidget.
void MappingMapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPointF at = event->position();
  const int anchorItems = int(itemAnchors_.size());
  for (int i = 0; i < rowHits_.size(); ++i) {
    if (!rowHits_[i].rect.contains(at)) continue;
    setCurrentItem(anchorItems + i);
    emit ruleClicked(rowHits_[i].deviceKey, rowHits_[i].sourceKey);
    return;
  }
  for (const Key& key : std::as_const(keys_)) {
    if (!transform_.mapRect(key.rect).contains(at)) continue;
    // The key's anchor is found by looking for a keyboard anchor inside the key's design
    // rectangle.
    for (auto it = anchors_.cbegin(); it != anchors_.cend(); ++it) {
      if (GuiSourceKind(it.key()) != kSourceKeyboard || !key.rect.contains(it.value())) continue;
      setCurrentItem(int(itemAnchors_.indexOf(it.key())));
      emit buttonClicked(kSourceKeyboard, it.key());
      return;
    }
  }
  QString nearest;
  qreal best = 0;
  for (auto it = anchors_.cbegin(); it != anchors_.cend(); ++it) {
    if (GuiSourceKind(it.key()) == kSourceKeyboard) continue;
    const QPointF d = transform_.map(it.value()) - at;
    const qreal distance = std::hypot(d.x(), d.y());
    if (nearest.isEmpty() || distance < best) {
      nearest = it.key();
      best = distance;
    }
  }
  // Reach is 14 px per design unit but at least 12 px; at a scale of 0.5 it is 12 px, at 2 it is
  // 28 px.
  if (!nearest.isEmpty() && best <= std::max(14 * designScale(), 12.0)) {
    setCurrentItem(int(itemAnchors_.indexOf(nearest)));
    emit buttonClicked(GuiSourceKind(nearest), nearest);
    return;
  }
  emit enlargeRequested();
}

// The flat item list whose indices the focus, the accessibility children and activation all share:
// anchors, then visible rows, then the enlarge item.
QList<MappingMapWidget::Item> MappingMapWidget::items() const {
  QList<Item> out;
  for (const QString& anchor : itemAnchors_) out.append({Item::Anchor, anchor, -1});
  for (int i = 0; i < rowHits_.size(); ++i) out.append({Item::Row, QString(), i});
  out.append({Item::Enlarge, QString(), -1});
  return out;
}

int MappingMapWidget::itemCount() const {
  return int(itemAnchors_.size() + rowHits_.size() + 1);
}

// Groups for Page Up and Page Down: 0 for the first five walk entries (the mouse), 1 for the rest
// of the walk order (the pad), 2 for keyboard and arrow keys, 3 for rule rows, 4 for the enlarge
// item.
int MappingMapWidget::groupOf(int index) const {
  if (index < 5) return 0;  // the mouse
  if (index < int(std::size(kWalkOrder))) return 1;
  if (index < itemAnchors_.size()) return 2;
  if (index < itemAnchors_.size() + rowHits_.size()) return 3;
  return 4;
}

void MappingMapWidget::setCurrentItem(int index) {
  // Clamping lets callers pass current plus or minus one at either end; an unchanged index neither
  // repaints nor announces.
  index = std::clamp(index, 0, itemCount() - 1);
  if (index == current_) return;
  current_ = index;
  update();
  announceCurrent();
}

// Sends a focus event naming the current child, so a screen reader speaks the item that was moved
// to.
void MappingMapWidget::announceCurrent() {
  if (!hasFocus() || !QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(current_);
  QAccessible::updateAccessibility(&event);
}

// An input's name lists every rule whose source maps onto it, including rules that got no row,
// since it scans all entries.
QString MappingMapWidget::itemName(int index) const {
  const QList<Item> all = items();
  if (index < 0 || index >= all.size()) return QString();
  const Item& item = all[index];
  if (item.type == Item::Enlarge) return tr("Powiększ mapę");
  if (item.type == Item::Row) {
    const MapRuleEntry& e = entries_[item.row];
    return tr("Reguła %1 → %2").arg(RuleLabel(e.deviceKey, e.sourceKey(), deviceList_), e.target);
  }
  QString input;
  if (item.anchor.startsWith(QLatin1String("pad:")))
    input = tr("Pad %1").arg(SourceDisplayName(QStringLiteral("global"), item.anchor));
  else
    input = SourceDisplayName(QStringLiteral("global"), item.anchor);
  QStringList rules;
  for (const MapRuleEntry& e : entries_) {
    if (MapSourceName(e.source).compare(item.anchor, Qt::CaseInsensitive) != 0) continue;
    rules << RuleLabel(e.deviceKey, e.sourceKey(), deviceList_) + QStringLiteral(" → ") + e.target;
  }
  if (rules.isEmpty()) return tr("%1 — brak reguły").arg(input);
  return tr("%1 — mapowanie: %2").arg(input, rules.join(QStringLiteral("; ")));
}

// Returns widget coordinates: rows and keys grown by 3 px on each side, mouse and pad inputs a
// square of 13 px per design unit but at least 10 px, and the enlarge item the whole picture area.
QRectF MappingMapWidget::itemRect(int index) const {
  const QList<Item> all = items();
  if (index < 0 || index >= all.size()) return QRectF();
  const Item& item = all[index];
  if (item.type == Item::Enlarge) return pictureArea();
  if (item.type == Item::Row) return rowHits_[item.row].rect.adjusted(-3, -3, 3, 3);
  if (GuiSourceKind(item.anchor) == kSourceKeyboard) {
    for (const Key& key : keys_) {
      if (key.anchor == item.anchor) return transform_.mapRect(key.rect).adjusted(-3, -3, 3, 3);
    }
  }
  const QPointF a = transform_.map(anchors_.value(item.anchor));
  const qreal r = std::max(13 * designScale(), 10.0);
  return QRectF(a.x() - r, a.y() - r, 2 * r, 2 * r);
}

void MappingMapWidget::activateItem(int index) {
  const QList<Item> all = items();
  if (index < 0 || index >= all.size()) return;
  const Item& item = all[index];
  switch (item.type) {
    case Item::Anchor:
      emit buttonClicked(GuiSourceKind(item.anchor), item.anchor);
      break;
    case Item::Row:
      emit ruleClicked(rowHits_[item.row].deviceKey, rowHits_[item.row].sourceKey);
      break;
    case Item::Enlarge:
      emit enlargeRequested();
      break;
  }
}

// Finds the keyboard key in the nearest row at least 8 design units further in the direction, with
// rows within 1 unit treated as one row and the smallest horizontal distance deciding. Returns -1
// from the top or bottom row. Example: from "q" (centre x 118) down the closest is "a" (centre x
// 127).
int MappingMapWidget::keyInNextRow(int index, int direction) const {
  if (groupOf(index) != 2) return -1;
  auto centre = [this](int i) {
    for (const Key& key : keys_) {
      if (key.anchor == itemAnchors_[i]) return key.rect.center();
    }
    return QPointF();
  };
  const QPointF from = centre(index);
  int best = -1;
  qreal bestRow = 0;
  qreal bestColumn = 0;
  for (int i = 0; i < itemAnchors_.size(); ++i) {
    if (groupOf(i) != 2) continue;
    const QPointF to = centre(i);
    const qreal row = (to.y() - from.y()) * direction;
    if (row < 8) continue;
    const qreal column = std::abs(to.x() - from.x());
    if (best < 0 || row < bestRow - 1 || (row < bestRow + 1 && column < bestColumn)) {
      best = i;
      bestRow = row;
      bestColumn = column;
    }
  }
  return best;
}

void MappingMapWidget::keyPressEvent(QKeyEvent* event) {
  // Combinations with Ctrl, Alt or Meta go to QWidget so shortcuts keep working; Shift alone does
  // not stop the keys below.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int last = itemCount() - 1;
  switch (event->key()) {
    case Qt::Key_Right:
      setCurrentItem(current_ + 1);
      break;
    case Qt::Key_Left:
      setCurrentItem(current_ - 1);
      break;
    case Qt::Key_Down:
    case Qt::Key_Up: {
      // On the keyboard up and down go to the row above or below, and past
      // its top or bottom row out of the keyboard; everywhere else they
      // step like left and right.
      const int step = event->key() == Qt::Key_Down ? 1 : -1;
      int next = current_ + step;
      if (groupOf(current_) == 2) {
        next = keyInNextRow(current_, step);
        // No row beyond, so step past every keyboard item in that direction to leave the keyboard.
        if (next < 0) {
          next = current_;
          while (next >= 0 && next <= last && groupOf(next) == 2) next += step;
        }
      }
      setCurrentItem(next);
      break;
    }
    case Qt::Key_Home:
      setCurrentItem(0);
      break;
    case Qt::Key_End:
      setCurrentItem(last);
      break;
    case Qt::Key_PageDown: {
      // The first item of the next group: mouse, pad, keyboard, rules,
      // "Powiększ".
      int i = current_;
      // Walks to the first item of the next group, but stops on the last item, so from the enlarge
      // item it stays put.
      const int group = groupOf(i);
      while (i < last && groupOf(i) == group) ++i;
      setCurrentItem(i);
      break;
    }
    case Qt::Key_PageUp: {
      int i = current_;
      if (i > 0 && groupOf(i - 1) != groupOf(i)) --i;  // step into the group before
      // Then walks back to the first item of that group. Example: from the first pad item it steps
      // into the mouse group and lands on index 0.
      const int group = groupOf(i);
      while (i > 0 && groupOf(i - 1) == group) --i;
      setCurrentItem(i);
      break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      activateItem(current_);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // Handled keys are accepted so they do not reach the parent.
  event->accept();
}

void MappingMapWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Repaints to show the ring and announces the current item to screen readers.
  update();
  announceCurrent();
}

void MappingMapWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// Opens a non-modal dialog that deletes itself on close, with a new map that reads the rules
// itself; the returned map belongs to the dialog and is destroyed with it.
MappingMapWidget* OpenEnlargedMap(QWidget* parent, RuleEngine* engine) {
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(false);
  dialog->setWindowTitle(MappingMapWidget::tr("Mapa mapowania — powiększenie"));
  dialog->resize(1200, 760);
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(12, 12, 12, 12);
  auto* map = new MappingMapWidget(dialog, engine);
  layout->addWidget(map);
  dialog->show();
  map->setFocus(Qt::OtherFocusReason);
  return map;
}

}  // namespace velmor::gui
