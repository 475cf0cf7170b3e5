#pragma once

#include <QDialog>

#include "gui/wheels/wheel_file_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velmor::gui {

class StepListEditor;

// Edits one field of a wheel: name, voice phrase, icon, colour, delay and
// steps. Icon and colour change a working copy at once; the other members
// are read from the controls when the dialog is accepted.
class FieldDialog : public QDialog {
  Q_OBJECT
 public:
  FieldDialog(const FieldModel& field, bool editing, QWidget* parent = nullptr);

  // The edited field, after acceptance.
  FieldModel field() const { return result_; }

  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* voiceEdit() const { return voice_; }
  QLabel* voiceWarning() const { return warning_; }
  QLabel* iconPicture() const { return picture_; }
  QPushButton* iconButton() const { return icon_; }
  QPushButton* colourButton() const { return colour_; }
  QSpinBox* delaySpin() const { return delay_; }
  StepListEditor* stepEditor() const { return steps_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void chooseIcon();
  void chooseColour();
  void refreshButtons();
  void trySave();

  FieldModel copy_;
  FieldModel result_;
  QLineEdit* name_ = nullptr;
  QLineEdit* voice_ = nullptr;
  QLabel* warning_ = nullptr;
  QLabel* picture_ = nullptr;
  QPushButton* icon_ = nullptr;
  QPushButton* colour_ = nullptr;
  QSpinBox* delay_ = nullptr;
  StepListEditor* steps_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace velmor::gui
