// A window for the accessible-name test: one button, "Zapisz", whose screen
// centre it prints as "ready X Y" once shown; it runs until it is killed.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Sonda"));
  window.setGeometry(100, 100, 300, 200);
  QPushButton button(QStringLiteral("Zapisz"), &window);
  button.setGeometry(40, 40, 160, 60);
  window.show();
  window.activateWindow();
  QTimer::singleShot(300, [&] {
    const QPoint c = button.mapToGlobal(button.rect().center());
    std::printf("ready %d %d\n", c.x(), c.y());
    std::fflush(stdout);
  });
  return app.exec();
}
