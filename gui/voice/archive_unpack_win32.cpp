// Unpacking on Windows: the system's PowerShell, aimed at the staging
// folder once the entry check has passed. It is started without a console
// window and given three minutes.

#include <windows.h>

#include <QDir>
#include <QProcess>

#include "gui/voice/archive_unpack.h"

namespace velmor::gui {

QString PiperProgramName() {
  return QStringLiteral("piper.exe");
}

UnpackResult ExtractIntoFolder(const QString& zipPath, const QString& folder) {
  const ProcessCommand command =
      ExpandArchiveCommand(QDir::toNativeSeparators(zipPath), QDir::toNativeSeparators(folder));
  QProcess process;
  process.setCreateProcessArgumentsModifier(
      [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_NO_WINDOW; });
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(command.program, command.arguments);
  UnpackResult result;
  result.status = UnpackStatus::Failed;
  if (!process.waitForStarted()) {
    result.detail = QStringLiteral("PowerShell did not start: ") + process.errorString();
    return result;
  }
  if (!process.waitForFinished(kExpandArchiveTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    result.detail = QStringLiteral("PowerShell did not finish in time");
    return result;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    result.detail = QStringLiteral("PowerShell failed (%1): %2")
                        .arg(process.exitCode())
                        .arg(QString::fromLocal8Bit(process.readAll()).trimmed());
    return result;
  }
  result.status = UnpackStatus::Done;
  return result;
}

}  // namespace velmor::gui
