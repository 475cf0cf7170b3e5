#pragma once

// The wheel editor: one wheel file's wheels, their fields and every field's
// steps, with a preview of the selected wheel. It opens, creates and saves
// wheel files and hands them to the engine.

#include <QWidget>

#include "gui/wheels/wheel_file_model.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor::gui {

class AccessSession;
class StepControls;
class WheelPreview;

class WheelEditorPage : public QWidget {
  Q_OBJECT
 public:
  // `session` authorises the online generator; without one only the
  // offline generator works.
  explicit WheelEditorPage(AccessSession* session = nullptr, QWidget* parent = nullptr);

  // Loads a wheel file; on failure warns and keeps what the page had.
  bool Load(const QString& path);
  // Puts the keyboard focus on the page's first control ("Nowy"), for a
  // page the user asked for by name (velmor --edit).
  void FocusFirstControl();

  const WheelFileModel& model() const { return model_; }
  bool isLoaded() const { return loaded_; }
  bool isModified() const { return modified_; }
  int selectedWheel() const { return wheel_; }
  int selectedField() const { return field_; }

  // The widgets, for the tests and the main window.
  QLabel* titleLabel() const { return title_; }
  QTreeWidget* tree() const { return tree_; }
  QWidget* fieldForm() const { return form_; }
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* voiceEdit() const { return voice_; }
  QLabel* voiceWarning() const { return warning_; }
  QLabel* iconPicture() const { return picture_; }
  QPushButton* iconButton() const { return iconButton_; }
  QPushButton* colourButton() const { return colourButton_; }
  QSpinBox* delaySpin() const { return delay_; }
  QListWidget* stepList() const { return steps_; }
  StepControls* stepControls() const { return controls_; }
  QLabel* wheelNameLabel() const { return wheelName_; }
  WheelPreview* preview() const { return preview_; }
  // By its text or, for the arrows, its tooltip: "Nowy", "+ koło",
  // "Przesuń w górę", ...
  QPushButton* button(const QString& text) const;

 signals:
  void fileChanged(const QString& path);

 public slots:
  void newFile();
  void openFile();
  void saveFile();
  void saveAs();
  void activateOnEngine();
  void onTreeSelection();
  void addWheel();
  void removeSelected();
  void addAction();
  void moveSelected(int delta);
  void updateVoiceWarning();
  void generateWithAi();
  void onStepSelection();
  void stepAdd();
  void stepReplace();
  void stepRemove();
  void stepMove(int delta);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void warn(const QString& text);
  bool ask(const QString& text);
  void markModified();
  void setUnmodified();
  void afterSave();
  void rebuildTree(int wheel, int field);
  void select(int wheel, int field);
  void refillForm();
  void refreshPreview();
  void onFormEdited();
  void chooseIcon();
  void chooseColour();
  void refillSteps(int select);
  FieldModel* currentField();
  QPushButton* addButton(const QString& text, QWidget* parent);

  AccessSession* session_;
  WheelFileModel model_;
  bool loaded_ = false;
  // The phrase check waits until the page is shown: its first run may load
  // the speech model's vocabulary, which must not hold up the start.
  bool voiceWarningPending_ = false;
  bool modified_ = false;
  int wheel_ = -1;
  int field_ = -1;
  bool guard_ = false;

  QList<QPushButton*> buttons_;
  QLabel* title_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QWidget* form_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* voice_ = nullptr;
  QLabel* warning_ = nullptr;
  QLabel* picture_ = nullptr;
  QPushButton* iconButton_ = nullptr;
  QPushButton* colourButton_ = nullptr;
  QSpinBox* delay_ = nullptr;
  QListWidget* steps_ = nullptr;
  StepControls* controls_ = nullptr;
  QLabel* wheelName_ = nullptr;
  WheelPreview* preview_ = nullptr;
};

}  // namespace velmor::gui
