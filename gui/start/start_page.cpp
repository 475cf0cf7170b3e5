/*
 * Builds the Start page: the game-profile card with its list, buttons and padlock, the status
 * cards, and the timers behind them. Profile files are read and written through GameProfiles, and
 * engine calls go through StartEngine, which EngineStart forwards to the overlay API. Loading a
 * profile switches the scheme and the wheel file, then refreshes the list and the status. A
 * periodic process scan runs on the page's thread pool and hands its snapshot back to the GUI
 * thread for ProfileSwitcher. The lock flag disables the lockable widgets and is kept in the UI
 * settings.
 */
#include "gui/start/start_page.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/host/overlay_api.h"
#include "gui/mapping/mapping_map.h"
#include "gui/mapping/rule_dialog.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/atomic_file.h"
#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/style_hooks.h"
#include "gui/start/default_profile.h"
#include "gui/start/process_snapshot.h"
#include "gui/wheels/wheel_editor_page.h"
#include "gui/wheels/wheel_preview.h"

namespace velmor::gui {

namespace {

// Borrows the string's UTF-16 buffer, so the pointer is valid only while `text` lives unchanged;
// each caller passes it straight into one call.
const OverlayChar* Wide(const QString& text) {
  return reinterpret_cast<const OverlayChar*>(text.utf16());
}

// A null pointer from the engine reads as an empty text; otherwise the text runs to its
// terminating zero.
QString Text(const OverlayChar* text) {
  return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

// Forwards each StartEngine call to the overlay API, converting texts both ways with Wide and
// Text, and a nonzero result to true.
class EngineStart final : public StartEngine {
 public:
  QString inputDevices() override { return Text(OverlayInputDevices()); }
  void reloadMapRules() override { OverlayReloadMapRules(); }
  void reloadDevRules() override { OverlayReloadDevRules(); }
  QStringList mapProfiles() override {
    // Scheme names come one per line; empty lines, a trailing newline's included, are dropped.
    return Text(OverlayMapProfiles()).split(u'\n', Qt::SkipEmptyParts);
  }
  QString currentMapProfile() override { return Text(OverlayCurrentMapProfile()); }
  void loadMapProfile(const QString& name) override { OverlayLoadMapProfile(Wide(name)); }
  bool saveMapProfile(const QString& name) override {
    return OverlaySaveMapProfile(Wide(name)) != 0;
  }
  void deleteMapProfile(const QString& name) override { OverlayDeleteMapProfile(Wide(name)); }
  bool activateWheelFile(const QString& path) override {
    // The engine gets the path with the platform's separators.
    return OverlayActivateWheelFile(Wide(QDir::toNativeSeparators(path))) != 0;
  }
  bool mappingEnabled() override { return OverlayMappingEnabled() != 0; }
  void setMappingEnabled(bool enabled) override { OverlaySetMappingEnabled(enabled ? 1 : 0); }
  void devLearnStart() override { OverlayDevLearnStart(); }
  QString devLearned() override { return Text(OverlayDevLearned()); }
  QString gazeStatus() override { return Text(OverlayGazeStatus()); }
  QString voiceStatus() override { return Text(OverlayVoiceStatus()); }
  int voicePhraseCount() override { return OverlayVoicePhraseCount(); }
  qint64 wheelCount() override { return OverlayWheelCount(); }
  int mappingCount() override { return OverlayMappingCount(); }
  QString wheelsSnapshotJson() override { return Text(OverlayWheelsSnapshotJson()); }
};

// The engine's schemes as the first start needs them, through the page's
// engine (the tests' engine included).
class PageSchemes final : public MapSchemeStore {
 public:
  explicit PageSchemes(StartEngine& engine) : engine_(engine) {}
  QStringList Names() override { return engine_.mapProfiles(); }
  bool Save(const QString& name) override { return engine_.saveMapProfile(name); }

 private:
  StartEngine& engine_;
};

// Each call builds a new QSettings with the same organisation and application, so every caller
// reads and writes one store.
QSettings UiSettings() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"));
}

// The padlock of the profile card, drawn rather than written: the emoji
// for it needs a colour emoji font, and where there is none (Wine, some
// Windows installs) Qt's font fallback for it crashes the program while the
// page is first laid out.
QIcon PadlockIcon(bool locked, const QColor& color) {
  // Drawn at twice the size with a device pixel ratio of 2: the icon is 20 × 20 logical units and
  // stays sharp on dense screens, and every coordinate below is logical.
  constexpr int kSide = 20;
  QPixmap pixmap(kSide * 2, kSide * 2);
  pixmap.setDevicePixelRatio(2.0);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap));
  // The shackle's arch; open, it is raised and its left post stands free
  // above the body.
  const qreal top = locked ? 3.0 : 1.0;
  QPainterPath shackle;
  // Locked, both posts reach down to the body's top at y 9. Open, top is 1 and the left post ends
  // at y 6, three units above the body, while the right post still reaches 9.
  shackle.moveTo(6.0, locked ? 9.0 : top + 5.0);
  shackle.lineTo(6.0, top + 4.0);
  // A half circle of diameter 8, from the left post's top over the top of the arch to the right
  // post at x 14; its centre height, top + 4, is where the left post stops.
  shackle.arcTo(QRectF(6.0, top, 8.0, 8.0), 180.0, -180.0);
  shackle.lineTo(14.0, 9.0);
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The body: 13 wide and 9 high from y 9, filled with the pen off so no outline widens it.
  p.drawRoundedRect(QRectF(3.5, 9.0, 13.0, 9.0), 2.0, 2.0);
  p.end();
  return QIcon(pixmap);
}

