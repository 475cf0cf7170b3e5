#pragma once

// The "Komendy głosowe" page: the recogniser's settings in config.json, the
// engine's voice status, the speech model's download for the interface
// language, and the global voice commands of voice.json (a phrase that
// presses a key, with Ctrl, Shift and Alt if wanted).

#include <QList>
#include <QWidget>
#include <functional>

#include "gui/wheels/wheel_file_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTimer;

namespace velmor::gui {

class VoicePage : public QWidget {
  Q_OBJECT

 public:
  explicit VoicePage(QWidget* parent = nullptr);

  // The speech model of a language: its download size in MB (0: none is
  // offered for it), whether it is installed, and its download (true when
  // installed). Without it no download is offered.
  struct SpeechModel {
    std::function<int(const QString& lang)> sizeMb;
    std::function<bool(const QString& lang)> installed;
    std::function<bool(const QString& lang, QWidget* parent)> download;
  };
  void setSpeechModel(SpeechModel model);

  // The voice commands as listed (the fields of voice.json with a phrase).
  const QList<FieldModel>& commands() const { return commands_; }
  void refreshStatus();

 private:
  void loadSettings();
  void saveSettings();
  void showSaved();
  void updateConfidenceLabel();
  void refreshModelButton();
  void loadCommands();
  bool saveCommands(const QList<FieldModel>& commands);
  void addOrChange();
  void removeCurrent();

  QLabel* status_ = nullptr;
  QCheckBox* enabled_ = nullptr;
  QCheckBox* global_ = nullptr;
  QCheckBox* toast_ = nullptr;
  QComboBox* toastPos_ = nullptr;
  QSlider* confidence_ = nullptr;
  QLabel* confidenceValue_ = nullptr;
  QCheckBox* diagnostics_ = nullptr;
  QPushButton* download_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* phrase_ = nullptr;
  QCheckBox* ctrl_ = nullptr;
  QCheckBox* shift_ = nullptr;
  QCheckBox* alt_ = nullptr;
  QComboBox* key_ = nullptr;
  QTimer* statusTimer_ = nullptr;
  SpeechModel model_;
  bool loading_ = false;
  // What config.json holds (or the defaults shown for it): the controls go
  // back to these when a change cannot be written.
  struct Saved {
    bool enabled = true, global = true, toast = true, diagnostics = false;
    bool bottom = false;
    int confidence = 0;
  } saved_;
  QList<FieldModel> commands_;
  // voice.json exists but could not be read: the page never writes over it.
  bool commandsUnreadable_ = false;
};

}  // namespace velmor::gui
