#pragma once

// The Start page: the game profiles with their lock and the engine's status
// on the left; on the right the mapping map with the scheme row, the learn
// button and the mapping switch, and the profile's wheels on a live preview.
// Everything chosen here is applied to the engine at once and written into
// the current game profile.

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QWidget>

#include <memory>
#include <optional>

#include "gui/mapping/rule_files.h"
#include "gui/start/game_profiles.h"
#include "gui/start/profile_switcher.h"
#include "gui/wheels/wheel_file_model.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QEvent;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace velmor::gui {

class AccessSession;
class MappingMapWidget;
class RuleDialog;
class WheelEditorPage;
class WheelPreview;

// What the Start page asks of the engine.
class StartEngine : public RuleEngine {
 public:
  virtual QStringList mapProfiles() = 0;
  virtual QString currentMapProfile() = 0;
  virtual void loadMapProfile(const QString& name) = 0;
  virtual bool saveMapProfile(const QString& name) = 0;
  virtual void deleteMapProfile(const QString& name) = 0;
  virtual bool activateWheelFile(const QString& path) = 0;
  virtual bool mappingEnabled() = 0;
  virtual void setMappingEnabled(bool enabled) = 0;
  virtual void devLearnStart() = 0;
  virtual QString devLearned() = 0;
  virtual QString gazeStatus() = 0;
  virtual QString voiceStatus() = 0;
  virtual int voicePhraseCount() = 0;
  virtual qint64 wheelCount() = 0;
  virtual int mappingCount() = 0;
  virtual QString wheelsSnapshotJson() = 0;
};

// The running engine, through its C interface.
StartEngine& EngineStartCalls();

class StartPage : public QWidget {
  Q_OBJECT
 public:
  // `session` authorises the online generator ("Generuj (AI)…"); without
  // one only the offline generator works.
  StartPage(StartEngine& engine, WheelEditorPage* editor, AccessSession* session = nullptr,
            QWidget* parent = nullptr);
  ~StartPage() override;

  // --- the main window's construction steps -------------------------------
  // The lock as stored ("startLocked"), applied to every lockable control.
  void applyStoredLock();
  // The first start: the profile "default" made when missing, then loaded.
  void loadFirstProfile();
  // The status cards every 1500 ms, the preview slideshow every 4000 ms
  // and the profile switch every 3000 ms. `firstSnapshot` holds the
  // programs that were running already; without one, the first scan that
  // succeeds takes its place.
  void startTimers(const std::optional<QSet<QString>>& firstSnapshot);

  // --- the game profiles --------------------------------------------------
  void loadProfile(const QString& name);
  void newProfile();
  void saveProfile();
  void deleteProfile();
  void setLocked(bool locked);
  bool isLocked() const { return locked_; }
  // One check of the automatic switch with a new process snapshot; the
  // first one, with no snapshot before it, only sets what was running.
  void checkProcesses(const QSet<QString>& snapshot);
  void refreshStatus();
  void slideshowStep();

  // --- the schemes and the map --------------------------------------------
  void chooseScheme(const QString& name);
  void newScheme();
  void saveSchemeAs();
  void deleteScheme();
  void toggleMapping();
  void learnButton();
  // One poll of the learn button's wait for a press (every 200 ms).
  void pollLearned();
  void openNewRule(int kind, const QString& source);
  void openExistingRule(const QString& deviceKey, const QString& sourceKey);
  void openEnlargedMap();

  // --- the profile's wheels -----------------------------------------------
  // Loads a wheel file as the Start page's (an empty path: none).
  void loadWheelFile(const QString& path);
  void chooseWheelFile(const QString& path);
  void newWheelFile();
  void saveWheelFileAs();
  void openWheelFile();
  void generateWheels();
  void addWheel();
  void removeSelected();
  void moveSelected(int delta);
  void editField(int field);
  void addField();
  void renameWheel();

