#include "gui/shell/settings_page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include "engine/host/overlay_api.h"
#include "gui/shell/languages.h"
#include "gui/shell/message_box.h"
#include "gui/shell/quit.h"
#include "gui/shell/restart.h"
#include "gui/shell/style_hooks.h"
#include "gui/shell/themes.h"
#include "gui/voice/downloads.h"
#include "gui/voice/settings_file.h"

namespace velmor::gui {

namespace {

// A combo box that tells a choice from a step. QComboBox reports both as
// `activated`: a pick in the open list, and each arrow key, letter or
// wheel notch on the closed box.
class ChoiceComboBox : public QComboBox {
 public:
  ChoiceComboBox(QWidget* parent, std::function<void(int)> chosen, std::function<void()> left)
      : QComboBox(parent), chosen_(std::move(chosen)), left_(std::move(left)) {
    connect(this, &QComboBox::activated, this, [this](int index) {
      if (!stepping_) chosen_(index);
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~(Qt::KeypadModifier))) {
      chosen_(currentIndex());
      event->accept();
      return;
    }
    stepping_ = true;
    QComboBox::keyPressEvent(event);
    stepping_ = false;
  }
  // The wheel scrolls the page the box sits on.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
  void focusOutEvent(QFocusEvent* event) override {
    if (event->reason() != Qt::PopupFocusReason) left_();
    QComboBox::focusOutEvent(event);
  }

 private:
  std::function<void(int)> chosen_;
  std::function<void()> left_;
  bool stepping_ = false;
};

}  // namespace

ThemeChooser::ThemeChooser(QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* body = nullptr;
  outer->addWidget(MakeCard(this, &body, tr("Motyw interfejsu")));
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  const auto& palettes = Palettes();
  for (int i = 0; i < palettes.size(); ++i) {
    const Palette& p = palettes[i];
    auto* row = new QHBoxLayout;
    auto* radio = new QRadioButton(p.name, this);
    radio->setAccessibleName(p.name);
    radio->setChecked(p.key == CurrentThemeKey());
    group_->addButton(radio, i);
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(46, 20);
    swatch->setStyleSheet(QStringLiteral("background:%1; border:1px solid %2; border-radius:4px;")
                              .arg(p.accent.name(), p.surface.name()));
    swatch->setAccessibleName(p.name);
    row->addWidget(radio);
    row->addStretch(1);
    row->addWidget(swatch);
    body->addLayout(row);
  }
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (!checked || id < 0 || id >= Palettes().size()) return;
    const QString key = Palettes()[id].key;
    ApplyTheme(key);
    QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"))
        .setValue(QStringLiteral("theme"), key);
    emit themeChanged(key);
  });
}

LanguageChooser::LanguageChooser(QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* body = nullptr;
  const QString title = tr("Język / Language");
  outer->addWidget(MakeCard(this, &body, title));
  combo_ = new ChoiceComboBox(
      this, [this](int index) { choose(index); }, [this] { combo_->setCurrentIndex(inUse_); });
  combo_->setAccessibleName(title);
  combo_->view()->setAccessibleName(title);
  const QString current = CurrentGuiLanguage();
  int selected = 0;
  const auto& languages = Languages();
  for (int i = 0; i < languages.size(); ++i) {
    combo_->addItem(languages[i].name, languages[i].code);
    if (languages[i].code == current) selected = i;
  }
  combo_->setCurrentIndex(selected);
  inUse_ = selected;
  body->addWidget(combo_);
  offer_ = [this](const QString& code) { OfferSpeechModel(code, this); };
  // Picking the current entry again still stores it and offers the restart.
  ask_ = [this] {
    return ShowMessage(
               this, QMessageBox::Question, tr("Velmor"),
               tr("Zmiana języka wymaga ponownego uruchomienia. Uruchomić program ponownie teraz?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
}

void LanguageChooser::choose(int index) {
  const QString code = combo_->itemData(index).toString();
  if (code.isEmpty()) return;
  // A settings file that cannot be read as an object, or written, is left
  // as it is and the user is told; the language in use stays, preference
  // and box alike.
  if (!ChangeSettingsFile(
          this, [&code](QJsonObject& s) { s.insert(QStringLiteral("language"), code); },
          EngineReload::Keep)) {
    combo_->setCurrentIndex(inUse_);
    return;
  }
  inUse_ = index;
  QSettings(QStringLiteral("Velmor"), QStringLiteral("UI")).setValue(QStringLiteral("lang"), code);
  // The speech model for the language may be downloaded first; then the
  // engine's messages and voice commands switch language at once.
  if (offer_) offer_(code);
  OverlayReloadConfig();
  if (ask_ && ask_()) emit restartRequested();
}

SettingsPage::SettingsPage(SettingsEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine), stored_(ReadSettingsFile()) {
  auto* layout = new QVBoxLayout(this);
  layout_ = layout;
  layout->setContentsMargins(18, 18, 18, 18);
  layout->setSpacing(10);
  auto* heading = RoleLabel(tr("Ustawienia"), "pageTitle", this);
  setAccessibleName(heading->text());
  layout->addWidget(heading);
  // Built in the order they are shown: the Tab order follows it.
  theme_ = new ThemeChooser(this);
  layout->addWidget(theme_);
  layout->addWidget(buildToggleCard());
  layout->addWidget(buildHeldKeysCard());
  layout->addWidget(buildReadAloudCard());
  layout->addWidget(buildSoundCard());
  layout->addWidget(buildPhoneCard());
  language_ = new LanguageChooser(this);
  layout->addWidget(language_);
  updatesCard_ = buildUpdatesCard();
  layout->addWidget(updatesCard_);
  hidHideCard_ = buildHidHideCard();
  layout->addWidget(hidHideCard_);
  layout->addStretch(1);
  connect(language_, &LanguageChooser::restartRequested, this, [] {
    if (StartRestartedProgram()) QuitProgram();
  });
}

void SettingsPage::takeCards(const QList<QWidget*>& cards) {
  // Before the device-hiding card, in the order given.
  for (QWidget* card : cards) layout_->insertWidget(layout_->indexOf(hidHideCard_), card);
}

}  // namespace velmor::gui
