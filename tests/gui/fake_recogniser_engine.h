#pragma once

// The engine started on the fake platform for a GUI suite, with the fake
// recogniser linked in (FAKE_VOSK_IN_PROCESS) and a Polish speech model in
// the program folder `dir` that knows every word but `unknown`: the
// vocabulary checks then run as with a real model. Voice input stays off.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <filesystem>

#include "engine/host/overlay_api.h"
#include "engine/platform/fake/fake_platform.h"
#include "gui/shell/program_dir.h"
#include "tests/support/fake_vosk/fake_vosk.h"

inline bool StartEngineWithFakeRecogniser(const QString& dir, const QStringList& unknown) {
  namespace fake = velmor::platform::fake;
  // The engine names the library with the platform's separators.
  const std::filesystem::path program(dir.toStdWString());
  fake::SetProgramDirectory(program);
  fake::Reset();
  velmor::gui::SetProgramDirForTesting(dir);
  fake::RegisterLibrary((program / "libvosk.dll").u16string(), FakeVoskSymbol);
  const QDir folder(dir);
  if (!folder.mkpath(QStringLiteral("vosk-model-small-pl-0.22"))) return false;
  QByteArray script;
  for (const QString& word : unknown) script += "unknown " + word.toUtf8() + '\n';
  QFile model(folder.filePath(QStringLiteral("vosk-model-small-pl-0.22/fake_vosk.txt")));
  if (!model.open(QIODevice::WriteOnly) || model.write(script) != script.size()) return false;
  model.close();
  QFile config(folder.filePath(QStringLiteral("config.json")));
  const QByteArray settings = R"({"voiceEnabled": false, "language": "pl"})";
  if (!config.open(QIODevice::WriteOnly) || config.write(settings) != settings.size()) return false;
  config.close();
  return OverlayEngineStart() == 1;
}