  // --- state and widgets, for the main window and the tests ---------------
  const QString& currentProfile() const { return current_; }
  const WheelFileModel& wheelModel() const { return model_; }
  QString wheelFile() const { return model_.path; }
  int selectedWheel() const { return wheel_; }
  int selectedField() const { return field_; }
  GameProfiles& profiles() { return profiles_; }
  QToolButton* lockButton() const { return lock_; }
  QLabel* loadedLabel() const { return loaded_; }
  QListWidget* profileList() const { return profileList_; }
  QLabel* schemeStatus() const { return schemeStatus_; }
  QLabel* wheelStatus() const { return wheelStatus_; }
  QLabel* voiceStatus() const { return voiceStatus_; }
  QLabel* gazeStatus() const { return gazeStatus_; }
  QComboBox* schemeList() const { return schemes_; }
  QComboBox* wheelFileList() const { return wheelFiles_; }
  QPushButton* mappingButton() const { return mapping_; }
  QPushButton* learnButtonWidget() const { return learn_; }
  MappingMapWidget* map() const { return map_; }
  WheelPreview* preview() const { return preview_; }
  QTreeWidget* wheelTree() const { return tree_; }
  QLineEdit* wheelNameEdit() const { return wheelName_; }
  const QList<QWidget*>& lockables() const { return lockables_; }
  // A button by its object name ("profileNew", "schemeDelete", ...).
  QPushButton* button(const char* objectName) const;

 protected:
  // Redraws the padlock in the lock button's colours when its theme changes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLeft(QVBoxLayout* column);
  void buildRight(QVBoxLayout* column);
  QPushButton* addButton(const QString& text, const char* objectName, const QString& tip,
                         bool lockable, QBoxLayout* row);
  // The lockable controls, the padlock and its tooltip as the lock is.
  void showLockState();
  void drawPadlock();
  // Says so and returns true while the lock is on.
  bool refusedByLock();
  void refreshProfileList();
  void refreshLists();
  void refreshMappingButton();
  void refreshMapSoon(int ms);
  // Writes `profile` as `name`; a file that could not be read is replaced
  // only when the user says so.
  bool writeProfile(const QString& name, const GameProfile& profile);
  void writeIntoProfile(const char* member, const QString& value);
  void saveActiveMapping();
  void resetMappingToEmpty();
  void afterRuleDialog();
  void runRuleDialog(RuleDialog& dialog);
  void stopLearning();
  // Every file the wheel file list offers, in its order.
  QStringList candidateWheelFiles() const;
  void useWheelFile(const WheelFileModel& loaded);
  void applyWheels();
  void rebuildTree();
  void selectInTree(int wheel, int field);
  void onTreeSelection();
  void showSelectedWheel();
  void scanProcesses();
  void info(const QString& title, const QString& text);
  void warn(const QString& title, const QString& text);
  bool ask(const QString& title, const QString& text);
  QString askText(const QString& title, const QString& label, const QString& proposal);

  StartEngine& engine_;
  WheelEditorPage* editor_;
  AccessSession* session_;
  GameProfiles profiles_;
  QString current_;
  bool locked_ = false;
  QList<QWidget*> lockables_;
  int slideshow_ = -1;
  std::unique_ptr<ProfileSwitcher> switcher_;
  bool scanning_ = false;
  QThreadPool pool_;
  QPointer<MappingMapWidget> enlarged_;

  WheelFileModel model_;
  int wheel_ = -1;
  int field_ = -1;
  bool guard_ = false;
  QStringList candidates_;

  QTimer* learnTimer_ = nullptr;
  int emptyPolls_ = 0;

  QToolButton* lock_ = nullptr;
  QLabel* loaded_ = nullptr;
  QListWidget* profileList_ = nullptr;
  QLabel* schemeStatus_ = nullptr;
  QLabel* wheelStatus_ = nullptr;
  QLabel* voiceStatus_ = nullptr;
  QLabel* gazeStatus_ = nullptr;
  QComboBox* schemes_ = nullptr;
  QComboBox* wheelFiles_ = nullptr;
  QPushButton* mapping_ = nullptr;
  QPushButton* learn_ = nullptr;
  MappingMapWidget* map_ = nullptr;
  WheelPreview* preview_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* wheelName_ = nullptr;
};

}  // namespace velmor::gui
