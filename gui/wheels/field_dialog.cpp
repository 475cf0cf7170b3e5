/*
 * Runs a modal editor for one wheel field, starting from the FieldModel it is given. Icon and
 * colour changes go straight into copy_ through the icon picker and the colour dialog, and
 * refreshButtons redraws them. Name, voice phrase, delay and steps stay in their controls until
 * trySave. trySave copies copy_ into result_, overlays the control values and accepts. After a
 * rejection, result_ still holds the field passed in.
 */
#include "gui/wheels/field_dialog.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/style_hooks.h"
#include "gui/shell/themes.h"
#include "gui/voice/phrase_vocabulary.h"
#include "gui/wheels/icon_picker.h"
#include "gui/wheels/step_editor.h"

namespace velmor::gui {

// Both copies start as the given field, so field() returns the original unless trySave runs.
FieldDialog::FieldDialog(const FieldModel& field, bool editing, QWidget* parent)
    : QDialog(parent), copy_(field), result_(field) {
  setWindowTitle(editing ? tr("Pole koła: %1").arg(field.name) : tr("Nowe pole koła"));
  resize(640, 620);
  auto* layout = new QVBoxLayout(this);

  const QString nameTitle = tr("Nazwa pola (wyświetlana na kole)");
  layout->addWidget(RoleLabel(nameTitle, "cardTitle", this));
  name_ = new QLineEdit(field.name, this);
  name_->setPlaceholderText(tr("np. Leczenie, Skok, Mapa"));
  // The visible caption doubles as the accessible name, so screen readers announce the line edit
  // by the same text the user sees.
  name_->setAccessibleName(nameTitle);
  layout->addWidget(name_);

  const QString voiceTitle = tr("Fraza głosowa (opcjonalnie — wywoła to pole głosem)");
  layout->addWidget(new QLabel(voiceTitle, this));
  voice_ = new QLineEdit(field.voice, this);
  voice_->setPlaceholderText(tr("np. leczenie"));
  voice_->setAccessibleName(voiceTitle);
  layout->addWidget(voice_);
  // What the speech model's vocabulary says of the phrase, in the wheel
  // editor's colours; hidden when there is nothing to say.
  warning_ = new QLabel(this);
  warning_->setWordWrap(true);
  warning_->hide();
  layout->addWidget(warning_);
  connect(voice_, &QLineEdit::textChanged, this,
          [this](const QString& phrase) { ShowVoicePhraseWarning(warning_, phrase); });
  // The explicit first call checks a phrase the field already has; the textChanged connection only
  // fires on later edits.
  ShowVoicePhraseWarning(warning_, voice_->text());

  layout->addWidget(new QLabel(tr("Ikona, kolor pola i odstęp między czynnościami [ms]"), this));
  auto* row = new QHBoxLayout;
  picture_ = new QLabel(this);
  picture_->setFixedSize(34, 34);
  icon_ = new QPushButton(tr("Ikona"), this);
  icon_->setToolTip(tr("Wybierz ikonę pola („(bez ikony)” na liście usuwa ikonę)"));
  colour_ = new QPushButton(this);
  colour_->setToolTip(tr("Kolor pola — Anuluj w oknie koloru przywraca kolor motywu"));
  colour_->setAccessibleName(tr("Kolor pola"));
  auto* delayLabel = new QLabel(tr("Odstęp:"), this);
  delay_ = new QSpinBox(this);
  // The range is set before the value, so QSpinBox clamps a stored delay outside 0..2000. For
  // example, 2500 is shown as 2000 and saved as 2000 on acceptance.
  delay_->setRange(0, 2000);
  delay_->setSuffix(QStringLiteral(" ms"));
  delay_->setValue(field.delay);
  delay_->setToolTip(tr("Pauza między kolejnymi czynnościami pola"));
  // The tooltip text is reused as the accessible name so the spin box has a spoken label.
  delay_->setAccessibleName(delay_->toolTip());
  row->addWidget(picture_);
  row->addWidget(icon_);
  row->addWidget(colour_);
  row->addWidget(delayLabel);
  row->addWidget(delay_);
  row->addStretch(1);
  layout->addLayout(row);

  layout->addWidget(new QLabel(tr("Czynności wykonywane po wybraniu pola"), this));
  steps_ = new StepListEditor(this);
  // The step editor keeps its own list; it is read back only when trySave calls steps().
  steps_->setSteps(field.steps);
  // Stretch factor 1 gives the step list all spare vertical space.
  layout->addWidget(steps_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  save_ = new QPushButton(tr("Zapisz"), this);
  save_->setObjectName(QStringLiteral("Primary"));
  cancel_ = new QPushButton(tr("Anuluj"), this);
  bottom->addWidget(save_);
  bottom->addWidget(cancel_);
  layout->addLayout(bottom);

  connect(icon_, &QPushButton::clicked, this, &FieldDialog::chooseIcon);
  connect(colour_, &QPushButton::clicked, this, &FieldDialog::chooseColour);
  connect(save_, &QPushButton::clicked, this, &FieldDialog::trySave);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Called once here so the preview and colour button show the incoming field before any click.
  refreshButtons();
}

void FieldDialog::chooseIcon() {
  IconPickerDialog picker(ProgramFile(QStringLiteral("icons")), this);
  // A cancelled picker leaves the icon as it was. Choosing "(bez ikony)" returns an empty string,
  // which clears the icon.
  if (picker.exec() != QDialog::Accepted) return;
  copy_.icon = picker.chosenIcon();
  refreshButtons();
}

void FieldDialog::chooseColour() {
  // The colour dialog opens on the field's own colour, or on the theme accent when the field has
  // none.
  const QColor start = copy_.colour.isValid() ? copy_.colour : PaletteFor(CurrentThemeKey()).accent;
  // Cancelling gives an invalid colour: the field follows the theme again.
  copy_.colour = QColorDialog::getColor(start, this, tr("Kolor pola"));
  refreshButtons();
}

void FieldDialog::refreshButtons() {
  // A missing or undecodable picture shows nothing.
  const QPixmap pixmap =
      copy_.icon.isEmpty() ? QPixmap() : QPixmap(ProgramDir() + QLatin1Char('/') + copy_.icon);
  if (pixmap.isNull())
    picture_->clear();
  else
    picture_->setPixmap(pixmap.scaled(34, 34, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // An invalid colour means the field follows the theme, so the button is filled with the accent
  // colour but labelled "Kolor (domyślny)".
  const QColor shown = copy_.colour.isValid() ? copy_.colour : PaletteFor(CurrentThemeKey()).accent;
  colour_->setText(copy_.colour.isValid() ? tr("Kolor") : tr("Kolor (domyślny)"));
  // The text colour depends on the fill's HSL lightness: white below 141, black otherwise. Black
  // (lightness 0) gets white text; white (255) gets black text.
  colour_->setStyleSheet(
      QStringLiteral("background:%1; color:%2;")
          .arg(shown.name(QColor::HexRgb).toUpper(),
               shown.lightness() < 141 ? QStringLiteral("#ffffff") : QStringLiteral("#000000")));
}

void FieldDialog::trySave() {
  // A blank or whitespace-only name keeps the dialog open after the message.
  if (name_->text().trimmed().isEmpty()) {
    ShowMessage(this, QMessageBox::Information, tr("Pole koła"), tr("Podaj nazwę pola."));
    return;
  }
  // copy_ supplies the icon and colour. Every other member is then overwritten from the controls,
  // so the order of these assignments matters.
  result_ = copy_;
  result_.name = name_->text().trimmed();
  result_.voice = voice_->text().trimmed();
  result_.delay = delay_->value();
  result_.steps = steps_->steps();
  accept();
}

}  // namespace velmor::gui
