/*
 * Lets the user give a game's key list as a web page address, a text file or pasted text, and
 * turns it into a wheel configuration either through the generator service or locally with the key
 * list generator. Both buttons first call sourceText, which reads and checks the chosen source and
 * shows its own error. The online path then posts the text, parses the answer with
 * ExtractConfiguration, and may send one repair request for bad voice phrases. Both paths end in
 * finish, which stores the indented JSON and the notes and accepts the dialog unless it was
 * cancelled meanwhile.
 */
#include "gui/generator/generate_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "engine/host/overlay_api.h"
#include "gui/account/access_session.h"
#include "gui/generator/generator_service.h"
#include "gui/generator/generator_text.h"
#include "gui/shell/languages.h"
#include "gui/shell/service_address.h"
#include "gui/voice/downloads.h"
#include "gui/voice/phrase_vocabulary.h"
#include "gui/voice/settings_file.h"
#include "tools/keylist/key_list_generator.h"

namespace velmor::gui {

namespace {

// Minimum lengths in characters after trimming: pasted text shorter than 40 is refused, and page
// text after PageToText shorter than 80 is taken as a page that holds no key list.
constexpr int kShortestPastedText = 40;
constexpr int kShortestPageText = 80;

// Word-wrapped label; when a role is given it goes into the dynamic "role" property, and a label
// built without one gets no property at all.
QLabel* WrappedLabel(const QString& text, const char* role = nullptr) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  if (role) label->setProperty("role", QString::fromLatin1(role));
  return label;
}

// Whether the speech model of the interface language can be asked about
// words.
bool VocabularyAvailable(const QString& language) {
  // An empty folder short-circuits, so the voice dictionary call is never made without a model
  // folder, and only a return value of 1 counts as available.
  const QString folder = SpeechModelFolder(language);
  return !folder.isEmpty() &&
         OverlayVoiceDictEnsure(reinterpret_cast<const OverlayChar*>(folder.utf16())) == 1;
}

}  // namespace

// session may be null; onGenerate checks for that before any use, while the offline path never
// touches it.
GenerateDialog::GenerateDialog(AccessSession* session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setWindowTitle(tr("Generuj konfigurację kół (AI)"));
  setMinimumWidth(560);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WrappedLabel(
      tr("Podaj klawiszologię gry, a Velmor ułoży z niej koła wyboru. Wynik otworzy się w edytorze "
         "do przejrzenia — nic nie zostanie zapisane automatycznie.")));

  pageChoice_ = new QRadioButton(tr("Adres strony z klawiszologią"));
  pageEdit_ = new QLineEdit;
  pageEdit_->setPlaceholderText(tr("https://…"));
  pageEdit_->setAccessibleName(tr("Adres strony z klawiszologią"));
  auto* pageRow = new QHBoxLayout;
  pageRow->addWidget(pageChoice_);
  pageRow->addWidget(pageEdit_, 1);
  layout->addLayout(pageRow);

  fileChoice_ = new QRadioButton(tr("Plik tekstowy z dysku"));
  fileEdit_ = new QLineEdit;
  fileEdit_->setPlaceholderText(tr("C:\\Gry\\klawiszologia.txt"));
  fileEdit_->setAccessibleName(tr("Plik tekstowy z dysku"));
  browse_ = new QPushButton(tr("Wybierz…"));
  browse_->setAccessibleName(tr("Wybierz plik z klawiszologią"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileChoice_);
  fileRow->addWidget(fileEdit_, 1);
  fileRow->addWidget(browse_);
  layout->addLayout(fileRow);

  textChoice_ = new QRadioButton(tr("Wklejony tekst"));
  textEdit_ = new QPlainTextEdit;
  textEdit_->setMinimumHeight(120);
  textEdit_->setPlaceholderText(tr("Wklej listę klawiszy, np.:\nSkok = Spacja\nBieg = Shift\n…"));
  textEdit_->setAccessibleName(tr("Wklejony tekst"));
  // Tab moves on to the next control rather than into the text.
  textEdit_->setTabChangesFocus(true);
  layout->addWidget(textChoice_);
  layout->addWidget(textEdit_);

  // The group makes the three radio buttons exclusive, so exactly one source is chosen at any
  // time.
  auto* choices = new QButtonGroup(this);
  for (QRadioButton* choice : {pageChoice_, fileChoice_, textChoice_}) {
    choices->addButton(choice);
    choice->setAccessibleName(choice->text());
  }
  // Checked before syncInputs first runs, so the dialog opens with only the page address field
  // enabled.
  pageChoice_->setChecked(true);
  // Enables only the input of the checked source; it runs on every toggle, so a source's input can
  // only be edited while that source is chosen.
  auto syncInputs = [this] {
    pageEdit_->setEnabled(pageChoice_->isChecked());
    fileEdit_->setEnabled(fileChoice_->isChecked());
    browse_->setEnabled(fileChoice_->isChecked());
    textEdit_->setEnabled(textChoice_->isChecked());
  };
  for (QRadioButton* choice : {pageChoice_, fileChoice_, textChoice_})
    connect(choice, &QRadioButton::toggled, this, syncInputs);
  syncInputs();

  layout->addWidget(WrappedLabel(
      tr("Ta funkcja wymaga połączenia z internetem — podany tekst klawiszologii jest wysyłany do "
         "usługi generującej konfigurację. Reszta Velmor działa offline."),
      "cardTitle"));
  status_ = WrappedLabel(QString(), "cardTitle");
  layout->addWidget(status_);

  auto* buttons = new QDialogButtonBox;
  generate_ = buttons->addButton(tr("Generuj"), QDialogButtonBox::ActionRole);
  generate_->setAccessibleName(tr("Generuj"));
  generate_->setDefault(true);
  offline_ = buttons->addButton(tr("Generuj offline"), QDialogButtonBox::ActionRole);
  offline_->setAccessibleName(tr("Generuj offline"));
  offline_->setToolTip(
      tr("Układa koła na tym komputerze, bez internetu i bez konta: rozpoznaje wiersze w rodzaju "
         "„Skok = Spacja”."));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  // The stock Cancel text carries an '&' mnemonic marker, which is stripped so screen readers do
  // not speak it.
  cancel->setAccessibleName(cancel->text().remove(QLatin1Char('&')));
  layout->addWidget(buttons);

  connect(browse_, &QPushButton::clicked, this, &GenerateDialog::onBrowse);
  connect(generate_, &QPushButton::clicked, this, &GenerateDialog::onGenerate);
  connect(offline_, &QPushButton::clicked, this, &GenerateDialog::onGenerateOffline);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The service requests also abort on this same signal; the flag covers whatever result still
  // reaches finish afterwards.
  connect(this, &QDialog::rejected, this, [this] { cancelled_ = true; });
}

