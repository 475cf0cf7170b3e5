// The Settings page's own cards: the toggle key and launcher, the held-keys
// bar, read-aloud, sound, the phone window, the update check, the account
// and device hiding.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/shell/languages.h"
#include "gui/shell/message_box.h"
#include "gui/shell/quit.h"
#include "gui/shell/settings_engine.h"
#include "gui/shell/settings_page.h"
#include "gui/shell/style_hooks.h"
#include "gui/shell/toggle_key_capture.h"
#include "gui/voice/downloads.h"
#include "gui/voice/settings_file.h"
#include "velmor_version.h"

namespace velmor::gui {

namespace {

// Milliseconds between asking the engine to install HidHide and rereading the driver status once;
// an install that takes longer shows as missing until the list is refreshed.
constexpr int kHidHideStatusDelayMs = 4000;

// A stored value of any other JSON type, such as a number or null, falls back as if the key were
// absent.
QString StoredString(const QJsonObject& stored, const QString& key, const QString& fallback) {
  const QJsonValue v = stored.value(key);
  return v.isString() ? v.toString() : fallback;
}

// Both the combo and its popup view are named, so an open list is named too; the box is sized from
// 16 characters rather than from its longest item.
QComboBox* MakeCombo(QWidget* parent, const QString& name) {
  auto* combo = new QComboBox(parent);
  combo->setAccessibleName(name);
  combo->view()->setAccessibleName(name);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(16);
  return combo;
}

// A caption above its control, named for screen readers by the caption.
QLabel* Caption(const QString& text, QWidget* control, QWidget* parent, QVBoxLayout* body) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  // The buddy link lets a mnemonic in the caption move focus to the control.
  label->setBuddy(control);
  body->addWidget(label);
  return label;
}

// Notes share the "value" role string with the value labels beside sliders, and they wrap because
// their texts are long sentences.
QLabel* Note(const QString& text, QWidget* parent, QVBoxLayout* body) {
  auto* note = RoleLabel(text, "value", parent);
  note->setWordWrap(true);
  body->addWidget(note);
  return note;
}

}  // namespace

// Inserts or overwrites one key in the object that ChangeSettingsFile hands over; the binders
// below treat a false return as a refused write and restore their control.
bool SettingsPage::write(const QString& key, const QJsonValue& value) {
  return ChangeSettingsFile(this, [&](QJsonObject& s) { s.insert(key, value); });
}

// A check box bound to a key: written on each toggle, put back when the
// file refused the change.
static void BindCheck(SettingsPage* page, const QJsonObject& stored, QCheckBox* box,
                      const QString& key, bool fallback,
                      const std::function<bool(const QString&, const QJsonValue&)>& write) {
  // Set before the toggled connection is made, so showing the stored state writes nothing.
  box->setChecked(JsonBool(stored, key, fallback));
  QObject::connect(box, &QCheckBox::toggled, page, [box, key, write](bool on) {
    if (write(key, on)) return;
    // Blocking signals while undoing keeps the revert from calling write again with the old value.
    const QSignalBlocker block(box);
    box->setChecked(!on);
  });
}

// A list of (text, value) items bound to a string key: `pick` chooses the
// item the stored value shows (the file stays as it is), and a new
// selection is written.
static void BindCombo(SettingsPage* page, const QJsonObject& stored, QComboBox* combo,
                      const QString& key, const QString& fallback,
                      const std::function<int(const QString&)>& pick,
                      const std::function<bool(const QString&, const QJsonValue&)>& write,
                      std::function<void()> after = {}) {
  // Set before connecting, so showing the stored choice writes nothing; a value that matches no
  // item shows whatever index `pick` returns.
  combo->setCurrentIndex(pick(StoredString(stored, key, fallback)));
  // `shown` is the last index the file accepted, shared by every copy of the lambda; a refused
  // write restores it.
  auto shown = std::make_shared<int>(combo->currentIndex());
  QObject::connect(combo, &QComboBox::currentIndexChanged, page,
                   [combo, key, write, shown, after](int index) {
                     // currentIndexChanged reports -1 when the combo is emptied, and there is
                     // nothing to store then.
                     if (index < 0) return;
                     // The item data is what gets stored, e.g. "bottom", never the translated text
                     // on screen.
                     if (!write(key, combo->itemData(index).toString())) {
                       const QSignalBlocker block(combo);
                       combo->setCurrentIndex(*shown);
                       return;
                     }
                     *shown = index;
                     // `after` runs only once the new value is in the file, e.g. to refresh the
                     // natural-voice button for the chosen gender.
                     if (after) after();
                   });
}

