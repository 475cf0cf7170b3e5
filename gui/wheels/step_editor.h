#pragma once

// Editing a field's step list: the controls that build one step (the kind
// list and its parameter pages), and the whole list editor the field
// dialog, the rule dialog and the voice page use. The wheel editor page
// embeds the controls in their compact page form.

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "gui/wheels/wheel_file_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace velmor::gui {

// The 80 key names every key list of the wheel editing GUI offers.
const QStringList& WheelKeyNames();
// The targets a remap step offers: the mapping screens' target names.
const QStringList& RemapTargetNames();

// Whether a step built from the controls may be added: a text argument for
// the kinds that take one, a key for the key kinds.
bool IsValidStep(const StepModel& step);

// The kind list and the parameter pages. The widget form has all thirteen
// kinds and a page per parameter set; the page form (the wheel editor page)
// has twelve kinds, five pages, and waits with the key page's spin box.
class StepControls : public QWidget {
  Q_OBJECT
 public:
  enum class Form { Widget, Page };
  explicit StepControls(Form form, QWidget* parent = nullptr);

  StepModel build() const;
  void load(const StepModel& step);
  // Widget form: enables or disables the remap row.
  void setAllowRemap(bool allow);
  // Page form: the names the wheel list is refilled with when shown.
  void setWheelNames(std::function<QStringList()> names) { wheelNames_ = std::move(names); }

  QComboBox* kindList() const { return kind_; }
  QStackedWidget* pages() const { return stack_; }
  QComboBox* keyList() const { return key_; }
  QSpinBox* countSpin() const { return count_; }
  QLabel* keyLabel() const { return keyLabel_; }
  QLabel* countLabel() const { return countLabel_; }
  QLabel* textLabel() const { return textLabel_; }
  QLineEdit* textEdit() const { return text_; }
  QComboBox* wheelList() const { return wheel_; }
  QComboBox* sourceList() const { return source_; }
  QComboBox* targetList() const { return target_; }
  QComboBox* schemeList() const { return scheme_; }
  QSpinBox* waitSpin() const { return wait_; }
  QComboBox* remapList() const { return remap_; }

 private:
  void onKindChanged(int row);
  void refillSchemes();
  void refillWheels();
  // Page form: a remap step read from a file has a row only while it is
  // being shown, so that "Zamień" keeps it a remap step.
  void setRemapRow(bool present);
  StepKind kindOf(int row) const;

  Form form_;
  bool guard_ = false;
  std::function<QStringList()> wheelNames_;
  QComboBox* kind_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QLabel* keyLabel_ = nullptr;
  QComboBox* key_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QSpinBox* count_ = nullptr;
  QLabel* textLabel_ = nullptr;
  QLineEdit* text_ = nullptr;
  QComboBox* wheel_ = nullptr;
  QComboBox* source_ = nullptr;
  QComboBox* target_ = nullptr;
  QComboBox* scheme_ = nullptr;
  QSpinBox* wait_ = nullptr;
  QComboBox* remap_ = nullptr;
};

// The step list with its controls and buttons.
class StepListEditor : public QWidget {
  Q_OBJECT
 public:
  explicit StepListEditor(QWidget* parent = nullptr);

  void setSteps(const QList<StepModel>& steps);
  QList<StepModel> steps() const { return steps_; }
  void setAllowRemap(bool allow) { controls_->setAllowRemap(allow); }

  StepControls* controls() const { return controls_; }
  QListWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* replaceButton() const { return replace_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* upButton() const { return up_; }
  QPushButton* downButton() const { return down_; }

 private:
  void refill(int select);
  void onSelection();
  void addStep();
  void replaceStep();
  void removeStep();
  void moveStep(int delta);

  QList<StepModel> steps_;
  bool guard_ = false;
  StepControls* controls_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* replace_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
};

}  // namespace velmor::gui
