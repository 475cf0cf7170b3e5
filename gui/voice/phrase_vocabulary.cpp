/*
 * Checks voice-command phrases against the speech model's vocabulary in the overlay engine and
 * builds the warning shown under a phrase field. A phrase is split on '|' into alternatives, each
 * alternative into lowercase words, and each word is asked of the engine. The first time the
 * engine cannot answer, one load of the dictionary is tried; after that, unanswerable words make
 * the check give up. Unknown words get suggestions from a synonym table and from common endings
 * put on shortened stems, kept only when the engine knows them.
 */
#include "gui/voice/phrase_vocabulary.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>

#include <atomic>

#include "engine/host/overlay_api.h"

namespace velmor::gui {

namespace {

// Shared by all callers; the atomic exchange lets only one caller attempt the load, once, until
// ResetVocabularyLoadForTesting clears it.
std::atomic<bool> g_loadTried{false};

struct Synonym {
  const char* word;
  const char* suggestion;
};

// A word may have several rows; suggestions are tried in table order, before any ending.
constexpr Synonym kSynonyms[] = {
    {"kucaj", "kucki"},         {"kucaj", "przysiad"},     {"kucnij", "kucki"},
    {"kucnij", "przysiad"},     {"przykucnij", "kucki"},   {"kucanie", "kucki"},
    {"przeładuj", "magazynek"}, {"przeładuj", "amunicja"}, {"naładuj", "magazynek"},
    {"nabij", "magazynek"},     {"ładuj", "magazynek"},    {"reload", "magazynek"},
    {"schyl", "niżej"},         {"padnij", "połóż"},       {"czołgaj", "czołgać"},
    {"skanuj", "skanowanie"},   {"biegnij", "sprint"},     {"zjedz", "przekąska"},
    {"lecz", "apteczka"},       {"ulecz", "apteczka"},
};

// The empty ending comes first, so the bare stem itself is tried too.
constexpr const char* kEndings[] = {"",    "ać",   "ić",   "yć",     "nąć", "ować", "aj",  "ij",
                                    "nij", "anie", "enie", "owanie", "ka",  "ki",   "ek",  "a",
                                    "y",   "e",    "i",    "u",      "uj",  "am",   "isz", "asz"};

int WordKnown(const QString& word) {
  return OverlayVoiceWordKnown(reinterpret_cast<const OverlayChar*>(word.utf16()));
}

// 1 known, 0 unknown, negative: the vocabulary cannot be consulted.
int AskWord(const QString& word) {
  int answer = WordKnown(word);
  if (answer >= 0) return answer;
  if (g_loadTried.exchange(true)) return -1;
  // Only a return of 1 counts as loaded; anything else reports the vocabulary as unavailable.
  if (OverlayVoiceDictEnsure(u"") != 1) return -1;
  answer = WordKnown(word);
  return answer < 0 ? -1 : answer;
}

}  // namespace

QStringList SplitPhraseWords(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
  QStringList words;
  // A lone surrogate would make the whole text one "word" (the pattern
  // matches nothing in invalid UTF-16): it becomes U+FFFD, a separator.
  const QString clean = QString::fromUtf8(text.toUtf8());
  for (const QString& part : clean.split(separators, Qt::SkipEmptyParts)) words << part.toLower();
  return words;
}

PhraseCheck CheckPhraseVocabulary(const QString& phrase) {
  PhraseCheck result;
  // A blank phrase counts as checked, with no unknown words.
  if (phrase.trimmed().isEmpty()) {
    result.checked = true;
    return result;
  }
  for (const QString& alternative : phrase.split(QLatin1Char('|'))) {
    for (const QString& word : SplitPhraseWords(alternative)) {
      const int answer = AskWord(word);
      // One word that cannot be checked discards the whole result, returning an unchecked
      // PhraseCheck.
      if (answer < 0) return PhraseCheck{};
      // A word unknown in several alternatives is listed once.
      if (answer == 0 && !result.unknown.contains(word)) result.unknown << word;
    }
  }
  result.checked = true;
  return result;
}

QStringList SuggestWords(const QString& word, int maximum) {
  const QString w = word.toLower();
  QStringList result;
  auto full = [&] { return result.size() >= maximum; };
  auto tryWord = [&](const QString& candidate) {
    // Candidates of one character, the word itself and repeats are skipped, and only an answer of
    // exactly 1 adds one.
    if (!full() && candidate.size() > 1 && candidate != w && !result.contains(candidate) &&
        WordKnown(candidate) == 1)
      result << candidate;
  };
  for (const Synonym& s : kSynonyms)
    if (w == QString::fromUtf8(s.word)) tryWord(QString::fromUtf8(s.suggestion));
  // Example: "kucaj" tries the stems "kucaj", "kuca" and "kuc" with every ending, then stops at
  // "ku", which is shorter than three characters.
  for (int i = 0; i <= 4 && !full(); ++i) {
    const QString stem = w.left(w.size() - i);
    if (stem.size() < 3) break;
    for (const char* ending : kEndings) {
      if (full()) break;
      tryWord(stem + QString::fromUtf8(ending));
    }
  }
  return result;
}

QString VoicePhraseWarning(const QString& phrase) {
  const PhraseCheck check = CheckPhraseVocabulary(phrase);
  // No warning when the check could not run or every word is known.
  if (!check.checked || check.unknown.isEmpty()) return QString();
  QStringList quoted;
  QStringList suggestions;
  for (const QString& word : check.unknown) {
    quoted << QCoreApplication::translate("velmor::gui::VoicePage", "„%1”").arg(word);
    for (const QString& s : SuggestWords(word, 3))
      if (!suggestions.contains(s)) suggestions << s;
  }
  QString text = QCoreApplication::translate("velmor::gui::VoicePage",
                                             "Model mowy nie zna: %1 — ta fraza nie zadziała.")
                     .arg(quoted.join(QStringLiteral(", ")));
  if (!suggestions.isEmpty())
    text += QLatin1Char(' ') + QCoreApplication::translate("velmor::gui::VoicePage", "Spróbuj: %1")
                                   .arg(suggestions.mid(0, 4).join(QStringLiteral(", ")));
  return text;
}

void ShowVoicePhraseWarning(QLabel* label, const QString& phrase) {
  // A window lightness of 128 or less counts as a dark background and gets the lighter red.
  const bool dark = label->palette().color(QPalette::Window).lightness() <= 128;
  label->setStyleSheet(QStringLiteral("color:%1; font-size:12px")
                           .arg(dark ? QStringLiteral("#ff8a80") : QStringLiteral("#c0392b")));
  const QString text = VoicePhraseWarning(phrase);
  label->setText(text);
  // The label is hidden whenever there is no warning.
  label->setVisible(!text.isEmpty());
}

void ResetVocabularyLoadForTesting() {
  // Lets a test attempt the dictionary load again.
  g_loadTried = false;
}

}  // namespace velmor::gui
