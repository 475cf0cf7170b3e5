// velmor_button_probe: a small Qt window for the page-elements end-to-end
// test. Buttons "Jeden", "Dwa", a disabled "Nie" and "Trzy" in a row; it
// prints "ready" once shown and active, and "clicked NAME" for each click.
//
//   velmor_button_probe

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Velmor button probe"));
  window.setGeometry(40, 40, 640, 120);
  int x = 20;
  for (const char* name : {"Jeden", "Dwa", "Nie", "Trzy"}) {
    auto* button = new QPushButton(QString::fromUtf8(name), &window);
    button->setGeometry(x, 30, 120, 40);
    button->setEnabled(std::string_view(name) != "Nie");
    QObject::connect(button, &QPushButton::clicked, [name] {
      std::printf("clicked %s\n", name);
      std::fflush(stdout);
    });
    x += 150;
  }
  window.show();
  window.activateWindow();
  // Ready once the window has the focus, which is what "active" says on
  // the accessibility bus.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!window.isActiveWindow()) {
      window.activateWindow();
      return;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    poll.stop();
  });
  poll.start(50);
  return app.exec();
}