// A rules file with an empty "rules" array; resetMappingToEmpty writes it into both mapping files.
const char kEmptyRules[] = "{\n    \"rules\": [\n    ]\n}\n";

}  // namespace

// One engine for the whole program, built on first use.
StartEngine& EngineStartCalls() {
  static EngineStart engine;
  return engine;
}

// The widgets are built before the refreshes run, since refreshMappingButton, rebuildTree and
// showLockState read them; showLockState, for one, uses lock_ from buildLeft.
StartPage::StartPage(StartEngine& engine, WheelEditorPage* editor, AccessSession* session,
                     QWidget* parent)
    : QWidget(parent),
      engine_(engine),
      editor_(editor),
      session_(session),
      profiles_(GameProfiles::DefaultFolder()) {
  setAccessibleName(tr("Start"));
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(18, 18, 18, 18);
  columns->setSpacing(14);
  auto* left = new QVBoxLayout;
  left->setSpacing(10);
  auto* right = new QVBoxLayout;
  // Stretch 2 to 3: the left column gets two fifths of any extra width.
  columns->addLayout(left, 2);
  columns->addLayout(right, 3);
  buildLeft(left);
  buildRight(right);
  refreshMappingButton();
  rebuildTree();
  showLockState();
}

StartPage::~StartPage() {
  stopLearning();
  // A scan still running posts its result to this page: it ends first.
  pool_.waitForDone();
}

// The object name is what button() later finds the button by. A lockable button joins lockables_,
// which showLockState enables and disables together.
QPushButton* StartPage::addButton(const QString& text, const char* objectName, const QString& tip,
                                  bool lockable, QBoxLayout* row) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(QLatin1String(objectName));
  if (!tip.isEmpty()) b->setToolTip(tip);
  row->addWidget(b);
  if (lockable) lockables_.append(b);
  return b;
}

// Searches all descendants; nullptr when no button has that name.
QPushButton* StartPage::button(const char* objectName) const {
  return findChild<QPushButton*>(QLatin1String(objectName));
}