// A slider with its value label: the label follows every move; the value
// is written when a drag ends, and at once for a key, switch or wheel step
// (those have no release).
static void BindSlider(SettingsPage* page, QSlider* slider, QLabel* label, const QString& format,
                       const QString& key,
                       const std::function<bool(const QString&, const QJsonValue&)>& write) {
  // `shown` holds the value last loaded or written; `save` compares against it, so a release that
  // changed nothing writes nothing.
  auto shown = std::make_shared<int>(slider->value());
  auto show = [slider, label, format] { label->setText(format.arg(slider->value())); };
  show();
  auto save = [slider, key, write, shown, show] {
    if (slider->value() == *shown) return;
    if (write(key, slider->value())) {
      *shown = slider->value();
      return;
    }
    // The revert is hidden from valueChanged, so show() is called by hand to put the label back on
    // the restored value.
    const QSignalBlocker block(slider);
    slider->setValue(*shown);
    show();
  };
  QObject::connect(slider, &QSlider::valueChanged, page, [slider, show, save] {
    show();
    if (!slider->isSliderDown()) save();
  });
  // A drag from 2000 to 3500 writes only 3500, not each value passed on the way.
  QObject::connect(slider, &QSlider::sliderReleased, page, save);
}

QWidget* SettingsPage::buildToggleCard() {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Wywołanie koła"));
  // Adapts the member write to the std::function the binders take.
  auto writer = [this](const QString& k, const QJsonValue& v) { return write(k, v); };

  auto* row = new QHBoxLayout;
  toggleLabel_ =
      new QLabel(tr("Obecnie: %1")
                     .arg(StoredString(stored_, QStringLiteral("toggleKey"), QStringLiteral("x"))),
                 this);
  toggleLabel_->setWordWrap(true);
  row->addWidget(toggleLabel_, 1);
  auto* change = new QPushButton(tr("Zmień…"), this);
  change->setAccessibleName(tr("Zmień klawisz wywołania koła"));
  // The description carries the current key, so a screen reader reads it with the button;
  // captureToggleKey updates both together.
  change->setAccessibleDescription(toggleLabel_->text());
  connect(change, &QPushButton::clicked, this, &SettingsPage::captureToggleKey);
  row->addWidget(change);
  body->addLayout(row);
  toggleLabel_->setBuddy(change);
  // captureToggleKey finds the button again by this object name to refresh its description.
  change->setObjectName(QStringLiteral("toggleKeyChange"));

  auto* launcher =
      AddWrappedCheck(this, body,
                      tr("Pływający przycisk koła — najechanie kursorem na 2 s otwiera koło, "
                         "przycisk można przeciągać myszą"));
  BindCheck(this, stored_, launcher, QStringLiteral("launcherEnabled"), false, writer);

  auto* sizeRow = new QHBoxLayout;
  auto* size = new QSpinBox(this);
  size->setRange(32, 256);
  size->setSuffix(QStringLiteral(" px"));
  auto* sizeLabel = new QLabel(tr("Rozmiar przycisku"), this);
  sizeLabel->setBuddy(size);
  size->setAccessibleName(sizeLabel->text());
  sizeRow->addWidget(sizeLabel);
  sizeRow->addWidget(size);
  sizeRow->addStretch(1);
  body->addLayout(sizeRow);
  // JsonInt is given the spin box's own range 32–256 and default 64; the value is set before the
  // connection below, so loading writes nothing.
  size->setValue(JsonInt(stored_, QStringLiteral("launcherSize"), 64, 32, 256));
  // Unlike a slider, the spin box writes each step at once; `shownSize` is the last accepted size,
  // restored on a refused write.
  auto shownSize = std::make_shared<int>(size->value());
  connect(size, &QSpinBox::valueChanged, this, [this, size, shownSize](int value) {
    if (write(QStringLiteral("launcherSize"), value)) {
      *shownSize = value;
      return;
    }
    const QSignalBlocker block(size);
    // Put back under a signal blocker, so the revert itself is not written.
    size->setValue(*shownSize);
  });

  auto* takeFocus =
      AddWrappedCheck(this, body,
                      tr("Zatrzymaj sterowanie grą, gdy koło jest otwarte (chroni przed "
                         "przypadkowym strzałem przy wyborze pola)"));
  BindCheck(this, stored_, takeFocus, QStringLiteral("takeFocus"), true, writer);
  return card;
}

