#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "gui/wheels/wheel_file_model.h"

namespace velmor::gui {

// A wheel painted as a ring of segments in the current theme's colours.
// Simple mode shows plain labels; rich mode shows the fields with their
// colours and icons, a title in the middle and, when interactive, a
// "Dodaj +" segment after the last field. Interactive previews report
// clicks on segments, and take the keyboard: the arrow keys light one
// segment after another and Enter or Space clicks the lit one.
class WheelPreview : public QWidget {
  Q_OBJECT
 public:
  explicit WheelPreview(QWidget* parent = nullptr);

  void setLabels(const QStringList& labels);
  void setHighlight(int index);
  void setSegmentCount(int n);
  void setWheel(const QString& title, const QList<FieldModel>& fields, bool interactive);

  int segmentCount() const { return count_; }
  int highlight() const { return highlight_; }
  bool interactive() const { return interactive_; }
  QStringList labels() const { return labels_; }
  // The wheel's square and the centre disc's diameter of the last paint.
  QRectF wheelRect() const { return square_; }
  double centreSize() const { return centre_; }

 signals:
  void segmentClicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int count_ = 8;
  int highlight_ = -1;
  bool interactive_ = false;
  bool rich_ = false;
  QStringList labels_;
  QString title_;
  QList<FieldModel> fields_;
  QRectF square_;
  double centre_ = 0;

  // What a screen reader says of the lit segment.
  void describeHighlight();
};

}  // namespace velmor::gui
