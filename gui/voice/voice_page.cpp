/*
 * Builds the voice page from three parts: the engine status, a settings card whose controls mirror
 * keys of config.json, and an editor for the global voice commands in voice.json. For settings,
 * loadSettings fills saved_ and showSaved copies it into the controls with loading_ set, so the
 * signals this raises write nothing. saveSettings writes the controls' state and puts them back to
 * saved_ when the write fails. Commands are edited on a copy of commands_, which saveCommands
 * writes. The engine is then reloaded and the list rebuilt from disk, while a timer polls the
 * engine status.
 */
#include "gui/voice/voice_page.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/host/overlay_api.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/languages.h"
#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/style_hooks.h"
#include "gui/voice/downloads.h"
#include "gui/voice/settings_file.h"

namespace velmor::gui {

namespace {

constexpr int kStatusIntervalMs = 1500;

QString VoiceFilePath() {
  return ProgramFile(QStringLiteral("voice.json"));
}

// Returns the card and, through body, the layout the caller fills; a card with an empty title gets
// neither a heading nor an accessible name.
QFrame* Card(QWidget* parent, QVBoxLayout** body, const QString& title) {
  QFrame* card = MakeCard(parent, body);
  if (!title.isEmpty()) {
    (*body)->addWidget(RoleLabel(title, "cardTitle", card));
    card->setAccessibleName(title);
  }
  return card;
}

QLabel* Wrapped(const QString& text, const char* role, QWidget* parent) {
  QLabel* label = RoleLabel(text, role, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

VoicePage::VoicePage(QWidget* parent) : QWidget(parent) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 18, 18, 18);
  page->setSpacing(10);
  auto* title = RoleLabel(tr("Komendy głosowe"), "pageTitle", this);
  setAccessibleName(title->text());
  page->addWidget(title);

  // Reused for each card: every Card call points it at the new card's layout, so widgets added
  // after that call land in that card.
  QVBoxLayout* body = nullptr;
  page->addWidget(Card(this, &body, tr("Rozpoznawanie mowy (Vosk, offline)")));
  status_ = RoleLabel(QString(), "ok", this);
  status_->setWordWrap(true);
  body->addWidget(status_);

  page->addWidget(Card(this, &body, QString()));
  enabled_ = AddWrappedCheck(this, body, tr("Komendy głosowe włączone"));
  global_ = AddWrappedCheck(this, body,
                            tr("Frazy pól kół działają zawsze (nie tylko przy otwartym kole)"));
  toast_ = AddWrappedCheck(this, body, tr("Pokazuj na ekranie rozpoznaną komendę (znika po 2 s)"));
  auto* posRow = new QHBoxLayout;
  auto* posLabel = RoleLabel(tr("Położenie dymka"), "cardTitle", this);
  toastPos_ = new QComboBox(this);
  toastPos_->addItem(tr("góra ekranu, na środku"), QStringLiteral("top"));
  toastPos_->addItem(tr("dół ekranu, na środku"), QStringLiteral("bottom"));
  toastPos_->setAccessibleName(posLabel->text());
  toastPos_->view()->setAccessibleName(posLabel->text());
  posLabel->setBuddy(toastPos_);
  posRow->addWidget(posLabel);
  posRow->addWidget(toastPos_);
  posRow->addStretch(1);
  body->addLayout(posRow);
  auto* confLabel = RoleLabel(tr("Minimalna pewność rozpoznania"), "cardTitle", this);
  body->addWidget(confLabel);
  auto* confRow = new QHBoxLayout;
  confidence_ = new QSlider(Qt::Horizontal, this);
  confidence_->setRange(0, 100);
  confidence_->setSingleStep(5);
  confidence_->setPageStep(10);
  confidence_->setFocusPolicy(Qt::StrongFocus);
  confidence_->setAccessibleName(confLabel->text());
  confLabel->setBuddy(confidence_);
  confRow->addWidget(confidence_, 1);
  confidenceValue_ = RoleLabel(QString(), "value", this);
  confidenceValue_->setMinimumWidth(110);
  confRow->addWidget(confidenceValue_);
  body->addLayout(confRow);
  body->addWidget(Wrapped(tr("Wyżej = mniej przypadkowych wywołań, ale komendy trzeba wymawiać "
                             "wyraźniej. Niżej = łatwiej wywołać, także przy niewyraźnej mowie."),
                          "cardTitle", this));
  diagnostics_ = AddWrappedCheck(this, body,
                                 tr("Diagnostyka: pokazuj pewność w dymku i zapisuj rozpoznania do "
                                    "pliku voice_confidence.log"));
  download_ = new QPushButton(this);
  // Named while hidden too: the accessibility tree lists it.
  download_->setAccessibleName(tr("Pobierz model mowy"));
  body->addWidget(download_, 0, Qt::AlignLeft);
  download_->hide();

  QFrame* commandsCard = Card(this, &body, tr("Globalne komendy głosowe"));
  page->addWidget(commandsCard, 1);
  list_ = new QListWidget(this);
  list_->setMinimumHeight(120);
  list_->setAccessibleName(tr("Globalne komendy głosowe"));
  body->addWidget(list_, 1);
  auto* editRow = new QHBoxLayout;
  phrase_ = new QLineEdit(this);
  phrase_->setPlaceholderText(tr("fraza, np. „pełny ekran”"));
  phrase_->setAccessibleName(tr("Fraza komendy"));
  editRow->addWidget(phrase_, 2);
  ctrl_ = new QCheckBox(QStringLiteral("Ctrl"), this);
  shift_ = new QCheckBox(QStringLiteral("Shift"), this);
  alt_ = new QCheckBox(QStringLiteral("Alt"), this);
  for (QCheckBox* box : {ctrl_, shift_, alt_}) {
    box->setAccessibleName(box->text());
    editRow->addWidget(box);
  }
  key_ = new QComboBox(this);
  key_->setEditable(true);
  key_->addItems(CommonKeyNames());
  // No key is preselected, so addOrChange ignores the form until the user picks or types one.
  key_->setCurrentIndex(-1);
  key_->setAccessibleName(tr("Klawisz komendy"));
  key_->view()->setAccessibleName(key_->accessibleName());
  key_->lineEdit()->setAccessibleName(key_->accessibleName());
  editRow->addWidget(key_, 1);
  body->addLayout(editRow);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("Dodaj / zmień komendę"), this);
  auto* remove = new QPushButton(tr("Usuń komendę"), this);
  for (QPushButton* b : {add, remove}) {
    b->setAccessibleName(b->text());
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  body->addLayout(buttons);
  body->addWidget(Wrapped(tr("Bardziej złożone komendy (sekwencje, otwieranie programów) "
                             "utworzysz w edytorze kół, wczytując plik voice.json."),
                          "cardTitle", this));
  page->addWidget(Wrapped(
      tr("Wbudowane: \"pokaż/schowaj koło\", \"następne/poprzednie koło\", \"pokaż/schowaj "
         "siatkę\", \"pokaż elementy (strony)\", \"ukryj elementy\", liczby 1–99, \"kliknij\", "
         "\"dwuklik\", \"prawy klik\", \"kliknij dwa razy/prawy na N\", \"klawiatura\", "
         "\"przeczytaj (zaznaczenie)\", \"stop czytania\", \"puść wszystko\", \"pokaż telefon\", "
         "\"odbierz telefon\", \"rozłącz telefon\"."),
      "cardTitle", this));

  // Settings are loaded before the signals are connected, so filling the controls here writes
  // nothing to config.json.
  loadSettings();
  for (QCheckBox* box : {enabled_, global_, toast_, diagnostics_})
    connect(box, &QCheckBox::toggled, this, &VoicePage::saveSettings);
  connect(toastPos_, &QComboBox::currentIndexChanged, this, &VoicePage::saveSettings);
  // While the slider is dragged, each value only updates the label; the value is saved once, at
  // release.
  connect(confidence_, &QSlider::valueChanged, this, [this] {
    updateConfidenceLabel();
    // A key, switch or wheel step has no release: it is saved at once.
    if (!confidence_->isSliderDown()) saveSettings();
  });
  connect(confidence_, &QSlider::sliderReleased, this, &VoicePage::saveSettings);
  // Selecting a command copies only its phrase into the form; its key and modifiers are not read
  // back.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < commands_.size()) phrase_->setText(commands_[row].voice);
  });
  connect(add, &QPushButton::clicked, this, &VoicePage::addOrChange);
  connect(phrase_, &QLineEdit::returnPressed, this, &VoicePage::addOrChange);
  connect(remove, &QPushButton::clicked, this, &VoicePage::removeCurrent);
  // Only a successful download asks the engine to reload and hides the button; a refused or failed
  // one leaves the page as it was.
  connect(download_, &QPushButton::clicked, this, [this] {
    const QString lang = CurrentGuiLanguage();
    if (!model_.download || !model_.download(lang, this)) return;
    OverlayReloadConfig();
    download_->hide();
    refreshStatus();
  });