void SettingsPage::captureToggleKey() {
  ToggleKeyCaptureDialog dialog(engine_, this);
  // A cancelled dialog, or one that captured no key, leaves both the file and the label alone.
  if (dialog.exec() != QDialog::Accepted || dialog.captured().isEmpty()) return;
  const QString key = dialog.captured();
  if (!write(QStringLiteral("toggleKey"), key)) return;
  // The label changes only after the file accepted the key, so it never shows a key that was not
  // stored.
  toggleLabel_->setText(tr("Obecnie: %1").arg(key));
  if (auto* change = findChild<QPushButton*>(QStringLiteral("toggleKeyChange")))
    change->setAccessibleDescription(toggleLabel_->text());
}

QWidget* SettingsPage::buildHeldKeysCard() {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Wciśnięte klawisze"));
  auto writer = [this](const QString& k, const QJsonValue& v) { return write(k, v); };
  auto* show = AddWrappedCheck(
      this, body, tr("Pokazuj na ekranie klawisze trzymane przez „przytrzymaj” i „przełącz”"));
  // Shown by default when the key is missing.
  BindCheck(this, stored_, show, QStringLiteral("heldKeysShow"), true, writer);

  const QString caption = tr("Położenie paska");
  auto* pos = MakeCombo(this, caption);
  pos->addItem(tr("góra ekranu, na środku"), QStringLiteral("top"));
  pos->addItem(tr("dół ekranu, na środku"), QStringLiteral("bottom"));
  Caption(caption, pos, this, body);
  body->addWidget(pos);
  BindCombo(
      this, stored_, pos, QStringLiteral("heldKeysPos"), QStringLiteral("top"),
      [](const QString& v) { return v == QLatin1String("bottom") ? 1 : 0; }, writer);
  return card;
}

QWidget* SettingsPage::buildReadAloudCard() {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Czytanie na głos"));
  auto writer = [this](const QString& k, const QJsonValue& v) { return write(k, v); };
  auto* read =
      AddWrappedCheck(this, body, tr("Czytaj na głos element pod kursorem po zatrzymaniu na nim"));
  BindCheck(this, stored_, read, QStringLiteral("readAloud"), false, writer);

  const QString caption = tr("Czas zatrzymania przed odczytem");
  auto* dwell = new QSlider(Qt::Horizontal, this);
  // The range 300–5000 ms matches the clamp that JsonInt applies below, where the default is 2000.
  dwell->setRange(300, 5000);
  dwell->setSingleStep(100);
  dwell->setPageStep(500);
  // StrongFocus lets Tab reach the slider as well as a click, so the delay can be set from the
  // keyboard.
  dwell->setFocusPolicy(Qt::StrongFocus);
  dwell->setAccessibleName(caption);
  dwell->setValue(JsonInt(stored_, QStringLiteral("readAloudDwell"), 2000, 300, 5000));
  Caption(caption, dwell, this, body);
  auto* row = new QHBoxLayout;
  row->addWidget(dwell, 1);
  auto* value = RoleLabel(QString(), "value", this);
  // The fixed minimum keeps the row steady as the label grows from "300 ms" to "5000 ms".
  value->setMinimumWidth(90);
  row->addWidget(value);
  body->addLayout(row);
  BindSlider(this, dwell, value, tr("%1 ms"), QStringLiteral("readAloudDwell"), writer);

  Note(tr("Głos systemowy działa od razu. Aby użyć naturalnego głosu Piper (offline), pobierz go "
          "poniżej."),
       this, body);
  // The voice list gets a widget of its own, so refreshNaturalVoice can hide it as one piece when
  // the language lacks either gender.
  voiceRow_ = new QWidget(this);
  auto* voiceLayout = new QVBoxLayout(voiceRow_);
  voiceLayout->setContentsMargins(0, 0, 0, 0);
  const QString voiceName = tr("Głos");
  voiceList_ = MakeCombo(voiceRow_, voiceName);
  voiceList_->addItem(tr("głos damski"), QStringLiteral("f"));
  voiceList_->addItem(tr("głos męski"), QStringLiteral("m"));
  voiceLayout->addWidget(voiceList_);
  body->addWidget(voiceRow_);
  BindCombo(
      this, stored_, voiceList_, QStringLiteral("readVoiceGender"), QStringLiteral("f"),
      [](const QString& v) { return v == QLatin1String("m") ? 1 : 0; }, writer,
      [this] { refreshNaturalVoice(); });
  naturalButton_ = new QPushButton(this);
  // Named while hidden too: the accessibility tree lists it.
  naturalButton_->setAccessibleName(tr("Pobierz naturalny głos"));
  body->addWidget(naturalButton_, 0, Qt::AlignLeft);
  // Default callbacks, which setNaturalVoice can replace; refreshNaturalVoice hides the row or the
  // button when the matching callback is empty.
  natural_ = {[](const QString& lang, const QString& gender, bool* enabled) {
                const NaturalVoiceButton button = NaturalVoiceButtonState(lang, gender);
                *enabled = button.enabled;
                return button.text;
              },
              [](const QString& lang, const QString& gender, QWidget* over) {
                return DownloadNaturalVoice(lang, gender, over);
              },
              [](const QString& lang) { return HasBothVoiceGenders(lang); }};
  connect(naturalButton_, &QPushButton::clicked, this, [this] {
    // A NaturalVoice without a download callback turns the click into a no-op.
    if (!natural_.download) return;
    natural_.download(CurrentGuiLanguage(), voiceList_->currentData().toString(), this);
    // Refreshed as soon as download returns, so the button's text and enabled state follow what
    // the callbacks now report.
    refreshNaturalVoice();
  });
  // The first fill comes only after voiceRow_, voiceList_ and naturalButton_ exist, because
  // refreshNaturalVoice uses all three.
  refreshNaturalVoice();
  return card;
}

