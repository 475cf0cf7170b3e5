#pragma once

// Speech-recognition models and natural (Piper) voices: which exist per
// interface language, whether they are installed, and the downloads that
// install them from the program's file server into the program directory.
// Installation state is always read from the file system.

#include <QString>

class QWidget;

namespace velmor::gui {

// --- Speech models -------------------------------------------------------

// The model folder for a language code ("pl", "zh_CN", ...); empty when the
// language has no model.
QString SpeechModelFolder(const QString& code);
// The download size shown to the user, in MB; 0 when there is no model.
int SpeechModelMegabytes(const QString& code);
// The model folder exists directly in the program directory.
bool IsSpeechModelInstalled(const QString& code);

// --- Natural voices ------------------------------------------------------

bool HasNaturalVoice(const QString& code);
// Voices of both genders exist: the Settings page shows its voice list.
bool HasBothVoiceGenders(const QString& code);
// "pl-f", "pl-m"; the code alone where the language has one voice ("de").
QString NaturalVoiceId(const QString& code, const QString& gender);
// The "piper" folder of the program directory.
QString PiperFolder();
// The Piper engine's program is in that folder.
bool IsPiperEngineInstalled();
// The engine and "voice-<id>.onnx" are there.
bool IsNaturalVoiceInstalled(const QString& code, const QString& gender);
// What a download would fetch, in MB: the voice, plus the engine while it is
// missing; 0 when the language has no natural voice.
int NaturalVoiceDownloadMegabytes(const QString& code, const QString& gender);

// The Settings page's natural-voice button for a language and gender;
// recompute after a download attempt and when the voice list changes.
struct NaturalVoiceButton {
  QString text;
  bool enabled = false;
};
NaturalVoiceButton NaturalVoiceButtonState(const QString& code, const QString& gender);

// --- Downloads -----------------------------------------------------------
// Both ask first, then download with a window-modal progress dialog over
// `parent`, unpack into the program directory and say what went wrong in a
// message box. True when the result is installed.

// Offers the speech model for `code` (after a language change, on the voice
// page). True at once when it is installed already; false at once, saying
// nothing, when the language has no model.
bool OfferSpeechModel(const QString& code, QWidget* parent);

// Downloads the natural voice for `code` and `gender`, and the Piper engine
// first when it is missing.
bool DownloadNaturalVoice(const QString& code, const QString& gender, QWidget* parent);

}  // namespace velmor::gui
