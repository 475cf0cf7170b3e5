#pragma once

// Answers the modal dialogs a GUI test's code under test opens: a timer
// waits for the next modal widget and hands it to the answer, which reads
// and closes it. What each dialog said is kept for the test to check.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace velmor::test {

struct SeenBox {
  QString title;
  QString text;
};

// Calls `answer` once with the next modal widget that is not `skip`.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, QWidget* skip = nullptr) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QPointer<QWidget> skipped(skip);
  QObject::connect(timer, &QTimer::timeout, [timer, answer, skipped] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == skipped) return;
    timer->stop();
    timer->deleteLater();
    answer(w);
  });
  timer->start();
}

// The next modal is a message box: its title and text go to `seen`, and
// the button `press` (Ok, Yes, No) closes it.
// `then` runs once the box is closed, to answer what comes next.
inline void AnswerBox(QList<SeenBox>* seen, QMessageBox::StandardButton press,
                      std::function<void()> then = {}) {
  AnswerNextModal([seen, press, then](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) {
      seen->append({QStringLiteral("<not a message box>"), w->windowTitle()});
      w->close();
      return;
    }
    seen->append({box->windowTitle(), box->text()});
    if (QAbstractButton* b = box->button(press))
      b->click();
    else
      box->reject();
    if (then) then();
  });
}

// Where screenshots go: VELMOR_SCREENSHOT_DIR, else the build's folder.
inline QString ScreenshotDir() {
  QString dir = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
#ifdef VELMOR_SCREENSHOTS
  if (dir.isEmpty()) dir = QStringLiteral(VELMOR_SCREENSHOTS);
#endif
  if (!dir.isEmpty()) QDir().mkpath(dir);
  return dir;
}

}  // namespace velmor::test
