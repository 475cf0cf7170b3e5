/*
 * Holds the generator's text steps that do not depend on the dialog. PageToText flattens HTML into
 * key-list lines, and ExtractConfiguration takes the JSON object out of the model's reply.
 * CollectVoiceProblems finds repeated phrases and, when asked, words unknown to the speech model
 * with suggested substitutes. GeneratorNotes turns those findings into the user-facing notes.
 */
#include "gui/generator/generator_text.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "gui/voice/phrase_vocabulary.h"

namespace velmor::gui {

namespace {

constexpr int kLongestPageText = 40000;

}  // namespace

QString PageToText(const QString& html) {
  using RE = QRegularExpression;
  // \1 makes the closing tag match the opening one, and the lazy .*? removes each script, style or
  // noscript block on its own. This runs before tag stripping so their contents do not survive as
  // text.
  static const RE scripts(QStringLiteral("<(script|style|noscript)[^>]*>.*?</\\1>"),
                          RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
  static const RE cells(QStringLiteral("</(td|th)>"), RE::CaseInsensitiveOption);
  static const RE blocks(QStringLiteral("</(tr|p|h[1-6]|li|div)>"), RE::CaseInsensitiveOption);
  static const RE tags(QStringLiteral("<[^>]+>"));
  QString text = html;
  text.remove(scripts);
  // Cells and block ends become separators before all tags are removed. Example:
  // "<tr><td>Jump</td><td>Space</td></tr>" becomes the line "Jump | Space |".
  text.replace(cells, QStringLiteral(" | "));
  text.replace(blocks, QStringLiteral("\n"));
  text.remove(tags);
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&#39;"), QLatin1String("'"));
  text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString simple = line.simplified();
    if (!simple.isEmpty()) lines << simple;
  }
  // Empty lines are dropped and runs of whitespace are collapsed to single spaces before the cut
  // to 40000 characters.
  return lines.join(QLatin1Char('\n')).left(kLongestPageText);
}

std::optional<QJsonObject> ExtractConfiguration(const QString& result) {
  // The greedy capture runs from the first "{" to the last "}" inside the fence, so nested objects
  // stay whole.
  static const QRegularExpression fence(QStringLiteral("```(?:json)?\\s*(\\{.*\\})\\s*```"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const QString text = result.trimmed();
  QString candidate;
  const QRegularExpressionMatch m = fence.match(text);
  if (m.hasMatch()) {
    candidate = m.captured(1);
  } else {
    const qsizetype first = text.indexOf(QLatin1Char('{'));
    const qsizetype last = text.lastIndexOf(QLatin1Char('}'));
    // No braces, or braces in the wrong order such as "}{", mean there is no object to parse.
    // Example: "Here: {\"wheels\":[]} ok" gives {"wheels":[]}.
    if (first < 0 || last < 0 || first >= last) return std::nullopt;
    candidate = text.mid(first, last - first + 1);
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(candidate.toUtf8(), &error);
  // Valid JSON that is an array rather than an object is refused as well.
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  return doc.object();
}

VoiceProblems CollectVoiceProblems(const QJsonObject& configuration, bool checkVocabulary) {
  VoiceProblems problems;
  QStringList seen;
  auto addOnce = [](QStringList& list, const QString& item) {
    if (!list.contains(item)) list << item;
  };
  for (const QJsonValue& wheel : configuration.value(QLatin1String("wheels")).toArray()) {
    for (const QJsonValue& field : wheel.toObject().value(QLatin1String("actions")).toArray()) {
      const QString voice = field.toObject().value(QLatin1String("voice")).toString();
      if (voice.isEmpty()) continue;
      // Only the part before the first "|" is checked, trimmed and lower-cased. Example: " Skok |
      // jump" gives "skok", so "Skok" and "skok" count as duplicates.
      const QString phrase = voice.section(QLatin1Char('|'), 0, 0).trimmed().toLower();
      if (phrase.isEmpty()) continue;
      // A phrase used three times still appears only once among the duplicates.
      if (seen.contains(phrase))
        addOnce(problems.duplicates, phrase);
      else
        seen << phrase;
      if (!checkVocabulary) continue;
      for (const QString& word : CheckPhraseVocabulary(phrase).unknown) {
        // A word is checked and given suggestions only the first time it is rejected; up to 3
        // suggestions per word are asked for, and each suggestion is kept once.
        if (problems.rejected.contains(word)) continue;
        problems.rejected << word;
        for (const QString& suggestion : SuggestWords(word, 3))
          addOnce(problems.substitutes, suggestion);
      }
    }
  }
  return problems;
}

QStringList GeneratorNotes(bool vocabularyChecked, const VoiceProblems& problems, int remaining) {
  QStringList notes;
  if (!vocabularyChecked)
    notes << QCoreApplication::translate(
        "velmor::gui::GenerateDialog",
        "Nie sprawdzono fraz ze słownikiem mowy — pobierz model rozpoznawania mowy dla "
        "języka interfejsu w Ustawieniach, aby generator weryfikował komendy głosowe.");
  if (!problems.rejected.isEmpty())
    notes << QCoreApplication::translate(
                 "velmor::gui::GenerateDialog",
                 "Nie udało się poprawić słów: %1 — te komendy mogą nie działać głosem.")
                 .arg(problems.rejected.join(QStringLiteral(", ")));
  if (!problems.duplicates.isEmpty())
    notes << QCoreApplication::translate("velmor::gui::GenerateDialog",
                                         "Powtórzone frazy: %1 — nadaj im różne nazwy.")
                 .arg(problems.duplicates.join(QStringLiteral(", ")));
  // A remaining count of 0 still gets a note; only a negative value means the service did not
  // report one.
  if (remaining >= 0)
    notes << QCoreApplication::translate("velmor::gui::GenerateDialog",
                                         "Pozostały dziś %n generacja(e).", nullptr, remaining);
  return notes;
}

}  // namespace velmor::gui
