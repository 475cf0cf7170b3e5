#pragma once

// Whether the words of a voice phrase are in the speech model's vocabulary,
// and which similar words are: the field dialog, the wheel editor and the
// generator warn about phrases that cannot work.

#include <QString>
#include <QStringList>

class QLabel;

namespace velmor::gui {

struct PhraseCheck {
  // False when the vocabulary could not be consulted (no model, or it did
  // not load); `unknown` is empty then.
  bool checked = false;
  // Lower-case, each once, in order of first appearance.
  QStringList unknown;
};

// The words of a text: split at every run of characters that are neither
// letters nor digits, lower-cased.
QStringList SplitPhraseWords(const QString& text);

// Every word of every "|" alternative asked of the engine. The model's
// vocabulary is loaded at most once per process, on the first question it
// cannot answer; after a failed load every check is "not checked" at once.
PhraseCheck CheckPhraseVocabulary(const QString& phrase);

// Up to `maximum` words the model knows that are like `word`: the synonyms
// first, then the word's stems with the common endings.
QStringList SuggestWords(const QString& word, int maximum);

// "Model mowy nie zna: …" with suggestions, or empty when there is nothing
// to warn about (the vocabulary could not be consulted, or every word is
// known).
QString VoicePhraseWarning(const QString& phrase);

// Shows VoicePhraseWarning(phrase) in `label`, in a warning colour for the
// label's palette; hides the label when there is nothing to say.
void ShowVoicePhraseWarning(QLabel* label, const QString& phrase);

// Forgets the load attempt, for tests that start over.
void ResetVocabularyLoadForTesting();

}  // namespace velmor::gui
