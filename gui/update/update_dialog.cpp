/*
 * Builds the offer dialog for one appcast item: a wrapped, selectable heading naming the offered
 * and installed versions, the release notes as plain text when the feed has any, a link to the
 * notes when it is https, and three buttons. Zainstaluj accepts, Później rejects, and Pomiń tę
 * wersję ends the dialog with code 2, so the caller reads the result of exec() against the Choice
 * values.
 */
#include "gui/update/update_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velmor::gui {

UpdateDialog::UpdateDialog(const AppcastItem& item, const QString& installedVersion,
                           QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Velmor"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(tr("Dostępna jest nowa wersja Velmor: %1 (zainstalowana: %2).")
                                 .arg(item.displayVersion(), installedVersion),
                             this);
  heading->setWordWrap(true);
  heading->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The heading's text also names the label and describes the dialog, so a screen reader announces
  // both versions when the dialog opens.
  heading->setAccessibleName(heading->text());
  layout->addWidget(heading);
  setAccessibleDescription(heading->text());

  if (!item.notes.isEmpty()) {
    auto* notes = new QTextBrowser(this);
    notes->setObjectName(QStringLiteral("UpdateNotes"));
    // Notes come from the network: shown as text, never as a page that
    // could fetch anything.
    notes->setPlainText(item.notes);
    notes->setOpenLinks(false);
    notes->setAccessibleName(tr("Informacje o wydaniu"));
    layout->addWidget(notes);
  }
  // Only an https link is shown; an invalid URL or any other scheme leaves the dialog without a
  // link.
  if (item.notesLink.isValid() && item.notesLink.scheme() == QLatin1String("https")) {
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(item.notesLink.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                     tr("Informacje o wydaniu").toHtmlEscaped()),
                            this);
    link->setObjectName(QStringLiteral("UpdateNotesLink"));
    link->setTextFormat(Qt::RichText);
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setAccessibleName(tr("Informacje o wydaniu"));
    layout->addWidget(link);
  }

  auto* buttons = new QDialogButtonBox(this);
  auto* install = buttons->addButton(tr("Zainstaluj"), QDialogButtonBox::AcceptRole);
  auto* skip = buttons->addButton(tr("Pomiń tę wersję"), QDialogButtonBox::DestructiveRole);
  auto* later = buttons->addButton(tr("Później"), QDialogButtonBox::RejectRole);
  for (QPushButton* b : {install, skip, later}) b->setAccessibleName(b->text());
  install->setObjectName(QStringLiteral("Primary"));
  install->setDefault(true);
  install->setAutoDefault(true);
  connect(install, &QPushButton::clicked, this, &QDialog::accept);
  connect(later, &QPushButton::clicked, this, &QDialog::reject);
  // Skip has no QDialog code of its own, so done(Skip) makes exec() return 2, which neither accept
  // nor reject produces.
  connect(skip, &QPushButton::clicked, this, [this] { done(Skip); });
  layout->addWidget(buttons);
  // Focus starts on Zainstaluj, the same button that Enter triggers as the default.
  install->setFocus();
}

}  // namespace velmor::gui