void GenerateDialog::onBrowse() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Wybierz plik z klawiszologią"), QString(),
                                   tr("Pliki tekstowe (*.txt);;Wszystkie pliki (*.*)"));
  // An empty path means the file dialog was closed without a choice, and the current entry is
  // kept.
  if (path.isEmpty()) return;
  fileEdit_->setText(path);
  // Choosing a file also selects the file source, and through the toggled signal that enables its
  // field.
  fileChoice_->setChecked(true);
}

// Disables both generate buttons and the source choices so no second run can start. The text
// fields stay as they are. repaint draws the status at once, before a blocking call such as the
// offline generator can hold the thread.
void GenerateDialog::setBusy(const QString& text) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{generate_, offline_, pageChoice_, fileChoice_, textChoice_})
    w->setEnabled(false);
  status_->setText(text);
  repaint();
}

// Re-enables everything setBusy disabled, so the user can correct the input and try again.
void GenerateDialog::showError(const QString& text) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{generate_, offline_, pageChoice_, fileChoice_, textChoice_})
    w->setEnabled(true);
  status_->setText(text);
  repaint();
}

std::optional<QString> GenerateDialog::sourceText() {
  if (textChoice_->isChecked()) {
    const QString text = textEdit_->toPlainText().trimmed();
    // Example: a 39-character paste is refused, while a 40-character one is accepted as it stands.
    if (text.size() < kShortestPastedText) {
      showError(tr("Wklej więcej tekstu z klawiszami."));
      return std::nullopt;
    }
    return text;
  }
  if (fileChoice_->isChecked()) {
    // A read that fails or is refused under the kMaxKeyListBytes limit gives no value, and the
    // dialog reports a file that could not be opened.
    std::optional<QByteArray> read = ReadRegularFile(fileEdit_->text().trimmed(), kMaxKeyListBytes);
    if (!read) {
      showError(tr("Nie udało się otworzyć pliku."));
      return std::nullopt;
    }
    QByteArray bytes = std::move(*read);
    // Drops a UTF-8 byte order mark so that U+FEFF does not end up as the first character of the
    // text. A file text has no minimum length.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return QString::fromUtf8(bytes).trimmed();
  }
  const QString address = pageEdit_->text().trimmed();
  if (address.size() < 8 || !address.startsWith(QLatin1String("http"))) {
    showError(tr("Podaj poprawny adres (zaczynający się od http)."));
    return std::nullopt;
  }
  // Shown while the page downloads; FetchPage waits in a local event loop, so the dialog keeps
  // painting and can still be cancelled.
  setBusy(tr("Pobieranie strony…"));
  const std::optional<QByteArray> page = FetchPage(QUrl(address), this);
  if (!page) {
    showError(
        tr("Nie udało się pobrać strony. Skopiuj tekst z klawiszami i wklej go w polu "
           "„Wklejony tekst”."));
    return std::nullopt;
  }
  const QString text = PageToText(QString::fromUtf8(*page));
  if (text.size() < kShortestPageText) {
    showError(
        tr("Na stronie nie znaleziono tekstu z klawiszami — być może jest ładowany skryptem. "
           "Wklej go ręcznie."));
    return std::nullopt;
  }
  return text;
}