  // Installed after the download button exists, because setSpeechModel shows or hides it at once.
  setSpeechModel({[](const QString& lang) { return SpeechModelMegabytes(lang); },
                  [](const QString& lang) { return IsSpeechModelInstalled(lang); },
                  [](const QString& lang, QWidget* over) { return OfferSpeechModel(lang, over); }});
  loadCommands();
  refreshStatus();
  statusTimer_ = new QTimer(this);
  statusTimer_->setInterval(kStatusIntervalMs);
  connect(statusTimer_, &QTimer::timeout, this, &VoicePage::refreshStatus);
  statusTimer_->start();
}

void VoicePage::setSpeechModel(SpeechModel model) {
  model_ = std::move(model);
  refreshModelButton();
}

void VoicePage::refreshModelButton() {
  const QString lang = CurrentGuiLanguage();
  // A missing sizeMb function or a size of 0 offers nothing, and all three functions must be
  // present; for example, 50 MB and not installed shows the button with "(50 MB)".
  const int size = model_.sizeMb ? model_.sizeMb(lang) : 0;
  const bool offer = size > 0 && model_.installed && !model_.installed(lang) && model_.download;
  if (offer) {
    download_->setText(tr("Pobierz model mowy dla języka interfejsu (%1 MB)").arg(size));
    download_->setAccessibleName(download_->text());
  }
  download_->setVisible(offer);
}

