/*
 * Provides the controls that build a single step and the list editor that holds a field's steps.
 * StepControls turns a kind row into one of its stacked parameter pages. build reads a StepModel
 * from the visible controls, and load writes one back. The Widget form has kStepKindCount rows and
 * seven pages. The Page form has twelve rows and five pages, keeps waits in the key page's spin
 * box, and shows a remap row only while a remap step is loaded. StepListEditor owns the steps and
 * rebuilds its QListWidget after every change. It loads the selected step into the controls and
 * builds from them on add or replace. In both classes, guard_ mutes the signals raised by their
 * own list rebuilds.
 */
#include "gui/wheels/step_editor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/host/overlay_api.h"
#include "gui/mapping/rule_texts.h"

namespace velmor::gui {

namespace {

// These values must follow the order of the stack_->addWidget calls in the constructor. WaitPage
// and RemapPage exist only in the Widget form.
enum PageIndex { KeyPage = 0, TextPage, WheelPage, RulePage, SchemePage, WaitPage, RemapPage };

const char* const kMouseButtons[] = {"lmb", "rmb", "mmb", "mb4", "mb5"};
// Bare pad button names; PadNames prefixes them with "pad:" for rule sources or "vpad:" for rule
// targets.
const char* const kPadButtons[] = {"a",  "b",  "x",  "y",    "lb",   "rb",    "back", "start",
                                   "l3", "r3", "up", "down", "left", "right", "lt",   "rt"};

bool IsMouseButton(const QString& key) {
  return std::any_of(std::begin(kMouseButtons), std::end(kMouseButtons),
                     [&](const char* b) { return key == QLatin1String(b); });
}

// For example, PadNames("pad:") yields 16 names, from "pad:a" through "pad:rt".
QStringList PadNames(const char* prefix) {
  QStringList out;
  for (const char* b : kPadButtons) out << QLatin1String(prefix) + QLatin1String(b);
  return out;
}

// Long entries must not make the page wider than the window.
void Narrow(QComboBox* combo) {
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(8);
}

// Screen readers name a list box by its current text; its drop-down list
// and its text field carry the name as well, so that each is found by it.
void Name(QComboBox* combo, const QString& name) {
  combo->setAccessibleName(name);
  combo->view()->setAccessibleName(name);
  // Only an editable combo has a line edit; for the others lineEdit() returns null.
  if (combo->lineEdit()) combo->lineEdit()->setAccessibleName(name);
}

QComboBox* EditableList(const QStringList& items, const QString& name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  Narrow(combo);
  combo->setEditable(true);
  // NoInsert leaves typed text as currentText without adding it as an item; build reads
  // currentText.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  Name(combo, name);
  return combo;
}

QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* page = new QWidget(parent);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // Labels keep their natural width (stretch 0), and every input gets stretch 1 so the inputs
  // share the rest of the row.
  for (QWidget* w : widgets) layout->addWidget(w, qobject_cast<QLabel*>(w) ? 0 : 1);
  return page;
}

}  // namespace

const QStringList& WheelKeyNames() {
  // Built once, on the first call. The list holds 9 + 1 digits, 26 letters, F1–F12, 27 named keys
  // and 5 mouse buttons, which makes 80 names.
  static const QStringList names = [] {
    QStringList n;
    for (int i = 1; i <= 9; ++i) n << QString::number(i);
    n << QStringLiteral("0");
    // QByteArray built from a literal excludes the terminating zero, so exactly 26 letters are
    // added.
    for (const char c : QByteArray("qwertyuiopasdfghjklzxcvbnm")) n << QString(QLatin1Char(c));
    for (int i = 1; i <= 12; ++i) n << QStringLiteral("F%1").arg(i);
    n << QStringLiteral("space") << QStringLiteral("enter") << QStringLiteral("esc")
      << QStringLiteral("tab") << QStringLiteral("backspace") << QStringLiteral("shift")
      << QStringLiteral("ctrl") << QStringLiteral("alt") << QStringLiteral("win")
      << QStringLiteral("capslock") << QStringLiteral("up") << QStringLiteral("down")
      << QStringLiteral("left") << QStringLiteral("right") << QStringLiteral("insert")
      << QStringLiteral("delete") << QStringLiteral("home") << QStringLiteral("end")
      << QStringLiteral("pageup") << QStringLiteral("pagedown") << QStringLiteral("printscreen")
      << QStringLiteral("volumeup") << QStringLiteral("volumedown") << QStringLiteral("volumemute")
      << QStringLiteral("playpause") << QStringLiteral("nexttrack") << QStringLiteral("prevtrack");
    for (const char* b : kMouseButtons) n << QLatin1String(b);
    return n;
  }();
  return names;
}

