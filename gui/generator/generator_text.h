#pragma once

// The generator's text work, apart from the dialog so it can be tested
// directly: a web page reduced to the text of its key list, the wheel
// configuration found in the service's answer, and the voice phrases of a
// configuration that cannot work.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor::gui {

// Scripts and styles dropped, table cells joined by " | ", one line per row,
// paragraph, heading, list item or block, tags removed, the common entities
// replaced, blank lines dropped; at most 40000 characters.
QString PageToText(const QString& html);

// The object in a "result" text: inside a ``` fence (with or without
// "json"), or from the first "{" to the last "}". Empty when that is not a
// JSON object.
std::optional<QJsonObject> ExtractConfiguration(const QString& result);

struct VoiceProblems {
  QStringList rejected;     // words the speech model does not know, each once
  QStringList duplicates;   // phrases used by more than one field, each once
  QStringList substitutes;  // known words like the rejected ones, each once
  bool any() const { return !rejected.isEmpty() || !duplicates.isEmpty(); }
};

// The first alternative of every field's "voice", trimmed and lower-cased.
// Words are checked with the speech model only when `checkVocabulary`.
VoiceProblems CollectVoiceProblems(const QJsonObject& configuration, bool checkVocabulary);

// The notes shown after a generation: phrases not checked, words not
// repaired, repeated phrases, and the generations left today (when
// `remaining` is 0 or more).
QStringList GeneratorNotes(bool vocabularyChecked, const VoiceProblems& problems, int remaining);

}  // namespace velmor::gui