void VoicePage::refreshStatus() {
  status_->setText(tr("%1 · fraz: %2")
                       .arg(QString::fromUtf16(OverlayVoiceStatus()))
                       .arg(OverlayVoicePhraseCount()));
}

void VoicePage::loadSettings() {
  const QJsonObject s = ReadSettingsFile();
  saved_.enabled = JsonBool(s, QStringLiteral("voiceEnabled"), true);
  saved_.global = JsonBool(s, QStringLiteral("voiceGlobal"), true);
  saved_.toast = JsonBool(s, QStringLiteral("voiceToast"), true);
  saved_.diagnostics = JsonBool(s, QStringLiteral("voiceConfShow"), false);
  // Any value other than "bottom", or none at all, means the top position.
  saved_.bottom = s.value(QLatin1String("voiceToastPos")).toString() == QLatin1String("bottom");
  // 0 is both the default and the "off" value shown by updateConfidenceLabel; a stored 150 shows
  // as 100, and 37.8 shows as 37.
  saved_.confidence = JsonInt(s, QStringLiteral("voiceConfidence"), 0, 0, 100);
  showSaved();
}

void VoicePage::showSaved() {
  // loading_ makes saveSettings ignore the toggled, index and value signals these setters emit.
  loading_ = true;
  enabled_->setChecked(saved_.enabled);
  global_->setChecked(saved_.global);
  toast_->setChecked(saved_.toast);
  diagnostics_->setChecked(saved_.diagnostics);
  toastPos_->setCurrentIndex(saved_.bottom ? 1 : 0);
  confidence_->setValue(saved_.confidence);
  loading_ = false;
  // Called explicitly because valueChanged fires only when the value actually changes, which would
  // leave the label stale for an unchanged value.
  updateConfidenceLabel();
}

void VoicePage::saveSettings() {
  if (loading_) return;
  Saved now;
  now.enabled = enabled_->isChecked();
  now.global = global_->isChecked();
  now.toast = toast_->isChecked();
  now.diagnostics = diagnostics_->isChecked();
  now.bottom = toastPos_->currentIndex() == 1;
  now.confidence = confidence_->value();
  // All six keys are written on every change, not only the one whose control moved; the other keys
  // of config.json stay as they were read.
  const bool written = ChangeSettingsFile(this, [&now](QJsonObject& s) {
    s.insert(QLatin1String("voiceEnabled"), now.enabled);
    s.insert(QLatin1String("voiceGlobal"), now.global);
    s.insert(QLatin1String("voiceToast"), now.toast);
    s.insert(QLatin1String("voiceToastPos"),
             now.bottom ? QLatin1String("bottom") : QLatin1String("top"));
    s.insert(QLatin1String("voiceConfidence"), now.confidence);
    s.insert(QLatin1String("voiceConfShow"), now.diagnostics);
  });
  // On failure, showSaved restores the controls under loading_, so the revert does not start
  // another write.
  if (written)
    saved_ = now;
  else
    showSaved();
}

void VoicePage::updateConfidenceLabel() {
  const int v = confidence_->value();
  // 0 shows "wyłączona"; 35 shows "35%".
  confidenceValue_->setText(v <= 0 ? tr("wyłączona") : tr("%1%").arg(v));
}

