#pragma once

// The dialog that creates, changes or removes one mapping rule: a source
// with a gesture, in a scope (all devices of the source's kind or one
// device), replaced by another button or running a list of actions.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmor::gui {

class RuleEngine;
enum class RuleFileResult;
class StepListEditor;

// Asks before a global rule takes the left mouse button away from every
// program; true to go on. "Nie pokazuj więcej" stops the question.
bool ConfirmLeftButtonRule(QWidget* parent);

class RuleDialog : public QDialog {
  Q_OBJECT
 public:
  // A new rule has no device key and no source key; an existing one keeps
  // its scope. `engine` gives the device list and takes the reloads.
  RuleDialog(int sourceKind, const QString& source, const QString& deviceKey,
             const QString& sourceKey, int gesture, QWidget* parent = nullptr,
             RuleEngine* engine = nullptr);

  // Selects the device a learned press came from (a new rule only).
  void preselectDevice(const QString& deviceKey, const QString& name);

  QString effectiveDeviceKey() const;
  QString effectiveSourceKey() const;

  QLabel* titleLabel() const { return title_; }
  QRadioButton* allButton() const { return all_; }
  QRadioButton* deviceButton() const { return device_; }
  QListWidget* deviceList() const { return devices_; }
  QComboBox* gestureList() const { return gesture_; }
  StepListEditor* stepEditor() const { return steps_; }
  QLabel* statusLabel() const { return status_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void save();
  void remove();
  // The source converted for the scope: "pad:a" on one pad is "btn1".
  QString bareSource() const;
  bool selectable(int row) const;
  // Says why a rule file was not changed; true when it was.
  bool reportFile(RuleFileResult result);

  RuleEngine* engine_;
  int kind_;
  QString source_;
  QString givenDevice_;
  QString givenSource_;
  QString deviceText_;
  bool busy_ = false;
  QLabel* title_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* device_ = nullptr;
  QListWidget* devices_ = nullptr;
  QComboBox* gesture_ = nullptr;
  StepListEditor* steps_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace velmor::gui
