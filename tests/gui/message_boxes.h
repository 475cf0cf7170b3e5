#pragma once

// Answers the program's message boxes the way a keyboard user does, with
// Enter, and keeps their texts for the test to compare.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

class MessageBoxes : public QObject {
 public:
  MessageBoxes() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts << box->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    timer_.start();
  }

  QStringList texts;

 private:
  QTimer timer_;
};
