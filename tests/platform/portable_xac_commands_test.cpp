// What the adaptive controller's Windows backend hands the system: the two
// tools' command lines, the interface GUIDs read from the registry and the
// interface paths taken for the controller. Portable; the Windows build
// also splits the lines back with the system's own parser
// (win32_xac_usb_test.cpp).

#include "engine/platform/xac_commands.h"

#include <gtest/gtest.h>

#include "engine/core/text.h"

namespace velmor {
namespace {

namespace xac = platform::xac;
using Strings = std::vector<std::u16string>;

TEST(XacCommands, TakeoverGivesTheToolTheDeviceAndThePackageFolder) {
  const std::u16string temp = u"C:\\Users\\Ann Kowalska\\AppData\\Local\\Temp\\";
  const std::u16string folder = xac::TakeoverFolder(temp);
  EXPECT_EQ(folder, u"C:\\Users\\Ann Kowalska\\AppData\\Local\\Temp\\velmor_xacdrv");
  EXPECT_EQ(xac::TakeoverParameters(folder),
            u"-n \"Xbox Adaptive Controller (Velmor)\" -v 0x045E -p 0x0B0A -t 0 -d "
            u"\"C:\\Users\\Ann Kowalska\\AppData\\Local\\Temp\\velmor_xacdrv\" --silent");
  // A quote would end the folder's argument and start arguments of its
  // own; a closing backslash would escape the quote. Neither is built.
  EXPECT_FALSE(xac::TakeoverParameters(xac::TakeoverFolder(u"C:\\odd\"\\")));
  EXPECT_FALSE(xac::TakeoverParameters(u"C:\\Temp\\"));
  EXPECT_FALSE(xac::TakeoverParameters(u""));
  EXPECT_EQ(std::u16string(xac::kTakeoverTool), u"xac\\wdi-simple.exe");
}

TEST(XacCommands, RestoreRunsTheScriptOfTheProgramFolder) {
  const std::pair<std::u16string, std::u16string> paths[] = {
      {u"C:\\Program Files\\Velmor", u"C:\\Program Files\\Velmor\\xac\\restore.ps1"},
      // The root of a drive already ends in a separator.
      {u"D:\\", u"D:\\xac\\restore.ps1"},
      {u"Z:\\tmp/program/", u"Z:\\tmp/program/xac\\restore.ps1"},
      {u"\\\\server\\share\\Velmor", u"\\\\server\\share\\Velmor\\xac\\restore.ps1"},
  };
  for (const auto& [dir, script] : paths) {
    EXPECT_EQ(xac::RestoreScriptPath(dir), script) << WideToUtf8(dir);
    EXPECT_EQ(xac::RestoreParameters(dir),
              u"-ExecutionPolicy Bypass -NoProfile -WindowStyle Hidden -File \"" + script + u"\"")
        << WideToUtf8(dir);
  }
  EXPECT_FALSE(xac::RestoreParameters(u"C:\\a\" -Command \"evil"));
}

TEST(XacCommands, MultiStringsSplitUpToTheFirstEmptyString) {
  using namespace std::string_view_literals;
  const std::pair<std::u16string_view, Strings> cases[] = {
      {u"{a}\0{b}\0\0"sv, {u"{a}", u"{b}"}},
      {u"{a}\0\0{c}\0\0"sv, {u"{a}"}},
      // Cut short by the size limit: what is there still counts.
      {u"{a}\0{b"sv, {u"{a}", u"{b"}},
      {u"{a}"sv, {u"{a}"}},
      {u"\0{a}\0"sv, {}},
      {u""sv, {}},
  };
  for (const auto& [value, want] : cases)
    EXPECT_EQ(xac::SplitMultiString(value), want) << WideToUtf8(std::u16string(value));
}

TEST(XacCommands, InterfacePathsOfTheControllerMatchInAnyCase) {
  const std::pair<std::u16string, bool> cases[] = {
      {u"\\\\?\\usb#vid_045e&pid_0b0a#3032363030303132#{dee824ef-729b-4a0e-9c14-b7117d33a817}",
       true},
      {u"\\\\?\\USB#VID_045E&PID_0B0A#3032#{DEE824EF-729B-4A0E-9C14-B7117D33A817}", true},
      {u"\\\\?\\usb#vid_045e&pid_0b12#3032#{dee824ef-729b-4a0e-9c14-b7117d33a817}", false},
      {u"\\\\?\\hid#vid_045e&pid_0b0a&ig_00#7&1", true},
      {u"vid_045e&pid_0b0a", true},
      {u"vid_045e&pid_0b0", false},
      {u"vid_045e pid_0b0a xxxxxxxx", false},
      {u"", false},
  };
  for (const auto& [path, match] : cases)
    EXPECT_EQ(xac::IsControllerInterfacePath(path), match) << WideToUtf8(path);
}

}  // namespace
}  // namespace velmor
