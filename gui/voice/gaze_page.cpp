/*
 * Builds the gaze settings page: a status card refreshed from the overlay engine every 1.5
 * seconds, and a card with an on/off check box and a dwell-time slider kept as gazeEnabled and
 * gazeDwell in the settings file. Load reads the file into savedEnabled_ and savedDwell_, and
 * ShowSaved pushes those values into the controls with loading_ set, so the signals this fires do
 * not write them back. Each user change goes through Save, which writes both keys together and,
 * when that fails, puts the controls back from the saved pair.
 */
#include "gui/voice/gaze_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/host/overlay_api.h"
#include "gui/shell/style_hooks.h"
#include "gui/voice/settings_file.h"

namespace velmor::gui {

namespace {

// Used when the file has no gazeDwell value.
constexpr int kDefaultDwellMs = 900;
constexpr int kStatusIntervalMs = 1500;

}  // namespace

GazePage::GazePage(QWidget* parent) : QWidget(parent) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 18, 18, 18);
  page->setSpacing(10);

  auto* title = RoleLabel(tr("Sterowanie wzrokiem"), "pageTitle", this);
  page->addWidget(title);
  setAccessibleName(title->text());

  QVBoxLayout* statusLayout = nullptr;
  page->addWidget(MakeCard(this, &statusLayout, tr("Tobii Eye Tracker")));
  status_ = RoleLabel(QString(), "ok", this);
  status_->setObjectName(QStringLiteral("gazeStatus"));
  statusLayout->addWidget(status_);

  QVBoxLayout* settingsLayout = nullptr;
  QFrame* settingsCard = MakeCard(this, &settingsLayout);
  page->addWidget(settingsCard);
  enabled_ = new QCheckBox(tr("Steruj wirtualnym kursorem wzrokiem, gdy koło jest otwarte"), this);
  enabled_->setObjectName(QStringLiteral("gazeEnabled"));
  enabled_->setAccessibleName(enabled_->text());
  enabled_->setFocusPolicy(Qt::StrongFocus);
  settingsLayout->addWidget(enabled_);

  auto* dwellTitle = RoleLabel(tr("Czas wyboru spojrzeniem (dwell)"), "cardTitle", this);
  settingsCard->setAccessibleName(dwellTitle->text());
  settingsLayout->addWidget(dwellTitle);
  auto* row = new QHBoxLayout;
  dwell_ = new QSlider(Qt::Horizontal, this);
  dwell_->setObjectName(QStringLiteral("gazeDwell"));
  // Arrow keys move by 50 ms and Page Up/Down by 100 ms, over a 0–3000 ms track.
  dwell_->setRange(0, 3000);
  dwell_->setSingleStep(50);
  dwell_->setPageStep(100);
  dwell_->setFocusPolicy(Qt::StrongFocus);
  dwell_->setAccessibleName(dwellTitle->text());
  // The title names the slider for screen readers (the label relation).
  dwellTitle->setBuddy(dwell_);
  row->addWidget(dwell_, 1);
  dwellValue_ = RoleLabel(QString(), "value", this);
  dwellValue_->setObjectName(QStringLiteral("gazeDwellValue"));
  dwellValue_->setMinimumWidth(140);
  row->addWidget(dwellValue_);
  settingsLayout->addLayout(row);

  auto* help = RoleLabel(
      tr("Zatrzymanie wzroku na polu przez ten czas wybiera funkcję. Wartość 0 wyłącza wybór "
         "spojrzeniem — wtedy potwierdzasz kliknięciem albo komendą \"kliknij\"."),
      "cardTitle", this);
  help->setWordWrap(true);
  settingsLayout->addWidget(help);
  page->addStretch(1);

  // Labels read out their own text; the two controls are named for screen
  // readers, which show the accessible name, not the object name.

  setTabOrder(enabled_, dwell_);

  connect(dwell_, &QSlider::valueChanged, this, [this] {
    UpdateValueLabel();
    // Keyboard, switch and wheel steps save at once; a drag saves once, on
    // release, instead of on every pixel.
    if (!dwell_->isSliderDown()) Save();
  });
  connect(dwell_, &QSlider::sliderReleased, this, &GazePage::Save);
  connect(enabled_, &QCheckBox::toggled, this, &GazePage::Save);

  // Load runs after the connections, so its signals reach Save, which returns early because
  // loading_ is set.
  Load();

  // Called once before the timer starts so the status is not blank for the first 1.5 seconds.
  UpdateStatus();
  statusTimer_ = new QTimer(this);
  statusTimer_->setInterval(kStatusIntervalMs);
  connect(statusTimer_, &QTimer::timeout, this, &GazePage::UpdateStatus);
  statusTimer_->start();
}

void GazePage::Load() {
  const QJsonObject settings = ReadSettingsFile();
  savedEnabled_ = JsonBool(settings, QStringLiteral("gazeEnabled"), true);
  // The engine's own range; the slider shows at most its end.
  savedDwell_ = JsonInt(settings, QStringLiteral("gazeDwell"), kDefaultDwellMs, 0, 10000);
  ShowSaved();
}

void GazePage::ShowSaved() {
  // Both setters below emit signals that reach Save; the flag makes those calls return without
  // writing.
  loading_ = true;
  enabled_->setChecked(savedEnabled_);
  dwell_->setValue(savedDwell_);
  loading_ = false;
  // Called directly because valueChanged does not fire when the value is unchanged, for example a
  // saved 0 with the slider already at 0.
  UpdateValueLabel();
}

void GazePage::Save() {
  if (loading_) return;
  const bool enabled = enabled_->isChecked();
  const int dwell = dwell_->value();
  // Both keys are written in one change, taken from the controls, so the file never holds only one
  // of them.
  const bool saved = ChangeSettingsFile(this, [&](QJsonObject& settings) {
    settings.insert(QLatin1String("gazeEnabled"), enabled);
    settings.insert(QLatin1String("gazeDwell"), dwell);
  });
  if (saved) {
    savedEnabled_ = enabled;
    savedDwell_ = dwell;
  } else {
    // Reverts the controls; the signals this fires do not recurse into Save because of loading_.
    ShowSaved();
  }
}

void GazePage::UpdateValueLabel() {
  const int v = dwell_->value();
  // Example: 0 shows the click-only text, 900 shows "900 ms".
  dwellValue_->setText(v <= 0 ? tr("tylko kliknięcie") : tr("%1 ms").arg(v));
}

void GazePage::UpdateStatus() {
  // The string is read up to its terminating zero.
  status_->setText(QString::fromUtf16(OverlayGazeStatus()));
}

}  // namespace velmor::gui