// Builds the profile card (title, padlock, loaded label, list, three buttons), then four status
// cards and the tutorial button. The status labels are kept in members that refreshStatus fills.
void StartPage::buildLeft(QVBoxLayout* column) {
  QVBoxLayout* body = nullptr;
  QFrame* card = MakeCard(this, &body);
  card->setAccessibleName(tr("Profil gry"));
  body->setContentsMargins(14, 10, 14, 10);
  body->setSpacing(6);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(RoleLabel(tr("Profil gry"), "cardTitle", card));
  titleRow->addStretch(1);
  lock_ = new QToolButton(card);
  lock_->setObjectName(QStringLiteral("profileLock"));
  lock_->setCheckable(true);
  lock_->setAutoRaise(true);
  // 34 × 30, or what the theme's padding and print size need to show the padlock whole.
  lock_->setMinimumSize(34, 30);
  lock_->setIconSize(QSize(20, 20));
  // The page watches the padlock's events so eventFilter can redraw it in the theme's colours.
  lock_->installEventFilter(this);
  titleRow->addWidget(lock_);
  body->addLayout(titleRow);
  // Filled by refreshProfileList with the loaded profile's name.
  loaded_ = RoleLabel(QString(), "value", card);
  loaded_->setWordWrap(true);
  body->addWidget(loaded_);
  profileList_ = new QListWidget(card);
  profileList_->setObjectName(QStringLiteral("profileList"));
  profileList_->setMinimumHeight(120);
  profileList_->setAccessibleName(tr("Profile gier"));
  body->addWidget(profileList_);
  auto* buttons = new QHBoxLayout;
  // The three buttons and the list are lockable; the padlock is not, so it can always unlock them.
  connect(addButton(tr("Nowy"), "profileNew", QString(), true, buttons), &QPushButton::clicked,
          this, &StartPage::newProfile);
  connect(addButton(tr("Zapisz"), "profileSave", QString(), true, buttons), &QPushButton::clicked,
          this, &StartPage::saveProfile);
  connect(addButton(tr("Usuń"), "profileDelete", QString(), true, buttons), &QPushButton::clicked,
          this, &StartPage::deleteProfile);
  body->addLayout(buttons);
  lockables_.append(profileList_);
  column->addWidget(card);

  // Each label is made with the page as parent; adding it to the card's layout moves it into the
  // card.
  auto statusCard = [&](const QString& title, const char* role) {
    QVBoxLayout* b = nullptr;
    column->addWidget(MakeCard(this, &b, title));
    QLabel* value = RoleLabel(QString(), role, this);
    value->setWordWrap(true);
    // Read by keyboard and screen-reader users like any other text.
    value->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    b->addWidget(value);
    return value;
  };
  schemeStatus_ = statusCard(tr("Schemat mapowania"), "value");
  wheelStatus_ = statusCard(tr("Konfiguracja kół"), "value");
  voiceStatus_ = statusCard(tr("Komendy głosowe"), "ok");
  gazeStatus_ = statusCard(tr("Sterowanie wzrokiem"), "ok");
  column->addStretch(1);
  auto* tutorial = new QPushButton(tr("Włącz samouczek"), this);
  tutorial->setObjectName(QStringLiteral("tutorial"));
  tutorial->setMinimumHeight(32);
  column->addWidget(tutorial);

  // Toggling the padlock calls setLocked, which stores the state and disables or enables the
  // controls.
  connect(lock_, &QToolButton::toggled, this, &StartPage::setLocked);
  // Every click loads, even one on the row already loaded, which reloads that profile.
  connect(profileList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { loadProfile(item->text()); });
  // Enter on a row: the keyboard's click.
  connect(profileList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { loadProfile(item->text()); });
  // The tutorial button only shows a notice.
  connect(tutorial, &QPushButton::clicked, this, [this] {
    info(tr("Samouczek"),
         tr("Samouczek jest w przebudowie po zmianach interfejsu i wróci w jednej z kolejnych "
            "aktualizacji.\n\nW skrócie: na Start wybierz lub utwórz profil gry, kliknij przycisk "
            "na obrazku (albo „Wskaż przycisk…”), aby go zmapować, a pola koła dodawaj przez "
            "„Dodaj +” na podglądzie."));
  });
}

// --- messages ---------------------------------------------------------------

void StartPage::info(const QString& title, const QString& text) {
  ShowMessage(this, QMessageBox::Information, title, text);
}

void StartPage::warn(const QString& title, const QString& text) {
  ShowMessage(this, QMessageBox::Warning, title, text);
}