void GenerateDialog::onGenerate() {
  // No request goes out without an access token. This message is written directly because nothing
  // was disabled yet.
  if (!session_ || session_->accessToken().isEmpty()) {
    status_->setText(tr("Zaloguj się, aby korzystać z generatora."));
    return;
  }
  // No address is built in: without one nothing is sent anywhere.
  const QUrl base = ServiceAddress(QStringLiteral("generatorServer"));
  if (base.isEmpty()) {
    status_->setText(
        tr("Adres usługi generatora nie jest ustawiony — wpisz go jako "
           "„generatorServer” w pliku services.json w folderze programu. "
           "Przycisk „Generuj offline” działa bez niego."));
    return;
  }
  // Called only after the login and address checks, so a page fetch never happens when the request
  // could not be sent anyway.
  const std::optional<QString> text = sourceText();
  if (!text) return;

  setBusy(tr("Generowanie konfiguracji…"));
  session_->EnsureFreshToken(false);
  const QString language = CurrentGuiLanguage();
  const QJsonObject request{{QStringLiteral("text"), *text}, {QStringLiteral("lang"), language}};
  const QUrl generateUrl = ServiceUrl(base, QStringLiteral("/generate"));
  ServiceReply reply = PostJson(generateUrl, request, session_->accessToken(), this);
  // After a 401 the token is refreshed once, with true, and the same request is repeated only if
  // that refresh reports success. A second 401 then falls to the expired-session message.
  if (reply.status == 401 && session_->EnsureFreshToken(true))
    reply = PostJson(generateUrl, request, session_->accessToken(), this);

  const QString resultKey = QStringLiteral("result");
  switch (reply.status) {
    // Status 0 means no HTTP answer arrived at all, which includes a request aborted by
    // cancelling.
    case 0:
      showError(tr("Brak połączenia z internetem — sprawdź sieć i spróbuj ponownie."));
      return;
    case 401:
      showError(tr("Sesja wygasła — zaloguj się ponownie."));
      return;
    case 429:
      showError(tr("Wykorzystano dzienny limit generacji (5)."));
      return;
    case 503:
      showError(tr("Usługa chwilowo niedostępna, spróbuj później."));
      return;
    // Every other status, including 200, is accepted only if the body has no "error" key and does
    // have "result".
    default:
      if (reply.body.contains(QStringLiteral("error")) || !reply.body.contains(resultKey)) {
        showError(tr("Nie udało się wygenerować konfiguracji."));
        return;
      }
  }
  const QJsonValue remainingValue = reply.body.value(QStringLiteral("remaining"));
  // JSON numbers are doubles in QJsonValue. A missing or non-numeric "remaining" becomes -1, and
  // GeneratorNotes then adds no remaining-count note.
  const int remaining = remainingValue.isDouble() ? remainingValue.toInt() : -1;
  const QString firstResult = reply.body.value(resultKey).toString();
  std::optional<QJsonObject> configuration = ExtractConfiguration(firstResult);
  if (!configuration) {
    showError(tr("Model zwrócił niepoprawną odpowiedź."));
    return;
  }

  // Decides both whether phrase words are checked against the speech model and whether the notes
  // say they were not checked.
  const bool checked = VocabularyAvailable(language);
  VoiceProblems problems = CollectVoiceProblems(*configuration, checked);
  // any() counts only rejected words and duplicate phrases; substitutes alone never trigger a
  // repair.
  if (problems.any()) {
    setBusy(tr("Poprawianie fraz głosowych…"));
    const QJsonObject repair{
        {QStringLiteral("text"), *text},
        {QStringLiteral("lang"), language},
        {QStringLiteral("previous"), firstResult},
        {QStringLiteral("rejected"), QJsonArray::fromStringList(problems.rejected)},
        {QStringLiteral("duplicates"), QJsonArray::fromStringList(problems.duplicates)},
        {QStringLiteral("substitutes"), QJsonArray::fromStringList(problems.substitutes)}};
    // Only one repair attempt is made, and it reuses the current access token without a 401 retry
    // of its own.
    const ServiceReply repaired = PostJson(ServiceUrl(base, QStringLiteral("/repair")), repair,
                                           session_->accessToken(), this);
    // A failed repair is no error: the first configuration stays.
    if (repaired.status == 200 && repaired.body.contains(resultKey)) {
      if (std::optional<QJsonObject> better =
              ExtractConfiguration(repaired.body.value(resultKey).toString())) {
        configuration = better;
        // The problems are collected again so the notes describe the configuration that is
        // actually returned, not the first one.
        problems = CollectVoiceProblems(*configuration, checked);
      }
    }
  }
  finish(*configuration, GeneratorNotes(checked, problems, remaining));
}