void SettingsPage::setNaturalVoice(NaturalVoice voice) {
  // All three callbacks are replaced at once; this is only valid after buildReadAloudCard has made
  // the widgets that refreshNaturalVoice touches.
  natural_ = std::move(voice);
  refreshNaturalVoice();
}

void SettingsPage::refreshNaturalVoice() {
  const QString lang = CurrentGuiLanguage();
  // The row shows only when a bothGenders callback exists and reports both genders for the current
  // GUI language.
  voiceRow_->setVisible(natural_.bothGenders && natural_.bothGenders(lang));
  naturalButton_->setVisible(bool(natural_.buttonText));
  // Without a text callback the button stays hidden, keeping its old text and enabled state.
  if (!natural_.buttonText) return;
  bool enabled = false;
  naturalButton_->setText(
      natural_.buttonText(lang, voiceList_->currentData().toString(), &enabled));
  // The accessible name follows the visible text on every refresh, replacing the name given when
  // the card was built.
  naturalButton_->setAccessibleName(naturalButton_->text());
  naturalButton_->setEnabled(enabled);
}

QWidget* SettingsPage::buildSoundCard() {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Dźwięk"));
  auto writer = [this](const QString& k, const QJsonValue& v) { return write(k, v); };
  // Captures `body` by reference, which is fine because it is only called below, while
  // buildSoundCard still runs.
  auto deviceList = [&](const QString& caption, const QString& names, const QString& key) {
    auto* combo = MakeCombo(this, caption);
    // The first item stores an empty string, which is also the fallback, so a missing key shows
    // the system default.
    combo->addItem(tr("Domyślne urządzenie systemowe"), QString());
    // Device names come one per line; blank lines are dropped, and each trimmed name serves as
    // both text and stored value.
    for (const QString& line : names.split(QLatin1Char('\n'))) {
      const QString name = line.trimmed();
      if (!name.isEmpty()) combo->addItem(name, name);
    }
    Caption(caption, combo, this, body);
    body->addWidget(combo);
    BindCombo(
        this, stored_, combo, key, QString(),
        [combo](const QString& v) { return std::max(0, combo->findData(v)); }, writer);
  };
  deviceList(tr("Mikrofon (komendy głosowe)"), engine_.audioInputDevices(),
             QStringLiteral("audioInDevice"));
  deviceList(tr("Wyjście dźwięku (czytanie na głos)"), engine_.audioOutputDevices(),
             QStringLiteral("audioOutDevice"));

  const QString caption = tr("Głośność odczytu");
  auto* volume = new QSlider(Qt::Horizontal, this);
  volume->setRange(0, 100);
  volume->setSingleStep(5);
  volume->setPageStep(10);
  volume->setFocusPolicy(Qt::StrongFocus);
  volume->setAccessibleName(caption);
  // Clamped to 0–100, the slider's own range, with a default of 100.
  volume->setValue(JsonInt(stored_, QStringLiteral("readVolume"), 100, 0, 100));
  Caption(caption, volume, this, body);
  auto* row = new QHBoxLayout;
  row->addWidget(volume, 1);
  auto* value = RoleLabel(QString(), "value", this);
  value->setMinimumWidth(60);
  row->addWidget(value);
  body->addLayout(row);
  BindSlider(this, volume, value, tr("%1%"), QStringLiteral("readVolume"), writer);
  Note(tr("Zmiana mikrofonu i wyjścia zaczyna działać przy następnym uruchomieniu komendy głosowej "
          "lub odczytu. Wybór wyjścia dotyczy naturalnego głosu Piper."),
       this, body);
  return card;
}

