#pragma once

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QComboBox;
class QJsonValue;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace velmor::gui {

class SettingsEngine;

// The theme chooser card "Motyw interfejsu": one radio button per palette,
// with a swatch of its colours.
class ThemeChooser : public QWidget {
  Q_OBJECT
 public:
  explicit ThemeChooser(QWidget* parent = nullptr);
  QButtonGroup* buttons() const { return group_; }

 signals:
  // After a theme was applied and stored: painted previews repaint.
  void themeChanged(const QString& key);

 private:
  QButtonGroup* group_ = nullptr;
};

// The language chooser card "Język / Language". A language is taken only
// when the user picks it in the open list or presses Enter on the closed
// box: the arrow keys on the closed box only move through the entries (and
// leaving it shows the language in use again), and the mouse wheel scrolls
// the page. A language taken is stored at once and takes effect after a
// restart, which it offers.
class LanguageChooser : public QWidget {
  Q_OBJECT
 public:
  explicit LanguageChooser(QWidget* parent = nullptr);
  QComboBox* combo() const { return combo_; }
  // The restart question; tests answer it themselves.
  void setRestartQuestion(std::function<bool()> ask) { ask_ = std::move(ask); }
  // The speech model's offer for a language taken, after config.json holds
  // it and before the engine reloads; tests answer it themselves.
  void setModelOffer(std::function<void(const QString&)> offer) { offer_ = std::move(offer); }

 signals:
  void restartRequested();

 private:
  void choose(int index);

  QComboBox* combo_ = nullptr;
  int inUse_ = 0;  // the entry of the language taken last
  std::function<bool()> ask_;
  std::function<void(const QString&)> offer_;
};

// The Settings tab: config.json's keys for the wheel's toggle key and
// launcher, the held-keys bar, read-aloud, sound and the phone window, each
// written at once with the engine told to reload; the theme and language
// choosers, the update check, the controller cards of the (hidden) mapping
// page and the device-hiding card. The controls show config.json as it was
// when the page was built.
class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsPage(SettingsEngine& engine, QWidget* parent = nullptr);
  ThemeChooser* themeChooser() const { return theme_; }
  LanguageChooser* languageChooser() const { return language_; }
  // The controller cards, built with the mapping page (its tab is hidden),
  // are shown here, after the update card and before device hiding.
  void takeCards(const QList<QWidget*>& cards);
  // The signed-in account's card, shown only with the account service:
  // "Wyloguj się" asks, then `signOut` runs and the program quits.
  void showAccount(const QString& email, std::function<void()> signOut);
  // What "Sprawdź aktualizacje…" does.
  void setUpdateCheck(std::function<void()> check) { updateCheck_ = std::move(check); }
  // The natural voice's button: its text and state for the language and
  // the chosen voice, and what a press does (true when a voice was
  // installed). Without it the button is hidden.
  struct NaturalVoice {
    std::function<QString(const QString& lang, const QString& gender, bool* enabled)> buttonText;
    std::function<bool(const QString& lang, const QString& gender, QWidget* parent)> download;
    // Whether the language has voices of both genders.
    std::function<bool(const QString& lang)> bothGenders;
  };
  void setNaturalVoice(NaturalVoice voice);
  // The HidHide status and device list, read again.
  void refreshHidHide();
  // The toggle-key capture, as "Zmień…" runs it.
  void captureToggleKey();

 private:
  QWidget* buildToggleCard();
  QWidget* buildHeldKeysCard();
  QWidget* buildReadAloudCard();
  QWidget* buildSoundCard();
  QWidget* buildPhoneCard();
  QWidget* buildUpdatesCard();
  QWidget* buildHidHideCard();
  void fillHidHideList();
  void refreshHidHideStatus();
  void hidHideItemChanged(QListWidgetItem* item);
  void refreshNaturalVoice();
  // Writes one key; false (the user told) when config.json refused it.
  bool write(const QString& key, const QJsonValue& value);

  SettingsEngine& engine_;
  // config.json as read once when the page is built: what its controls
  // show first.
  QJsonObject stored_;
  ThemeChooser* theme_ = nullptr;
  LanguageChooser* language_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* hidHideCard_ = nullptr;
  QWidget* updatesCard_ = nullptr;
  QWidget* accountCard_ = nullptr;
  QLabel* toggleLabel_ = nullptr;
  QComboBox* voiceList_ = nullptr;
  QWidget* voiceRow_ = nullptr;
  QPushButton* naturalButton_ = nullptr;
  QLabel* hidStatus_ = nullptr;
  QPushButton* hidInstall_ = nullptr;
  QListWidget* hidList_ = nullptr;
  NaturalVoice natural_;
  std::function<void()> updateCheck_;
};

}  // namespace velmor::gui
