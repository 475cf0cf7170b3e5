#include "gui/mapping/controller_cards.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/mapping/controller_engine.h"
#include "gui/mapping/stick_calibration.h"
#include "gui/shell/message_box.h"
#include "gui/shell/style_hooks.h"

namespace velmor::gui {

namespace {

constexpr int kInstallRefreshMs = 4000;
constexpr int kXacRefreshMs = 1500;
constexpr int kSettleMs = 500;

// The frame every card has (as MakeCard builds it), with this card's title
// ("value"), help ("cardTitle") and status ("ok") from top to bottom.
QVBoxLayout* BuildCard(QFrame* card, const QString& title, const QString& help, QLabel** status) {
  card->setObjectName(QStringLiteral("Card"));
  card->setAccessibleName(title);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->addWidget(RoleLabel(title, "value", card));
  QLabel* helpLabel = RoleLabel(help, "cardTitle", card);
  helpLabel->setWordWrap(true);
  layout->addWidget(helpLabel);
  *status = RoleLabel(QString(), "ok", card);
  (*status)->setWordWrap(true);
  layout->addWidget(*status);
  return layout;
}

}  // namespace

VirtualControllerCard::VirtualControllerCard(ControllerEngine& engine, QWidget* parent)
    : QFrame(parent), engine_(engine) {
  QVBoxLayout* layout = BuildCard(
      this, tr("Wirtualny kontroler (dla gier)"),
      tr("Cele „vpad:…” (np. „vpad:a”, „vpad:lt”) wysyłają wirtualny kontroler Xbox, który gry "
         "widzą jak prawdziwy pad — również te czytające mysz przez Raw Input. Wymaga "
         "jednorazowej instalacji sterownika ViGEmBus."),
      &status_);
  status_->setObjectName(QStringLiteral("vpadStatus"));
  install_ = new QPushButton(tr("Zainstaluj sterownik wirtualnego pada"), this);
  layout->addWidget(install_, 0, Qt::AlignLeft);
  connect(install_, &QPushButton::clicked, this, &VirtualControllerCard::install);

  afterInstall_ = new QTimer(this);
  afterInstall_->setSingleShot(true);
  afterInstall_->setInterval(kInstallRefreshMs);
  connect(afterInstall_, &QTimer::timeout, this, &VirtualControllerCard::refreshStatus);

  refreshStatus();
}

void VirtualControllerCard::refreshStatus() {
  const bool installed = engine_.vpadInstalled();
  status_->setText(installed ? tr("Sterownik ViGEmBus: zainstalowany")
                             : tr("Sterownik ViGEmBus: brak"));
  install_->setVisible(!installed);
}

void VirtualControllerCard::install() {
  engine_.installVpad();
  afterInstall_->start();
}

XacCard::XacCard(ControllerEngine& engine, QWidget* parent) : QFrame(parent), engine_(engine) {
  QVBoxLayout* layout = BuildCard(
      this, tr("Xbox Adaptive Controller (XAC)"),
      tr("Przejmij XAC na wyłączność: Velmor czyta jego wejścia bezpośrednio (gra ani system nie "
         "widzą wtedy XAC jako pada). Każde wejście pojawia się w karcie „Mapowanie wybranego "
         "urządzenia” jako przycisk „btn1”–„btn16” (A=btn1, B=btn2, X=btn3, Y=btn4, LB/RB, "
         "View/Menu, gałki, krzyżak, spusty) — z gestami ×2/przytrzymanie. Wejścia, których nie "
         "zmapujesz, są przekazywane jako zwykły pad, więc XAC nadal działa (np. joystick jako "
         "kursor)."),
      &status_);
  status_->setObjectName(QStringLiteral("xacStatus"));

  auto* row = new QHBoxLayout;
  takeover_ = new QPushButton(this);
  calibrate_ = new QPushButton(tr("Kalibruj joystick…"), this);
  row->addWidget(takeover_);
  row->addWidget(calibrate_);
  row->addStretch(1);
  layout->addLayout(row);

  passthrough_ =
      new QCheckBox(tr("Przekazuj niezmapowane wejścia jako zwykły pad (wirtualny)"), this);
  passthrough_->setChecked(true);
  layout->addWidget(passthrough_);

  connect(takeover_, &QPushButton::clicked, this, &XacCard::switchMode);
  connect(calibrate_, &QPushButton::clicked, this, &XacCard::openCalibration);
  // The engine keeps its own default until the user changes the box.
  connect(passthrough_, &QCheckBox::toggled, this,
          [this](bool checked) { engine_.xacPassthrough(checked); });

  statusTimer_ = new QTimer(this);
  statusTimer_->setInterval(kXacRefreshMs);
  connect(statusTimer_, &QTimer::timeout, this, &XacCard::refreshStatus);
  statusTimer_->start();

  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(kSettleMs);
  connect(settle_, &QTimer::timeout, this, &XacCard::refreshStatus);

  // The program stops the engine when its event loop ends, and a takeover
  // must not run on under a stopped engine.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &XacCard::waitForTakeover);

  refreshStatus();
}

XacCard::~XacCard() {
  // The result it posts to this card is dropped with the card's events.
  waitForTakeover();
}

void XacCard::waitForTakeover() {
  if (worker_.joinable()) worker_.join();
}

void XacCard::refreshStatus() {
  // The driver is being switched: the card says so until the takeover is
  // back, and leaves the controller alone meanwhile.
  if (takeoverRunning()) return;
  detected_ = engine_.xacDetected();
  connected_ = engine_.xacConnected();
  // Already in the program's driver mode: start reading it.
  if (detected_ && !connected_) engine_.xacStart();
  if (connected_) {
    status_->setText(tr("XAC przejęty — Velmor czyta wejścia"));
  } else if (detected_) {
    status_->setText(tr("XAC w trybie WinUSB (uruchamianie…)"));
  } else {
    status_->setText(tr("XAC działa jako zwykły pad"));
  }
  takeover_->setText(detected_ || connected_ ? tr("Przywróć normalny pad")
                                             : tr("Przejmij XAC na wyłączność"));
}

void XacCard::switchMode() {
  if (takeoverRunning()) return;
  if (!detected_ && !connected_) {
    startTakeover();
    return;
  }
  engine_.xacRestore();
  ShowMessage(this, QMessageBox::Information, tr("Przywracanie XAC"),
              tr("XAC wraca do zwykłego trybu pada.\n\nAby pad w pełni odżył, odłącz XAC od "
                 "zasilania na ~10 sekund (wypnij z komputera/huba i odczekaj), a potem podłącz "
                 "ponownie. Samo wypięcie z aktywnego huba może nie wystarczyć."));
  settle_->start();
}

void XacCard::startTakeover() {
  status_->setText(tr("Przejmowanie XAC w toku — potwierdź pytanie systemu i poczekaj…"));
  takeover_->setEnabled(false);
  ControllerEngine* engine = &engine_;
  worker_ = std::thread([this, engine] {
    // Its result is not shown: the status refresh after the box reads the
    // controller's state itself.
    engine->xacTakeover();
    // Queued to the GUI thread. The card joins this thread before it is
    // destroyed, so `this` is alive here; an event still pending then goes
    // with the card.
    QMetaObject::invokeMethod(this, &XacCard::takeoverDone, Qt::QueuedConnection);
  });
}

void XacCard::takeoverDone() {
  waitForTakeover();
  takeover_->setEnabled(true);
  ShowMessage(this, QMessageBox::Information, tr("Przejmowanie XAC"),
              tr("Sterownik XAC został przełączony na tryb Velmor (WinUSB).\n\nTeraz WYPNIJ i "
                 "WEPNIJ XAC z USB — dopiero po tym Velmor zacznie czytać jego wejścia. Wejścia "
                 "pojawią się w karcie „Mapowanie wybranego urządzenia” jako „btn1”–„btn16”."));
  settle_->start();
}

void XacCard::openCalibration() {
  auto* dialog = new StickCalibrationDialog(engine_, window());
  dialog->show();
}

}  // namespace velmor::gui