QWidget* SettingsPage::buildPhoneCard() {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Okno telefonu"));
  auto writer = [this](const QString& k, const QJsonValue& v) { return write(k, v); };
  const QString caption = tr("Klawiatura przy pisaniu w oknie telefonu");
  auto* keyboard = MakeCombo(this, caption);
  keyboard->addItem(tr("Wpisywanie tekstu (zalecane — poprawne polskie znaki)"),
                    QStringLiteral("text"));
  keyboard->addItem(tr("Klawiatura fizyczna (układ wybierasz w ustawieniach telefonu)"),
                    QStringLiteral("uhid"));
  keyboard->addItem(tr("Surowe klawisze (do gier na telefonie)"), QStringLiteral("raw"));
  Caption(caption, keyboard, this, body);
  body->addWidget(keyboard);
  BindCombo(
      this, stored_, keyboard, QStringLiteral("phoneKeyboard"), QStringLiteral("text"),
      [keyboard](const QString& v) { return std::max(0, keyboard->findData(v)); }, writer);
  Note(tr("Zmiana zacznie działać przy następnym otwarciu okna telefonu."), this, body);
  return card;
}

QWidget* SettingsPage::buildUpdatesCard() {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Aktualizacje"));
  auto* version =
      RoleLabel(tr("Zainstalowana wersja: %1").arg(QStringLiteral(VELMOR_VERSION)), "value", this);
  body->addWidget(version);
  auto* check = new QPushButton(tr("Sprawdź aktualizacje…"), this);
  check->setAccessibleName(check->text());
  check->setAccessibleDescription(version->text());
  body->addWidget(check, 0, Qt::AlignLeft);
  connect(check, &QPushButton::clicked, this, [this] {
    // While updateCheck_ is empty, the button only reports that no update server is configured.
    if (updateCheck_) {
      updateCheck_();
      return;
    }
    ShowMessage(this, QMessageBox::Information, tr("Velmor"),
                tr("Nie skonfigurowano serwera aktualizacji."));
  });
  return card;
}