const QStringList& RemapTargetNames() {
  return RuleTargetNames();
}

// MapRule checks only its argument, so an empty key, meaning "remove mapping", passes. Remap falls
// to the default and needs a key.
bool IsValidStep(const StepModel& s) {
  switch (s.kind) {
    case StepKind::Open:
    case StepKind::Call:
    case StepKind::SwitchWheel:
    case StepKind::MapRule:
    case StepKind::SwitchScheme:
      return !s.argument.isEmpty();
    case StepKind::ReadSelection:
    case StepKind::ReleaseAll:
    case StepKind::Wait:
      return true;
    default:
      return !s.key.isEmpty();
  }
}

// ---------------------------------------------------------------------------

StepControls::StepControls(Form form, QWidget* parent) : QWidget(parent), form_(form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  kind_ = new QComboBox(this);
  Narrow(kind_);
  Name(kind_, tr("Rodzaj czynności"));
  // Row i is labelled with the label of kind i, so a row index equals a StepKind value; kindOf and
  // load rely on this. The Page form's Wait row says "[ms]" because its duration goes in the key
  // page's count spin box.
  const int rows = form_ == Form::Page ? 12 : kStepKindCount;
  for (int i = 0; i < rows; ++i)
    kind_->addItem(form_ == Form::Page && i == static_cast<int>(StepKind::Wait)
                       ? tr("czekaj [ms]")
                       : StepKindLabel(static_cast<StepKind>(i)));
  layout->addWidget(kind_);

  stack_ = new QStackedWidget(this);
  // Key page.
  keyLabel_ = new QLabel(stack_);
  // The key page serves the key kinds and, in the Page form, waits and remaps as well.
  key_ = EditableList(WheelKeyNames(), tr("Klawisz lub przycisk"), stack_);
  countLabel_ = new QLabel(stack_);
  count_ = new QSpinBox(stack_);
  // The count is a click count, a hold time in ms, or a Page-form wait, depending on the kind.
  count_->setRange(0, 60000);
  count_->setValue(1);
  count_->setAccessibleName(tr("Ilość lub czas [ms]"));
  stack_->addWidget(Row(stack_, {keyLabel_, key_, countLabel_, count_}));
  // Text page.
  textLabel_ = new QLabel(tr("Adres WWW lub program (.exe):"), stack_);
  text_ = new QLineEdit(stack_);
  text_->setAccessibleName(tr("Adres, program lub numer telefonu"));
  stack_->addWidget(Row(stack_, {textLabel_, text_}));
  // Wheel page.
  wheel_ = EditableList({}, tr("Koło do pokazania"), stack_);
  stack_->addWidget(Row(stack_, {new QLabel(tr("Koło do pokazania:"), stack_), wheel_}));
  // Rule page.
  source_ = new QComboBox(stack_);
  Narrow(source_);
  source_->setEditable(true);
  source_->setInsertPolicy(QComboBox::NoInsert);
  Name(source_, tr("Wejście (przycisk)"));
  QStringList sources;
  for (const char* b : kMouseButtons) sources << QLatin1String(b);
  sources << PadNames("pad:");
  // Mouse buttons were already added at the start, so they are skipped here to avoid duplicates.
  for (const QString& k : WheelKeyNames())
    if (!IsMouseButton(k)) sources << k;
  for (const QString& s : sources)
    source_->addItem(SourceDisplayName(QStringLiteral("global"), s), s);
  // Row 0 stands for an empty key, which build and load treat as removing the mapping.
  QStringList targets{tr("(usuń mapowanie)")};
  targets << WheelKeyNames() << PadNames("vpad:");
  target_ = EditableList(targets, tr("Cel"), stack_);
  stack_->addWidget(Row(stack_, {new QLabel(tr("Wejście (przycisk):"), stack_), source_,
                                 new QLabel(tr("Cel:"), stack_), target_}));
  // Scheme page.
  scheme_ = EditableList({}, tr("Schemat mapowania"), stack_);
  stack_->addWidget(Row(stack_, {new QLabel(tr("Schemat mapowania:"), stack_), scheme_}));
  // Only the Widget form gets pages 5 and 6; in the Page form, onKindChanged sends waits and
  // remaps to the key page instead.
  if (form_ == Form::Widget) {
    // Wait page.
    wait_ = new QSpinBox(stack_);
    wait_->setRange(0, 60000);
    wait_->setSuffix(QStringLiteral(" ms"));
    wait_->setValue(1000);
    wait_->setAccessibleName(tr("Czas oczekiwania [ms]"));
    stack_->addWidget(Row(stack_, {new QLabel(tr("Czas oczekiwania [ms]:"), stack_), wait_}));
    // Remap page.
    remap_ = EditableList(RemapTargetNames(), tr("Cel mapowania"), stack_);
    stack_->addWidget(
        Row(stack_,
            {new QLabel(tr("Cel (klawisz, przycisk, vpad, koło, kierownica):"), stack_), remap_}));
  } else {
    stack_->setFixedHeight(34);
  }
  layout->addWidget(stack_);

  // The connection comes after the items were added, so the index change caused by the first
  // addItem is not caught. The explicit call sets up page 0 instead.
  connect(kind_, &QComboBox::currentIndexChanged, this, &StepControls::onKindChanged);
  onKindChanged(0);
}

