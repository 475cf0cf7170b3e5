#pragma once

// The mapping map of the Start page: a mouse, a pad and a keyboard drawn by
// the program, the list of mapping rules beside them and a curve from each
// rule to the input it maps. Clicking (or choosing by keys) an input asks
// for a new rule, a rule row for that rule, anything else for the enlarged
// view. The map only reads map.json and devmap.json.

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>

namespace velmor::gui {

class RuleEngine;

// The input of the picture a rule source lands on: lower-cased; "btn1" ...
// "btn16" become the pad button of that number ("pad:a" ... "pad:rt"); a
// stick direction stays; "rshift", "rctrl", "ralt" are the keys "shift2",
// "ctrl2", "alt2"; any other "ls..." is "pad:l3", "rs..." "pad:r3".
QString MapSourceName(const QString& source);

// One rule as the map lists it.
struct MapRuleEntry {
  QString source;     // bare source, without the gesture
  QString gesture;    // "x2", "hold" or empty
  QString deviceKey;  // "global", "xac" or a device's key
  QString target;     // the "to" text, or the steps described
  // The source with its gesture, as the rule files write it.
  QString sourceKey() const;
};

class MappingMapWidget : public QWidget {
  Q_OBJECT
 public:
  // `engine` gives the device list for the rules' scope names; the running
  // engine when none.
  explicit MappingMapWidget(QWidget* parent = nullptr, RuleEngine* engine = nullptr);

  // Re-reads map.json and devmap.json; repaints only when the rules changed.
  void ReloadRuleEntries();

  // The picture's layout in design space.
  struct Key {
    QString anchor;
    QString label;
    QRectF rect;
  };
  static constexpr QRectF kDesignRect{40, 45, 690, 575};
  const QMap<QString, QPointF>& anchors() const { return anchors_; }
  const QList<Key>& keys() const { return keys_; }
  const QList<MapRuleEntry>& entries() const { return entries_; }

  // One rule row as last laid out, in widget coordinates.
  struct RowHit {
    QRectF rect;
    QString deviceKey;
    QString sourceKey;
  };
  // Geometry of the last paint (or resize): design space to the widget,
  // the rule rows drawn and the width of the rule panel.
  const QTransform& designTransform() const { return transform_; }
  qreal designScale() const { return transform_.m11(); }
  const QList<RowHit>& rowHits() const { return rowHits_; }
  static qreal PanelWidth(int widgetWidth);
  // Rules left out of the panel for want of height.
  int hiddenRuleCount() const;

  // Keyboard and screen-reader items, in the order the arrow keys walk:
  // the mouse buttons, the pad, the keyboard, the drawn rule rows and
  // finally "Powiększ".
  int itemCount() const;
  int currentItem() const { return current_; }
  void setCurrentItem(int index);
  // The item's accessible name: the input and its rules, a rule, or the
  // enlarge item.
  QString itemName(int index) const;
  // The item's outline in widget coordinates.
  QRectF itemRect(int index) const;
  // Emits exactly what a click on the item emits.
  void activateItem(int index);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void buttonClicked(int kind, QString anchor);
  void ruleClicked(QString deviceKey, QString src);
  void enlargeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct Item {
    enum Type { Anchor, Row, Enlarge } type;
    QString anchor;
    int row = -1;
  };

  void buildPicture();
  void relayout();
  QList<Item> items() const;
  QRectF pictureArea() const;
  QColor entryColour(int colourIndex) const;
  void drawPicture(class QPainter& p) const;
  void announceCurrent();
  int groupOf(int index) const;
  // The key in the keyboard row above (-1) or below (+1) the key item
  // `index` nearest to it across; -1 when there is none.
  int keyInNextRow(int index, int direction) const;

  RuleEngine* engine_;
  QMap<QString, QPointF> anchors_;
  QList<Key> keys_;
  QStringList itemAnchors_;  // anchors in walking order
  QList<MapRuleEntry> entries_;
  QString signature_;
  QString deviceList_;
  QTransform transform_;
  QList<RowHit> rowHits_;
  int current_ = 0;
};

// Opens the enlarged map: a dialog of its own over `parent`, deleted when
// closed. The returned map is the host's to connect; its enlargeRequested
// stays unconnected.
MappingMapWidget* OpenEnlargedMap(QWidget* parent, RuleEngine* engine = nullptr);

}  // namespace velmor::gui