// Anything but Yes counts as no.
bool StartPage::ask(const QString& title, const QString& text) {
  return ShowMessage(this, QMessageBox::Question, title, text,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The text is trimmed, and Cancel gives an empty text like an entry of only spaces, so callers
// treat empty as cancelled.
QString StartPage::askText(const QString& title, const QString& label, const QString& proposal) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(this, title, label, QLineEdit::Normal, proposal, &ok).trimmed();
  return ok ? text : QString();
}

// When the lock is on, tells the user why and returns true; callers then stop.
bool StartPage::refusedByLock() {
  if (!locked_) return false;
  info(tr("Profil zablokowany"),
       tr("Edycja jest zablokowana kłódką w sekcji „Profil gry”. Odblokuj ją, aby zmieniać "
          "mapowanie i koła."));
  return true;
}

// --- the lock ---------------------------------------------------------------

void StartPage::applyStoredLock() {
  // The key "startLocked" reads as unlocked when it was never set.
  const bool stored = UiSettings().value(QStringLiteral("startLocked"), false).toBool();
  // The toggle signal does not fire when the state stays: applied either way.
  const QSignalBlocker block(lock_);
  lock_->setChecked(stored);
  // setLocked also writes the value back and redraws, so the setting, the button and the controls
  // agree.
  setLocked(stored);
}

// Keeps locked_, the button's check state and the stored setting in step. The blocker keeps the
// check made here from calling setLocked a second time.
void StartPage::setLocked(bool locked) {
  locked_ = locked;
  if (lock_->isChecked() != locked) {
    const QSignalBlocker block(lock_);
    lock_->setChecked(locked);
  }
  UiSettings().setValue(QStringLiteral("startLocked"), locked);
  showLockState();
}

void StartPage::showLockState() {
  const bool locked = locked_;
  for (QWidget* w : lockables_) w->setEnabled(!locked);
  // Some lockable controls have conditions of their own.
  if (learnTimer_) learn_->setEnabled(false);
  // The tree needs an open wheel file. The name field also needs wheel_ to index model_.wheels:
  // with 3 wheels, only 0 to 2.
  const bool hasFile = !model_.path.isEmpty();
  tree_->setEnabled(!locked && hasFile);
  wheelName_->setEnabled(!locked && hasFile && wheel_ >= 0 && wheel_ < model_.wheels.size());
  drawPadlock();
  const QString tip =
      locked ? tr("Zablokowane: zmiana profilu i edycja mapowania oraz kół są wyłączone. Kliknij, "
                  "aby odblokować.")
             : tr("Odblokowane: kliknij, aby zablokować zmianę profilu i edycję mapowania oraz kół "
                  "(ochrona przed przypadkowym kliknięciem).");
  lock_->setToolTip(tip);
  // The padlock alone says nothing to a screen reader.
  lock_->setAccessibleName(locked ? tr("Profil zablokowany") : tr("Profil odblokowany"));
  lock_->setAccessibleDescription(tip);
}

// Uses the button's text colour, so the padlock follows the theme.
void StartPage::drawPadlock() {
  lock_->setIcon(PadlockIcon(locked_, lock_->palette().color(QPalette::ButtonText)));
}

bool StartPage::eventFilter(QObject* watched, QEvent* event) {
  // A theme's style sheet sets the button's colours when it is polished,
  // after the padlock was first drawn.
  if (watched == lock_ &&
      (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
    drawPadlock();
  // The event always goes on to the button; the filter only redraws.
  return QWidget::eventFilter(watched, event);
}

// --- game profiles ----------------------------------------------------------

bool StartPage::writeProfile(const QString& name, const GameProfile& profile) {
  // A refused write asks the user, and only a Yes retries with Confirmed. A failure, first or
  // after the retry, warns with the file's path. True only when the file was written, so a
  // declined question also gives false.
  ProfileWrite result = profiles_.Write(name, profile);
  if (result == ProfileWrite::RefusedUnreadable &&
      ask(tr("Profil gry"),
          tr("Pliku profilu „%1” nie można odczytać, więc wczytano go jako pusty. Zastąpić go "
             "bieżącymi ustawieniami? Jego dotychczasowa zawartość zostanie utracona.")
              .arg(name)))
    result = profiles_.Write(name, profile, UnreadableOverwrite::Confirmed);
  if (result == ProfileWrite::Failed)
    warn(tr("Profil gry"), tr("Nie można zapisać profilu „%1” (%2).")
                               .arg(name, QDir::toNativeSeparators(profiles_.FilePath(name))));
  return result == ProfileWrite::Written;
}

// Nothing is written without a current profile. Any member other than "scheme" sets the wheel. The
// other members come from the file as it reads now: an unreadable file gives empty ones, and
// writeProfile then asks before replacing it.
void StartPage::writeIntoProfile(const char* member, const QString& value) {
  if (current_.isEmpty()) return;
  GameProfile profile = profiles_.Read(current_).profile;
  if (qstrcmp(member, "scheme") == 0)
    profile.scheme = value;
  else
    profile.wheel = value;
  writeProfile(current_, profile);
}

// EnsureDefaultProfile runs first so that the profile "default" is there to load.
void StartPage::loadFirstProfile() {
  PageSchemes schemes(engine_);
  EnsureDefaultProfile(profiles_, schemes, ProgramDir());
  loadProfile(QStringLiteral("default"));
}

// An empty scheme leaves the engine's scheme as it is. A wheel path that is empty or not a file
// clears only the page's wheel, leaving the engine and the editor alone. Otherwise the engine, the
// editor and the page all get the file. The profile becomes current even when its file is missing
// or unreadable. checkProcesses calls this too, and no lock is checked here.
void StartPage::loadProfile(const QString& name) {
  const GameProfile profile = profiles_.Read(name).profile;
  if (!profile.scheme.isEmpty()) engine_.loadMapProfile(profile.scheme);
  if (profile.wheel.isEmpty() || !QFileInfo(profile.wheel).isFile()) {
    loadWheelFile(QString());
  } else {
    engine_.activateWheelFile(profile.wheel);
    if (editor_) editor_->Load(profile.wheel);
    loadWheelFile(profile.wheel);
  }
  current_ = name;
  refreshProfileList();
  refreshStatus();
  refreshMapSoon(250);
}

// Signals are blocked, so clearing and selecting rows emit nothing back into the page. The row of
// current_ is selected only when its file is listed; a deleted profile leaves no selection.
void StartPage::refreshProfileList() {
  const QSignalBlocker block(profileList_);
  profileList_->clear();
  for (const QString& name : profiles_.Names()) {
    auto* item = new QListWidgetItem(name, profileList_);
    if (name == current_) profileList_->setCurrentItem(item);
  }
  loaded_->setText(current_.isEmpty() ? tr("Wczytany: (żaden) — kliknij profil na liście")
                                      : tr("Wczytany: %1").arg(current_));
  if (map_) map_->ReloadRuleEntries();
}

// Both rule files are replaced atomically by the empty rule set, then the engine rereads both.
void StartPage::resetMappingToEmpty() {
  for (const char* file : {"map.json", "devmap.json"})
    WriteFileAtomically(ProgramFile(QLatin1String(file)), QByteArray(kEmptyRules));
  engine_.reloadMapRules();
  engine_.reloadDevRules();
}

void StartPage::newProfile() {
  const QString name = askText(tr("Nowy profil gry"), tr("Nazwa profilu:"), QString());
  if (name.isEmpty()) return;
  const QString wheels = ProgramFile(QStringLiteral("wheels"));
  const QString wheelPath =
      wheels + QLatin1Char('/') + SanitisedProfileName(name) + QStringLiteral(".json");
  // A new profile starts empty: its scheme, its wheel file and its profile
  // file are written anew. What the user already has under that name is
  // not emptied without asking.
  if ((profiles_.Exists(name) || engine_.mapProfiles().contains(name) ||
       QFileInfo::exists(wheelPath)) &&
      !ask(tr("Nowy profil gry"),
           tr("Profil, schemat mapowania lub plik kół o nazwie „%1” już istnieje. Zastąpić go "
              "pustym?")
               .arg(name)))
    return;
  // The rules are emptied first, so the scheme saved next under `name` is empty.
  resetMappingToEmpty();
  engine_.saveMapProfile(name);
  // The folder must exist before the wheel file is saved into it.
  QDir().mkpath(wheels);
  WheelFileModel fresh;
  fresh.path = wheelPath;
  fresh.wheels = {WheelModel{tr("Koło 1"), {}}};
  QString error;
  // A failed wheel save only warns; the profile is still written with that wheel path.
  if (!fresh.Save(&error)) warn(tr("Koła wyboru"), error);
  GameProfile profile;
  profile.scheme = name;
  // Stored with native separators, as saveProfile does.
  profile.wheel = QDir::toNativeSeparators(wheelPath);
  writeProfile(name, profile);
  // The new profile becomes current whether or not its file was written.
  current_ = name;
  if (editor_) editor_->Load(wheelPath);
  loadWheelFile(wheelPath);
  refreshProfileList();
  refreshStatus();
}

// With no current profile, saving means creating one. The scheme name is the engine's current one,
// else the profile's, else the profile's own name: profile "racing" with no scheme anywhere saves
// the engine's rules as scheme "racing". The wheel is the page's open file, else the editor's,
// else empty, meaning no wheels.
void StartPage::saveProfile() {
  if (current_.isEmpty()) {
    newProfile();
    return;
  }
  GameProfile profile = profiles_.Read(current_).profile;
  QString scheme = engine_.currentMapProfile();
  if (scheme.isEmpty()) scheme = profile.scheme.isEmpty() ? current_ : profile.scheme;
  engine_.saveMapProfile(scheme);
  profile.scheme = scheme;
  QString wheel = model_.path;
  if (wheel.isEmpty() && editor_) wheel = editor_->model().path;
  profile.wheel = wheel.isEmpty() ? QString() : QDir::toNativeSeparators(wheel);
  const bool written = writeProfile(current_, profile);
  refreshProfileList();
  refreshStatus();
  // The confirmation appears only when the file was written; writeProfile has already reported any
  // failure.
  if (written)
    info(tr("Profil gry"), tr("Zapisano mapowanie i koła w profilu „%1”.").arg(current_));
}

// Only the profile file goes; its scheme and wheel file stay. The page is left with no current
// profile whatever Remove returns.
void StartPage::deleteProfile() {
  if (current_.isEmpty()) return;
  if (!ask(tr("Usuń profil gry"), tr("Usunąć profil „%1”?").arg(current_))) return;
  profiles_.Remove(current_);
  current_.clear();
  refreshProfileList();
}

// --- the automatic switch ---------------------------------------------------

void StartPage::startTimers(const std::optional<QSet<QString>>& firstSnapshot) {
  // With no first snapshot (the process list unreadable), checkProcesses builds the switcher from
  // the first scan that succeeds. Each timer has the page as parent, so it ends with the page.
  if (firstSnapshot) switcher_ = std::make_unique<ProfileSwitcher>(*firstSnapshot);
  auto every = [this](int ms, void (StartPage::*slot)()) {
    auto* t = new QTimer(this);
    t->setInterval(ms);
    connect(t, &QTimer::timeout, this, slot);
    t->start();
  };
  every(1500, &StartPage::refreshStatus);
  every(4000, &StartPage::slideshowStep);
  every(3000, &StartPage::scanProcesses);
}

void StartPage::scanProcesses() {
  // One scan at a time: a tick that comes while a scan runs is skipped. scanning_ is set and
  // cleared only on the GUI thread.
  if (scanning_) return;
  scanning_ = true;
  // The scan reads every process's entry, and one busy process can keep it
  // waiting: it runs beside the GUI thread, which only compares the names.
  pool_.start([this] {
    std::optional<QSet<QString>> snapshot = TakeProcessSnapshot();
    // The result is queued to the page's thread, so scanning_ and the switcher are touched only
    // there. A failed snapshot only clears scanning_, and the switcher keeps its previous one.
    QMetaObject::invokeMethod(
        this,
        [this, snapshot = std::move(snapshot)] {
          scanning_ = false;
          if (snapshot) checkProcesses(*snapshot);
        },
        Qt::QueuedConnection);
  });
}

// When the startup snapshot failed, the first later one only sets the baseline: programs running
// then never switch. Candidates are reread from the files at every check, so an edited exeName
// counts from the next scan. Due profiles load in order, and the last stays current.
void StartPage::checkProcesses(const QSet<QString>& snapshot) {
  if (!switcher_) {
    switcher_ = std::make_unique<ProfileSwitcher>(snapshot);
    return;
  }
  const QStringList due = switcher_->Check(snapshot, SwitchCandidates(profiles_), current_);
  for (const QString& name : due) loadProfile(name);
}

// --- status -----------------------------------------------------------------

void StartPage::refreshStatus() {
  // Runs every 1.5 s and after each profile load, creation or save. Besides the labels, it
  // refreshes the lists, the mapping button and the map's rule entries.
  gazeStatus_->setText(engine_.gazeStatus());
  voiceStatus_->setText(
      tr("%1 · fraz: %2").arg(engine_.voiceStatus()).arg(engine_.voicePhraseCount()));
  const int wheels = static_cast<int>(engine_.wheelCount());
  QString file = tr("nowa konfiguracja");
  bool unsaved = false;
  if (editor_) {
    unsaved = editor_->isModified();
    // The file name shows only for a loaded editor with a path; otherwise the new-configuration
    // text stays.
    if (editor_->isLoaded() && !editor_->model().path.isEmpty())
      file = QFileInfo(editor_->model().path).fileName();
  }
  wheelStatus_->setText(tr("%1 · %2 · %3")
                            .arg(tr("%n koło(a)", nullptr, wheels),
                                 unsaved ? tr("niezapisana") : tr("zapisana"), file));
  const QString scheme = engine_.currentMapProfile();
  const int rules = engine_.mappingCount();
  // An empty scheme name shows the rule count with the unsaved label instead of a name.
  schemeStatus_->setText(scheme.isEmpty() ? tr("(własny — niezapisany) · reguł: %1").arg(rules)
                                          : tr("%1 · reguł: %2").arg(scheme).arg(rules));
  refreshLists();
  refreshMappingButton();
  if (map_) map_->ReloadRuleEntries();
}

// Runs only while the page has no wheel file open, and shows the engine's wheels in turn, one per
// tick. The modulo keeps the index in range if the count drops: at index 3 with 2 wheels left, (3
// + 1) % 2 gives 0.
void StartPage::slideshowStep() {
  if (!model_.path.isEmpty()) return;
  // Text that does not parse gives no object and so no wheels: the empty preview.
  const QJsonArray wheels = QJsonDocument::fromJson(engine_.wheelsSnapshotJson().toUtf8())
                                .object()
                                .value(QLatin1String("wheels"))
                                .toArray();
  if (wheels.isEmpty()) {
    // Six empty segments, the second lit: the preview's empty wheel.
    preview_->setLabels({});
    preview_->setSegmentCount(6);
    return;
  }
  slideshow_ = (slideshow_ + 1) % static_cast<int>(wheels.size());
  const QJsonObject wheel = wheels.at(slideshow_).toObject();
  QList<FieldModel> fields;
  for (const QJsonValue& v : wheel.value(QLatin1String("actions")).toArray()) {
    const QJsonObject a = v.toObject();
    FieldModel f;
    f.name = a.value(QLatin1String("name")).toString();
    f.icon = a.value(QLatin1String("icon")).toString();
    const QString colour = a.value(QLatin1String("color")).toString();
    // A missing colour keeps the field's default; a given one is parsed by QColor as it stands.
    if (!colour.isEmpty()) f.colour = QColor(colour);
    fields.append(f);
  }
  preview_->setWheel(wheel.value(QLatin1String("name")).toString(), fields, false);
  preview_->setHighlight(-1);
}

}  // namespace velmor::gui
