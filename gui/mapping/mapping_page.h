#pragma once

// The mapping page: the list-based editor of the mapping rules. It shows
// the saved schemes, the input devices the engine sees, and the rules of
// either every device ("global") or one selected device. The visible list
// is the truth: every change rewrites the whole rule list of its scope from
// the list's rows and asks the engine to reload.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "gui/mapping/rule_files.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace velmor::gui {

// What the mapping page asks of the engine beyond the rule files: the
// schemes, device learning, device hiding and the check of single rules.
// Tests give their own.
class MappingEngine : public RuleEngine {
 public:
  // The saved schemes, one name each.
  virtual QStringList mapProfiles() = 0;
  virtual QString currentMapProfile() = 0;
  virtual void loadMapProfile(const QString& name) = 0;
  virtual bool saveMapProfile(const QString& name) = 0;
  virtual void deleteMapProfile(const QString& name) = 0;
  virtual void devLearnStart() = 0;
  // "identifier\tname\tsource" of a learned press, empty while none came.
  virtual QString devLearned() = 0;
  virtual bool hidHideInstalled() = 0;
  virtual void installHidHide() = 0;
  virtual void hideDevice(const QString& identifier, bool hide) = 0;
  // Why the engine would drop the rule when it loads it; empty when it
  // keeps it. `deviceKey` "global" is a rule of map.json, anything else one
  // of devmap.json; `mode` "to" has the target as `value`, "seq" the steps
  // as JSON array text.
  virtual QString ruleProblem(const QString& deviceKey, const QString& sourceKey,
                              const QString& mode, const QString& value) = 0;
};

// The running engine, through its C interface.
MappingEngine& EngineMapping();

class MappingPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLearnIntervalMs = 200;
  // The empty polls after which learning gives up (about 12 seconds).
  static constexpr int kLearnGiveUp = 61;
  // The engine loads a scheme on its own time: the lists follow this late.
  static constexpr int kSchemeReloadMs = 150;

  explicit MappingPage(MappingEngine* engine = nullptr, QWidget* parent = nullptr);

  // What showing the page does: the global list, the schemes and the
  // devices (which reselects the device and reloads its list).
  void refreshAll();
  void refreshDevices();
  void refreshSchemes();
  void loadGlobalList();
  void loadDeviceList();
  void selectDevice(const QString& identifier, const QString& name, const QString& kind);

  // One poll of device learning; the learn timer calls it.
  void pollLearn();
  // Reloads the list of the current scope and the schemes after a scheme
  // was loaded; the scheme timer calls it.
  void reloadAfterScheme();

  QString selectedDevice() const { return deviceId_; }
  QString selectedDeviceKey() const { return deviceKey_; }

  QComboBox* schemeCombo() const { return scheme_; }
  QPushButton* schemeLoadButton() const { return schemeLoad_; }
  QPushButton* schemeSaveButton() const { return schemeSave_; }
  QPushButton* schemeDeleteButton() const { return schemeDelete_; }
  QLabel* schemeStatus() const { return schemeStatus_; }
  QListWidget* deviceList() const { return devices_; }
  QPushButton* detectButton() const { return detect_; }
  QFrame* globalCard() const { return globalCard_; }
  QListWidget* globalList() const { return globalRules_; }
  QComboBox* globalSource() const { return globalSource_; }
  QComboBox* globalGesture() const { return globalGesture_; }
  QComboBox* globalTarget() const { return globalTarget_; }
  QPushButton* globalAddButton() const { return globalAdd_; }
  QPushButton* globalSequenceButton() const { return globalSequence_; }
  QPushButton* globalRemoveButton() const { return globalRemove_; }
  QFrame* deviceCard() const { return deviceCard_; }
  QLabel* deviceLabel() const { return deviceLabel_; }
  QPushButton* learnButton() const { return learn_; }
  QListWidget* deviceRuleList() const { return deviceRules_; }
  QComboBox* deviceSource() const { return deviceSource_; }
  QComboBox* deviceGesture() const { return deviceGesture_; }
  QComboBox* deviceTarget() const { return deviceTarget_; }
  QPushButton* deviceAddButton() const { return deviceAdd_; }
  QPushButton* deviceSequenceButton() const { return deviceSequence_; }
  QPushButton* deviceRemoveButton() const { return deviceRemove_; }
  QCheckBox* hideCheck() const { return hide_; }
  QTimer* learnTimer() const { return learnTimer_; }
  QTimer* schemeTimer() const { return schemeTimer_; }
  // Where the controller cards go, below the rule editing.
  QVBoxLayout* controllerSlot() const { return controllerSlot_; }

  // The data of a rule row: source key, mode ("to" or "seq") and value.
  struct Row {
    QString sourceKey;
    QString mode;
    QString value;
  };
  static Row RowOf(const QListWidgetItem* item);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Editors {
    bool global = true;
    QListWidget* list = nullptr;
    QComboBox* source = nullptr;
    QComboBox* gesture = nullptr;
    QComboBox* target = nullptr;
  };
  Editors editors(bool global) const;
  QString listKey(bool global) const;
  void fillList(QListWidget* list, const QJsonArray& rules, bool global);
  void putRow(bool global, const Row& row);
  void fillEditors(bool global);
  void addOrChange(bool global);
  void editSequence(bool global);
  void removeRow(bool global);
  void saveList(bool global);
  void refillDeviceSources(const QString& kind);
  void onHideToggled(bool checked);
  void startLearn();
  void stopLearn();
  void loadScheme();
  void saveSchemeAs();
  void deleteScheme();
  void scheduleSchemeReload();

  MappingEngine* engine_;
  QString deviceText_;
  QString deviceId_;
  QString deviceName_;
  QString deviceKey_ = QStringLiteral("global");
  bool fillingDevices_ = false;
  int emptyPolls_ = 0;

  QComboBox* scheme_ = nullptr;
  QPushButton* schemeLoad_ = nullptr;
  QPushButton* schemeSave_ = nullptr;
  QPushButton* schemeDelete_ = nullptr;
  QLabel* schemeStatus_ = nullptr;
  QListWidget* devices_ = nullptr;
  QPushButton* detect_ = nullptr;
  QFrame* globalCard_ = nullptr;
  QListWidget* globalRules_ = nullptr;
  QComboBox* globalSource_ = nullptr;
  QComboBox* globalGesture_ = nullptr;
  QComboBox* globalTarget_ = nullptr;
  QPushButton* globalAdd_ = nullptr;
  QPushButton* globalSequence_ = nullptr;
  QPushButton* globalRemove_ = nullptr;
  QFrame* deviceCard_ = nullptr;
  QLabel* deviceLabel_ = nullptr;
  QPushButton* learn_ = nullptr;
  QListWidget* deviceRules_ = nullptr;
  QComboBox* deviceSource_ = nullptr;
  QComboBox* deviceGesture_ = nullptr;
  QComboBox* deviceTarget_ = nullptr;
  QPushButton* deviceAdd_ = nullptr;
  QPushButton* deviceSequence_ = nullptr;
  QPushButton* deviceRemove_ = nullptr;
  QCheckBox* hide_ = nullptr;
  QTimer* learnTimer_ = nullptr;
  QTimer* schemeTimer_ = nullptr;
  QVBoxLayout* controllerSlot_ = nullptr;
};

// The source a source combo names: its item's data when the text is the
// item's own, otherwise the typed text, trimmed.
QString ChosenSource(const QComboBox* combo);

}  // namespace velmor::gui