StepKind StepControls::kindOf(int row) const {
  // This is a safety clamp; for example, a row past the end maps to the last kind. Negative rows
  // are filtered by callers.
  return static_cast<StepKind>(std::clamp(row, 0, kStepKindCount - 1));
}

void StepControls::onKindChanged(int row) {
  // guard_ covers setRemapRow's own row insertion and removal. A row of -1 arrives when the combo
  // is emptied.
  if (guard_ || row < 0) return;
  const StepKind k = kindOf(row);
  // Leaving a remap step in the Page form drops the temporary remap row.
  if (form_ == Form::Page && k != StepKind::Remap) setRemapRow(false);
  int page = KeyPage;
  switch (k) {
    case StepKind::Open:
    case StepKind::Call:
      page = TextPage;
      break;
    case StepKind::SwitchWheel:
      page = WheelPage;
      break;
    case StepKind::MapRule:
      page = RulePage;
      break;
    case StepKind::SwitchScheme:
      page = SchemePage;
      break;
    case StepKind::Wait:
      // In the Page form, waits and remaps go to the key page.
      page = form_ == Form::Widget ? WaitPage : KeyPage;
      break;
    case StepKind::Remap:
      page = form_ == Form::Widget ? RemapPage : KeyPage;
      break;
    default:
      break;
  }
  stack_->setCurrentIndex(page);

  // Text page: the page form keeps its label and changes the placeholder.
  const bool call = k == StepKind::Call;
  // Only the Widget form relabels the text page; both forms switch the placeholder.
  if (form_ == Form::Widget)
    textLabel_->setText(call ? tr("Numer telefonu:") : tr("Adres WWW lub program (.exe):"));
  text_->setPlaceholderText(call ? tr("np. 601234567") : tr("https://… albo program.exe"));

  // Key page.
  const bool noParameters = k == StepKind::ReadSelection || k == StepKind::ReleaseAll;
  const bool pageWait = form_ == Form::Page && k == StepKind::Wait;
  keyLabel_->setText(noParameters ? tr("(bez parametrów)") : tr("Klawisz lub przycisk:"));
  // A Page-form wait keeps the key disabled and uses only the count spin box.
  key_->setEnabled(!noParameters && !pageWait);
  count_->setEnabled(k == StepKind::Click || k == StepKind::Hold || pageWait);
  countLabel_->setText(k == StepKind::Click  ? tr("Ilość kliknięć:")
                       : k == StepKind::Hold ? tr("Czas [ms] (0 = bez puszczania):")
                                             : QString());
  // For Hold, the minimum value 0 is shown as "bez puszczania", and a count of 1 or less becomes
  // 0. Switching from Click with 1 therefore shows "bez puszczania".
  if (k == StepKind::Hold) {
    count_->setSpecialValueText(tr("bez puszczania"));
    if (count_->value() <= 1) count_->setValue(0);
  } else {
    count_->setSpecialValueText(QString());
    if (k == StepKind::Click && count_->value() <= 0) count_->setValue(1);
    // A count of 1 or less becomes 1000 ms, so a Click count of 1 turns into a one-second wait.
    if (pageWait && count_->value() <= 1) count_->setValue(1000);
  }

  // The scheme list is reread every time the scheme kind is chosen, keeping any typed text.
  if (k == StepKind::SwitchScheme) refillSchemes();
  if (k == StepKind::SwitchWheel && form_ == Form::Page) refillWheels();
}

