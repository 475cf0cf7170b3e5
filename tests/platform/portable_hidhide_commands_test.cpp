// What the device-hiding tool is given: its path, the device path it
// wants, the three commands in order and the command line that carries
// them. Portable; the Windows build also splits the lines back with the
// system's own parser (win32_device_hiding_test.cpp).

#include "engine/platform/hidhide_commands.h"

#include <gtest/gtest.h>

#include "engine/core/text.h"

namespace velmor {
namespace {

namespace hh = platform::hidhide;
using Args = std::vector<std::u16string>;

TEST(HidHideCommands, ToolPathAndDevicePaths) {
  EXPECT_EQ(hh::ToolPath(u"C:\\Program Files"),
            u"C:\\Program Files\\Nefarius Software Solutions\\HidHide\\x64\\HidHideCLI.exe");
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"\\\\?\\HID#VID_054C&PID_0CE6#7&abc#{4d1e55b2}",
       u"\\??\\HID#VID_054C&PID_0CE6#7&abc#{4d1e55b2}"},
      {u"\\\\?\\hid#vid_045e&pid_0b12", u"\\??\\hid#vid_045e&pid_0b12"},
      // Only at the start, only the whole prefix.
      {u"usb#vid_1&pid_2#\\\\?\\x", u"usb#vid_1&pid_2#\\\\?\\x"},
      {u"\\\\.\\hid", u"\\\\.\\hid"},
      {u"", u""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(hh::ToolDevicePath(in), out) << WideToUtf8(in);
}

TEST(HidHideCommands, HideAndShowRunTheThreeCommandsInOrder) {
  const std::u16string exe = u"C:\\Program Files\\Velmor\\velmor.exe";
  const std::u16string dev = u"\\\\?\\HID#VID_054C&PID_0CE6#7&2 b#{x}";
  EXPECT_EQ(hh::Commands(exe, dev, true),
            (std::vector<Args>{{u"--app-reg", exe},
                               {u"--dev-hide", u"\\??\\HID#VID_054C&PID_0CE6#7&2 b#{x}"},
                               {u"--cloak-on"}}));
  EXPECT_EQ(hh::Commands(exe, dev, false),
            (std::vector<Args>{{u"--app-reg", exe},
                               {u"--dev-unhide", u"\\??\\HID#VID_054C&PID_0CE6#7&2 b#{x}"},
                               {u"--cloak-off"}}));
  // A quote in either path could end the argument early and smuggle in
  // another: refused, nothing to run.
  EXPECT_FALSE(hh::Commands(exe, u"\\\\?\\hid#a\" --cloak-off \"b", true));
  EXPECT_FALSE(hh::Commands(u"C:\\a\"b\\velmor.exe", dev, true));
}

TEST(HidHideCommands, CommandLinesQuotePathsAndLeaveOptionsBare) {
  const std::u16string tool = hh::ToolPath(u"C:\\Program Files");
  EXPECT_EQ(hh::CommandLine(tool, {u"--app-reg", u"C:\\Program Files\\Velmor\\velmor.exe"}),
            u"\"C:\\Program Files\\Nefarius Software Solutions\\HidHide\\x64\\HidHideCLI.exe\" "
            u"--app-reg \"C:\\Program Files\\Velmor\\velmor.exe\"");
  EXPECT_EQ(hh::CommandLine(u"t.exe", {u"--dev-hide", u"\\??\\HID#VID_054C&PID_0CE6#7"}),
            u"\"t.exe\" --dev-hide \"\\??\\HID#VID_054C&PID_0CE6#7\"");
  EXPECT_EQ(hh::CommandLine(u"t.exe", {u"--cloak-on"}), u"\"t.exe\" --cloak-on");
  // A trailing backslash would escape the closing quote: doubled.
  EXPECT_EQ(hh::CommandLine(u"t.exe", {u"C:\\dir\\"}), u"\"t.exe\" \"C:\\dir\\\\\"");
  // An option-looking argument with a space is no option.
  EXPECT_EQ(hh::CommandLine(u"t.exe", {u"--a b"}), u"\"t.exe\" \"--a b\"");
}

}  // namespace
}  // namespace velmor