void SettingsPage::showAccount(const QString& email, std::function<void()> signOut) {
  // A repeated call replaces the card: the old one leaves the layout and is deleted before the new
  // one is built.
  if (accountCard_) {
    layout_->removeWidget(accountCard_);
    delete accountCard_;
  }
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Konto"));
  auto* address = RoleLabel(email, "cardTitle", card);
  address->setWordWrap(true);
  body->addWidget(address);
  auto* logout = new QPushButton(tr("Wyloguj się"), card);
  logout->setAccessibleName(logout->text());
  logout->setAccessibleDescription(email);
  body->addWidget(logout, 0, Qt::AlignLeft);
  // The sign-out callback moves into the button's lambda, so it lives as long as that button.
  connect(logout, &QPushButton::clicked, this, [this, signOut = std::move(signOut)] {
    if (ShowMessage(this, QMessageBox::Question, tr("Velmor"),
                    tr("Wylogować i zamknąć program? Przy następnym uruchomieniu pojawi się okno "
                       "logowania."),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      return;
    // Runs only after a Yes; sign-out comes first and the quit follows, and a missing callback
    // still quits.
    if (signOut) signOut();
    QuitProgram();
  });
  accountCard_ = card;
  // Placed just before the updates card; if updatesCard_ is not in layout_, indexOf gives -1 and
  // insertWidget appends the card at the end.
  layout_->insertWidget(layout_->indexOf(updatesCard_), card);
}

QWidget* SettingsPage::buildHidHideCard() {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body, tr("Ukrywanie urządzeń przed grami (HidHide)"));
  Note(tr("Gry czytające wejście przez Raw Input widzą drugą myszkę albo pad HID nawet po "
          "zmapowaniu w Velmor. Zaznacz urządzenie, aby ukryć je przed grami — wtedy gra go nie "
          "widzi, a Velmor tak. Wymaga jednorazowej instalacji sterownika HidHide."),
       this, body);
  hidStatus_ = RoleLabel(QString(), "ok", this);
  body->addWidget(hidStatus_);
  hidInstall_ = new QPushButton(tr("Zainstaluj HidHide"), this);
  hidInstall_->setAccessibleName(hidInstall_->text());
  body->addWidget(hidInstall_, 0, Qt::AlignLeft);
  hidList_ = new QListWidget(this);
  hidList_->setMaximumHeight(130);
  hidList_->setAccessibleName(tr("Urządzenia do ukrycia przed grami"));
  body->addWidget(hidList_);
  auto* refresh = new QPushButton(tr("Odśwież listę"), this);
  refresh->setAccessibleName(refresh->text());
  body->addWidget(refresh, 0, Qt::AlignLeft);

  // The install is requested, then the status is read once after the delay; the device list is not
  // rebuilt.
  connect(hidInstall_, &QPushButton::clicked, this, [this] {
    engine_.installHidHide();
    // With `this` as context, the timer is dropped if the page is destroyed first.
    QTimer::singleShot(kHidHideStatusDelayMs, this, &SettingsPage::refreshHidHideStatus);
  });
  connect(refresh, &QPushButton::clicked, this, &SettingsPage::refreshHidHide);
  // Each fill and each mark set from code happen under a signal blocker, so only the user's clicks
  // reach hidHideItemChanged.
  connect(hidList_, &QListWidget::itemChanged, this, &SettingsPage::hidHideItemChanged);
  refreshHidHide();
  return card;
}

void SettingsPage::refreshHidHide() {
  fillHidHideList();
  refreshHidHideStatus();
}

void SettingsPage::refreshHidHideStatus() {
  const bool installed = engine_.hidHideInstalled();
  hidStatus_->setText(installed ? tr("Sterownik HidHide: zainstalowany")
                                : tr("Sterownik HidHide: brak"));
  hidInstall_->setVisible(!installed);
}

void SettingsPage::fillHidHideList() {
  // Blocked so that clearing the list and adding checkable items never reach hidHideItemChanged.
  const QSignalBlocker block(hidList_);
  hidList_->clear();
  for (const QString& line : engine_.inputDevices().split(QLatin1Char('\n'))) {
    // Each line is a key, a tab, then a display name; a line with only a key, e.g. "dev1", is
    // listed as "dev1".
    const QStringList parts = line.split(QLatin1Char('\t'));
    const QString key = parts.value(0).trimmed();
    // Empty keys and the "global" and "xac" entries are never offered for hiding.
    if (key.isEmpty() || key == QLatin1String("global") || key == QLatin1String("xac")) continue;
    auto* item = new QListWidgetItem(parts.value(1, key), hidList_);
    item->setData(Qt::UserRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Every fill lists every device unchecked.
    item->setCheckState(Qt::Unchecked);
  }
}

void SettingsPage::hidHideItemChanged(QListWidgetItem* item) {
  const bool checked = item->checkState() == Qt::Checked;
  const QString key = item->data(Qt::UserRole).toString();
  // Checked again on each click, since the driver may have been installed after the last status
  // refresh.
  if (engine_.hidHideInstalled()) {
    // A device the driver would not hide (or show) keeps its old mark: the
    // list never claims what did not happen.
    if (!engine_.hideDevice(key, checked)) {
      const QSignalBlocker block(hidList_);
      // Puts back the mark from before the click without re-entering this slot.
      item->setCheckState(checked ? Qt::Unchecked : Qt::Checked);
    }
    return;
  }
  // Without the driver, an untick needs nothing, and a tick starts the install instead.
  if (!checked) return;
  engine_.installHidHide();
  {
    const QSignalBlocker block(hidList_);
    // The tick is taken back: nothing is hidden until the driver exists and the user ticks again.
    item->setCheckState(Qt::Unchecked);
  }
  // The same single delayed status read as the install button.
  QTimer::singleShot(kHidHideStatusDelayMs, this, &SettingsPage::refreshHidHideStatus);
}

}  // namespace velmor::gui