void GenerateDialog::onGenerateOffline() {
  const std::optional<QString> text = sourceText();
  if (!text) return;
  setBusy(tr("Układanie kół…"));
  keylist::GeneratorOptions options;
  // Wheels are numbered through the translated pattern, so wheel n is named from n as given by the
  // generator.
  options.wheelName = [](int n) { return tr("Koło %1").arg(n).toStdString(); };
  const bool checked = VocabularyAvailable(CurrentGuiLanguage());
  // Without a speech model options.vocabulary keeps its default, and the generator then reports
  // vocabularyChecked as false, which adds the "not checked" note below.
  if (checked) {
    keylist::VocabularyCheck vocabulary;
    vocabulary.wordKnown = [](const std::string& word) {
      const QString w = QString::fromStdString(word);
      return OverlayVoiceWordKnown(reinterpret_cast<const OverlayChar*>(w.utf16()));
    };
    vocabulary.suggest = [](const std::string& word) {
      std::vector<std::string> out;
      for (const QString& s : SuggestWords(QString::fromStdString(word), 3))
        out.push_back(s.toStdString());
      return out;
    };
    options.vocabulary = vocabulary;
  }
  const keylist::GeneratedWheels wheels = keylist::GenerateWheels(text->toStdString(), options);
  // An empty JSON string means the generator found no key lines in the text.
  if (wheels.json.empty()) {
    showError(
        tr("Nie znaleziono w tekście żadnych klawiszy — wpisz je w wierszach, np. "
           "„Skok = Spacja” albo „Jump - Space”."));
    return;
  }
  auto joined = [](const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list << QString::fromStdString(item);
    return list.join(QStringLiteral(", "));
  };
  QStringList notes;
  // With an empty problem list and -1 remaining, GeneratorNotes gives exactly one note: that
  // phrases were not checked.
  if (!wheels.vocabularyChecked) notes << GeneratorNotes(false, VoiceProblems(), -1);
  if (!wheels.replacedWords.empty()) {
    QStringList pairs;
    for (const auto& [word, replacement] : wheels.replacedWords)
      pairs << QStringLiteral("%1 → %2").arg(QString::fromStdString(word),
                                             QString::fromStdString(replacement));
    notes << tr("Słowa nieznane modelowi mowy zastąpiono podobnymi: %1.")
                 .arg(pairs.join(QStringLiteral(", ")));
  }
  if (!wheels.droppedWords.empty())
    notes << tr("Pominięto w frazach słowa nieznane modelowi mowy: %1.")
                 .arg(joined(wheels.droppedWords));
  if (!wheels.withoutPhrase.empty())
    notes << tr("Bez frazy głosowej (nic z niej nie zostało albo powtarzała inną): %1.")
                 .arg(joined(wheels.withoutPhrase));
  if (!wheels.duplicates.empty())
    notes << tr("Pominięto %n powtórzonych czynności.", nullptr,
                static_cast<int>(wheels.duplicates.size()));
  if (!wheels.skipped.empty())
    notes << tr("Pominięto %n niezrozumiałych wierszy.", nullptr,
                static_cast<int>(wheels.skipped.size()));
  finish(QJsonDocument::fromJson(QByteArray::fromStdString(wheels.json)).object(), notes);
}

void GenerateDialog::finish(const QJsonObject& configuration, const QStringList& notes) {
  // The dialog was already rejected, so the result is dropped and accept is not called on it.
  if (cancelled_) return;
  result_ = QString::fromUtf8(QJsonDocument(configuration).toJson(QJsonDocument::Indented));
  notes_ = notes;
  accept();
}

}  // namespace velmor::gui