void VoicePage::loadCommands() {
  commands_.clear();
  commandsUnreadable_ = false;
  const QString path = VoiceFilePath();
  const QFileInfo info(path);
  // A missing file gives an empty list. A file that exists, or a dangling link, but fails to load
  // sets commandsUnreadable_, so saveCommands refuses to overwrite it.
  if (info.exists() || info.isSymLink()) {
    WheelFileModel file;
    QString error;
    if (file.Load(path, &error)) {
      // Phrase fields from every wheel are collected in file order; list rows index commands_
      // directly, which removeCurrent and the row handler rely on.
      for (const WheelModel& wheel : file.wheels)
        for (const FieldModel& field : wheel.fields)
          if (!field.voice.isEmpty()) commands_ << field;
    } else {
      commandsUnreadable_ = true;
    }
  }
  // Blocked so that clearing and refilling does not fire currentRowChanged into the phrase field.
  const QSignalBlocker block(list_);
  list_->clear();
  for (const FieldModel& f : commands_) {
    // Only the first step is shown, so a command made with Ctrl checked lists its Hold of ctrl
    // rather than the key.
    const QString text = f.steps.isEmpty()
                             ? tr("„%1”").arg(f.voice)
                             : tr("„%1”  →  %2").arg(f.voice, StepDisplayText(f.steps.first()));
    auto* item = new QListWidgetItem(text, list_);
    item->setData(Qt::UserRole, f.voice);
  }
}

bool VoicePage::saveCommands(const QList<FieldModel>& commands) {
  const QString path = VoiceFilePath();
  // Checked before anything is built or written, so an unreadable voice.json is never replaced.
  if (commandsUnreadable_) {
    ShowMessage(this, QMessageBox::Warning, tr("Velmor"),
                tr("Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo usuń, "
                   "aby zmieniać komendy.")
                    .arg(QDir::toNativeSeparators(path)));
    return false;
  }
  // The file is rebuilt from commands alone, as one wheel with wheelsForm off; anything in
  // voice.json other than the phrase fields that loadCommands collected is not carried over.
  WheelFileModel file;
  file.path = path;
  file.wheelsForm = false;
  WheelModel wheel;
  wheel.fields = commands;
  file.wheels = {wheel};
  QString error;
  if (!file.Save(&error)) {
    ShowMessage(this, QMessageBox::Warning, tr("Velmor"),
                tr("Nie można zapisać pliku „%1” — komendy nie zostały zmienione.")
                    .arg(QDir::toNativeSeparators(path)));
    return false;
  }
  // Runs only after a successful save: the engine reloads, and commands_ and the list are rebuilt
  // from what was written rather than from the edited copy.
  OverlayReloadConfig();
  loadCommands();
  refreshStatus();
  return true;
}

void VoicePage::addOrChange() {
  const QString phrase = phrase_->text().trimmed();
  const QString key = key_->currentText().trimmed();
  if (phrase.isEmpty() || key.isEmpty()) return;
  FieldModel field;
  field.name = phrase;
  field.voice = phrase;
  field.delay = 30;
  QList<QString> modifiers;
  if (ctrl_->isChecked()) modifiers << QStringLiteral("ctrl");
  if (shift_->isChecked()) modifiers << QStringLiteral("shift");
  if (alt_->isChecked()) modifiers << QStringLiteral("alt");
  // Modifiers are held in Ctrl, Shift, Alt order, the key is clicked once, and the modifiers are
  // released in reverse; Ctrl+Shift+F gives Hold ctrl, Hold shift, Click F, Release shift, Release
  // ctrl.
  for (const QString& m : modifiers) field.steps << StepModel{StepKind::Hold, m, 0, QString()};
  field.steps << StepModel{StepKind::Click, key, 1, QString()};
  for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
    field.steps << StepModel{StepKind::Release, *it, 1, QString()};
  // Works on a copy, so commands_ changes only through the reload in saveCommands.
  QList<FieldModel> commands = commands_;
  bool replaced = false;
  for (FieldModel& f : commands) {
    // A phrase already present, compared without regard to case, is replaced in its row; a new
    // phrase goes to the end.
    if (f.voice.compare(phrase, Qt::CaseInsensitive) == 0) {
      f = field;
      replaced = true;
      break;
    }
  }
  if (!replaced) commands << field;
  saveCommands(commands);
}

void VoicePage::removeCurrent() {
  const int row = list_->currentRow();
  if (row < 0 || row >= commands_.size()) return;
  QList<FieldModel> commands = commands_;
  commands.removeAt(row);
  // After removal the same row is selected, or the new last row. Removing row 2 of 3 selects row
  // 1, and removing the only row gives -1, which clears the selection.
  if (saveCommands(commands)) list_->setCurrentRow(std::min(row, int(commands_.size()) - 1));
}

}  // namespace velmor::gui
