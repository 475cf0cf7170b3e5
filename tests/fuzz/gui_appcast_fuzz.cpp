// The update feed reader on arbitrary bytes: whatever a server sends, the
// reader either names a release whose facts hold together or says why not.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "gui/update/appcast.h"
#include "gui/update/version_compare.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const std::optional<velmor::gui::AppcastItem> item =
      velmor::gui::NewestAppcastItem(bytes, &error);
  if (!item) {
    Require(!error.isEmpty());
    return 0;
  }
  Require(error.isEmpty());
  Require(!item->version.isEmpty());
  Require(item->installerUrl.isValid() && !item->installerUrl.isEmpty());
  Require(item->length >= -1);
  Require(item->sha256.isEmpty() || item->sha256.size() == 32);
  Require(!item->displayVersion().isEmpty());
  // The order is one: a version equals itself, and swapping the sides
  // turns the answer round.
  using velmor::gui::CompareVersions;
  Require(CompareVersions(item->version, item->version) == 0);
  Require(CompareVersions(item->version, item->shortVersion) ==
          -CompareVersions(item->shortVersion, item->version));
  Require(CompareVersions(item->version, item->title) ==
          -CompareVersions(item->title, item->version));
  return 0;
}
