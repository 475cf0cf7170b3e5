// The adaptive controller's Linux backend on the real libusb, on a machine
// without the controller: nothing is found or opened and nothing is
// written, and the takeover marker in the program folder is made whole,
// removed by the restore, and refused where the folder cannot take it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/linux/xac_usb_linux.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using platform::linux_backend::CreateXacUsbIn;
using platform::linux_backend::kXacTakeoverMarker;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(LinuxXac, WithoutTheControllerNothingIsFoundOrTouched) {
  for (const bool takenOver : {false, true}) {
    SCOPED_TRACE(takenOver ? "taken over" : "not taken over");
    test::TempDir program;
    if (takenOver) program.Write(kXacTakeoverMarker, "x");
    const auto before = Names(program.path());
    auto xac = CreateXacUsbIn(program.path());
    EXPECT_EQ(xac->FindDevice(), u"");
    EXPECT_EQ(xac->Open(u"usb:001:002"), nullptr);
    EXPECT_EQ(xac->Open(u""), nullptr);
    EXPECT_EQ(Names(program.path()), before);
    EXPECT_EQ(platform::CreateXacUsb()->FindDevice(), u"");
  }
}

TEST(LinuxXac, TakeoverLeavesTheMarkerAndRestoreRemovesIt) {
  test::TempDir program;
  auto xac = CreateXacUsbIn(program.path());
  EXPECT_FALSE(xac->RunRestore(program.path())) << "nothing taken over, no controller";

  ASSERT_TRUE(xac->RunTakeover(program.path()));
  // Only the marker itself: its temporary file was renamed into place.
  EXPECT_EQ(Names(program.path()), std::set<std::string>{kXacTakeoverMarker});
  EXPECT_FALSE(program.Read(kXacTakeoverMarker).empty());
  // Taking over again keeps it, whole.
  ASSERT_TRUE(xac->RunTakeover(program.path()));
  EXPECT_EQ(Names(program.path()), std::set<std::string>{kXacTakeoverMarker});
  // A backend made later (the next start) sees it; still no controller.
  EXPECT_EQ(CreateXacUsbIn(program.path())->FindDevice(), u"");

  EXPECT_TRUE(xac->RunRestore(program.path()));
  EXPECT_TRUE(Names(program.path()).empty());
  EXPECT_FALSE(xac->RunRestore(program.path()));
}

TEST(LinuxXac, NoFolderNoTakeover) {
  test::TempDir tmp;
  // Not a folder at all: refused for every user, root included.
  const fs::path file = tmp.Write("program", "not a folder");
  auto xac = CreateXacUsbIn(file);
  EXPECT_FALSE(xac->RunTakeover(file));
  EXPECT_FALSE(xac->RunTakeover(tmp / "missing"));
  EXPECT_EQ(Names(tmp.path()), std::set<std::string>{"program"});
}

TEST(LinuxXac, AReadOnlyFolderIsNeitherTakenOverNorRestored) {
  test::TempDir tmp;
  const fs::path ro = tmp / "read-only";
  fs::create_directories(ro / "sub");
  tmp.Write("read-only/sub/" + std::string(kXacTakeoverMarker), "x");
  ASSERT_EQ(::chmod((ro / "sub").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(ro.c_str(), 0555), 0);
  struct Writable {
    fs::path a, b;
    ~Writable() {
      ::chmod(b.c_str(), 0755);
      ::chmod(a.c_str(), 0755);
    }
  } restoreModes{ro, ro / "sub"};
  if (::access(ro.c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes to read-only folders";

  auto xac = CreateXacUsbIn(ro);
  EXPECT_FALSE(xac->RunTakeover(ro));
  EXPECT_EQ(Names(ro), std::set<std::string>{"sub"});
  // The marker stays, so the next start would take the controller again:
  // no restore.
  EXPECT_FALSE(xac->RunRestore(ro / "sub"));
  EXPECT_EQ(Names(ro / "sub"), std::set<std::string>{kXacTakeoverMarker});
}

}  // namespace
}  // namespace velmor