void StepControls::refillSchemes() {
  const QString typed = scheme_->currentText();
  scheme_->clear();
  // Profile names arrive as one UTF-16 string separated by newlines; empty lines are skipped.
  const QString list = QString::fromUtf16(OverlayMapProfiles());
  for (const QString& name : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    scheme_->addItem(name);
  scheme_->setCurrentText(typed);
}

void StepControls::refillWheels() {
  const QString typed = wheel_->currentText();
  wheel_->clear();
  // Without a callback the list stays empty, but the typed text survives.
  if (wheelNames_)
    for (const QString& name : wheelNames_()) wheel_->addItem(name.trimmed());
  wheel_->setCurrentText(typed);
}

void StepControls::setRemapRow(bool present) {
  const int remapRow = static_cast<int>(StepKind::Remap);
  // The row is added only when the combo holds exactly the twelve Page-form rows. It is removed
  // only while it is not current, so a loaded remap step keeps its row until another kind is
  // chosen.
  if (present && kind_->count() == remapRow) {
    guard_ = true;
    kind_->addItem(StepKindLabel(StepKind::Remap));
    guard_ = false;
  } else if (!present && kind_->count() > remapRow && kind_->currentIndex() != remapRow) {
    guard_ = true;
    kind_->removeItem(remapRow);
    guard_ = false;
  }
}

void StepControls::setAllowRemap(bool allow) {
  // This acts only on the Widget form, whose QComboBox uses a QStandardItemModel by default.
  auto* model = qobject_cast<QStandardItemModel*>(kind_->model());
  const int remapRow = static_cast<int>(StepKind::Remap);
  if (!model || form_ != Form::Widget) return;
  if (QStandardItem* item = model->item(remapRow)) item->setEnabled(allow);
  // A disabled remap row cannot stay selected, so the selection falls back to row 0.
  if (!allow && kind_->currentIndex() == remapRow) kind_->setCurrentIndex(0);
}

StepModel StepControls::build() const {
  StepModel s;
  s.kind = kindOf(kind_->currentIndex());
  switch (s.kind) {
    case StepKind::Open:
    case StepKind::Call:
      s.argument = text_->text().trimmed();
      break;
    case StepKind::SwitchWheel:
      s.argument = wheel_->currentText().trimmed();
      break;
    case StepKind::SwitchScheme:
      s.argument = scheme_->currentText().trimmed();
      break;
    case StepKind::MapRule: {
      const QString typed = source_->currentText();
      // If the text exactly matches a display name, the stored raw name is used. Otherwise the
      // typed text is taken as the raw name.
      const int i = source_->findText(typed, Qt::MatchExactly);
      s.argument = i >= 0 ? source_->itemData(i).toString() : typed.trimmed();
      const QString target = target_->currentText();
      s.key = target == target_->itemText(0) ? QString() : target.trimmed();
      break;
    }
    case StepKind::Wait:
      s.count = form_ == Form::Widget ? wait_->value() : count_->value();
      break;
    case StepKind::Remap:
      s.key = (form_ == Form::Widget ? remap_ : key_)->currentText().trimmed();
      break;
    default:
      s.key = key_->currentText().trimmed();
      s.count = count_->value();
      // Click counts are limited to 1..100; for example, 250 becomes 100.
      if (s.kind == StepKind::Click) s.count = std::clamp(s.count, 1, 100);
      break;
  }
  return s;
}

void StepControls::load(const StepModel& s) {
  // The remap row must exist before its index is selected on the next line.
  if (form_ == Form::Page) setRemapRow(s.kind == StepKind::Remap);
  // Setting the index triggers onKindChanged, which switches the page and may reset count_. The
  // stored values are written after it, so they win.
  kind_->setCurrentIndex(static_cast<int>(s.kind));
  switch (s.kind) {
    case StepKind::Open:
    case StepKind::Call:
      text_->setText(s.argument);
      break;
    case StepKind::SwitchWheel:
      refillWheels();
      wheel_->setCurrentText(s.argument);
      break;
    case StepKind::SwitchScheme:
      refillSchemes();
      scheme_->setCurrentText(s.argument);
      break;
    case StepKind::MapRule: {
      // The lookup is on lowercased, trimmed item data, so " LMB" finds "lmb". An unknown source
      // is shown as typed text.
      const int i = source_->findData(s.argument.trimmed().toLower());
      if (i >= 0)
        source_->setCurrentIndex(i);
      else
        source_->setCurrentText(s.argument);
      if (s.key.isEmpty())
        target_->setCurrentIndex(0);
      else
        target_->setCurrentText(s.key);
      break;
    }
    case StepKind::Wait:
      (form_ == Form::Widget ? wait_ : count_)->setValue(s.count);
      break;
    case StepKind::Remap:
      (form_ == Form::Widget ? remap_ : key_)->setCurrentText(s.key);
      break;
    default:
      key_->setCurrentText(s.key);
      count_->setValue(s.count);
      break;
  }
}

// ---------------------------------------------------------------------------

StepListEditor::StepListEditor(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QListWidget(this);
  list_->setMinimumHeight(140);
  list_->setAccessibleName(tr("Czynności (kroki sekwencji)"));
  layout->addWidget(list_, 1);
  // The list editor always uses the Widget form, with its seven pages.
  controls_ = new StepControls(StepControls::Form::Widget, this);
  layout->addWidget(controls_);

  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(tr("Dodaj krok"), this);
  replace_ = new QPushButton(tr("Zamień"), this);
  remove_ = new QPushButton(tr("Usuń krok"), this);
  up_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this);
  down_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this);
  up_->setToolTip(tr("Przesuń krok w górę"));
  down_->setToolTip(tr("Przesuń krok w dół"));
  for (QPushButton* b : {up_, down_}) {
    b->setFixedSize(30, 28);
    b->setAccessibleName(b->toolTip());
  }
  for (QPushButton* b : {add_, replace_, remove_, up_, down_}) buttons->addWidget(b);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, &StepListEditor::onSelection);
  connect(add_, &QPushButton::clicked, this, &StepListEditor::addStep);
  connect(replace_, &QPushButton::clicked, this, &StepListEditor::replaceStep);
  connect(remove_, &QPushButton::clicked, this, &StepListEditor::removeStep);
  connect(up_, &QPushButton::clicked, this, [this] { moveStep(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { moveStep(1); });
}

void StepListEditor::setSteps(const QList<StepModel>& steps) {
  steps_ = steps;
  refill(-1);
}

void StepListEditor::refill(int select) {
  // guard_ mutes onSelection while the rows are cleared and re-added. Selection happens after
  // guard_ is cleared, so the selected step is loaded into the controls.
  guard_ = true;
  list_->clear();
  for (const StepModel& s : steps_) list_->addItem(StepDisplayText(s));
  guard_ = false;
  // An out-of-range select, such as -1 from setSteps, leaves nothing selected.
  if (select >= 0 && select < steps_.size()) list_->setCurrentRow(select);
}

void StepListEditor::onSelection() {
  if (guard_) return;
  const int row = list_->currentRow();
  if (row >= 0 && row < steps_.size()) controls_->load(steps_[row]);
}

void StepListEditor::addStep() {
  const StepModel s = controls_->build();
  // An invalid step is dropped silently.
  if (!IsValidStep(s)) return;
  steps_.append(s);
  refill(static_cast<int>(steps_.size()) - 1);
}

void StepListEditor::replaceStep() {
  const int row = list_->currentRow();
  if (row < 0 || row >= steps_.size()) return;
  steps_[row] = controls_->build();
  // Reselecting the row reloads the stored step into the controls through onSelection.
  refill(row);
}

void StepListEditor::removeStep() {
  const int row = list_->currentRow();
  if (row < 0 || row >= steps_.size()) return;
  steps_.removeAt(row);
  // The step now at the same row is selected, or the last one. Removing row 2 of 3 selects row 1;
  // removing the only step selects nothing.
  refill(std::min(row, static_cast<int>(steps_.size()) - 1));
}

void StepListEditor::moveStep(int delta) {
  const int row = list_->currentRow();
  const int to = row + delta;
  // A move past either end does nothing; for example, up on row 0.
  if (row < 0 || row >= steps_.size() || to < 0 || to >= steps_.size()) return;
  steps_.swapItemsAt(row, to);
  // The moved step stays selected at its new row.
  refill(to);
}

}  // namespace velmor::gui
