// The adaptive controller's Windows backend, under Wine: detection, the
// pipes and the two tools over a recording stand-in for the system calls
// (the order of the calls is what is checked), and the real calls where
// Wine can answer them: no controller in the registry, an instance whose
// interface class has nothing present, and the driver switch started
// through the shell with its arguments as the tool's runtime splits them.

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h.
#include <objbase.h>
#include <shellapi.h>
#include <winusb.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/win32/xac_usb_win32.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace w = platform::win32;
using platform::XacDevice;
using ReadResult = XacDevice::ReadResult;
using Lines = std::vector<std::string>;

std::string N(const std::wstring& s) {
  return WideToUtf8(std::u16string(s.begin(), s.end()));
}

std::string Hex(unsigned v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X", v);
  return text;
}

// What the stand-in answers, and what it was asked, one line a call.
struct Script {
  Lines log;
  std::optional<std::vector<std::wstring>> instances;           // none: no registry key
  std::map<std::wstring, std::wstring> guids;                   // instance -> multi-string
  std::map<std::string, std::vector<std::wstring>> interfaces;  // "{GUID}" -> paths
  std::set<std::wstring> winusb;                                // paths WinUSB takes
  std::set<std::wstring> files;
  std::optional<std::wstring> temp = L"C:\\Users\\Ann\\AppData\\Local\\Temp\\";
  bool starts = true;  // the shell starts what it is asked to

  // Each transfer: how it starts, how the wait on it ends, and what the
  // overlapped result says (error, bytes).
  std::deque<DWORD> transferStarts;
  std::deque<DWORD> waits;
  std::deque<std::pair<DWORD, ULONG>> results;
};

class RecordingPipes final : public w::XacPipes {
 public:
  RecordingPipes(Script& s, std::wstring path) : s_(s), path_(std::move(path)) {}
  ~RecordingPipes() override { s_.log.push_back("close " + N(path_)); }

  bool SetPipePolicy(UCHAR pipe, ULONG policy, ULONG size, void* value) override {
    const char* name = policy == PIPE_TRANSFER_TIMEOUT ? "PIPE_TRANSFER_TIMEOUT"
                       : policy == AUTO_CLEAR_STALL    ? "AUTO_CLEAR_STALL"
                                                       : "other";
    unsigned v = 0;
    if (size == sizeof(ULONG)) v = *static_cast<ULONG*>(value);
    if (size == sizeof(UCHAR)) v = *static_cast<UCHAR*>(value);
    s_.log.push_back("policy " + Hex(pipe) + " " + name + " " + std::to_string(size) + " bytes " +
                     std::to_string(v));
    return true;
  }
  DWORD ReadPipe(UCHAR pipe, UCHAR* buffer, ULONG size, OVERLAPPED& overlapped) override {
    s_.log.push_back("read " + Hex(pipe) + " " + std::to_string(size));
    buffer_ = buffer;
    return Start(overlapped);
  }
  DWORD WritePipe(UCHAR pipe, UCHAR* data, ULONG size, OVERLAPPED& overlapped) override {
    std::string line = "write " + Hex(pipe);
    for (ULONG i = 0; i < size; ++i) line += " " + Hex(data[i]);
    s_.log.push_back(line);
    return Start(overlapped);
  }
  DWORD Wait(HANDLE event, DWORD timeoutMs) override {
    s_.log.push_back("wait " + std::to_string(timeoutMs));
    EXPECT_EQ(event, pending_) << "waited on another event than the transfer's";
    return Next(s_.waits, WAIT_OBJECT_0);
  }
  void Cancel(OVERLAPPED& overlapped) override {
    s_.log.push_back("cancel");
    EXPECT_EQ(overlapped.hEvent, pending_);
  }
  DWORD Result(OVERLAPPED& overlapped, ULONG& transferred, bool wait) override {
    s_.log.push_back(wait ? "result wait" : "result");
    EXPECT_EQ(overlapped.hEvent, pending_);
    auto [error, bytes] = Next(s_.results, std::pair<DWORD, ULONG>{ERROR_SUCCESS, 0});
    // A read that ends hands its bytes over now.
    if (buffer_)
      for (ULONG i = 0; i < bytes; ++i) buffer_[i] = static_cast<UCHAR>(0x20 + i);
    transferred = bytes;
    return error;
  }

 private:
  DWORD Start(OVERLAPPED& overlapped) {
    EXPECT_NE(overlapped.hEvent, nullptr) << "an overlapped transfer needs its event";
    pending_ = overlapped.hEvent;
    return Next(s_.transferStarts, static_cast<DWORD>(ERROR_IO_PENDING));
  }
  template <typename T>
  static T Next(std::deque<T>& q, T otherwise) {
    if (q.empty()) return otherwise;
    T v = q.front();
    q.pop_front();
    return v;
  }

  Script& s_;
  std::wstring path_;
  HANDLE pending_ = nullptr;
  UCHAR* buffer_ = nullptr;
};

class RecordingSystem final : public w::XacSystem {
 public:
  explicit RecordingSystem(Script& s) : s_(s) {}

  std::optional<std::vector<std::wstring>> ControllerInstances() override {
    s_.log.push_back("instances");
    return s_.instances;
  }
  std::optional<std::wstring> InterfaceGuids(const std::wstring& instance) override {
    s_.log.push_back("guids " + N(instance));
    auto it = s_.guids.find(instance);
    if (it == s_.guids.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::wstring> PresentInterfaces(const GUID& cls) override {
    wchar_t text[40] = {};
    StringFromGUID2(cls, text, 40);
    s_.log.push_back("interfaces " + N(text));
    return s_.interfaces[N(text)];
  }
  std::unique_ptr<w::XacPipes> OpenWinUsb(const std::wstring& path) override {
    s_.log.push_back("open " + N(path));
    if (!s_.winusb.count(path)) return nullptr;
    return std::make_unique<RecordingPipes>(s_, path);
  }
  bool FileExists(const std::wstring& path) override {
    s_.log.push_back("exists " + N(path));
    return s_.files.count(path) > 0;
  }
  std::optional<std::wstring> TempPath() override {
    s_.log.push_back("temp");
    return s_.temp;
  }
  bool CreateFolder(const std::wstring& path) override {
    s_.log.push_back("mkdir " + N(path));
    return true;
  }
  bool RunElevated(const std::wstring& file, const std::wstring& parameters,
                   DWORD waitMs) override {
    s_.log.push_back("runas " + N(file) + " | " + N(parameters) + " | " + std::to_string(waitMs));
    return s_.starts;
  }

 private:
  Script& s_;
};

std::unique_ptr<platform::XacUsb> Backend(Script& s) {
  return w::CreateXacUsbWith(std::make_unique<RecordingSystem>(s));
}

std::vector<std::wstring> Split(const std::wstring& line) {
  int n = 0;
  LPWSTR* argv = CommandLineToArgvW(line.c_str(), &n);
  std::vector<std::wstring> out;
  for (int i = 0; argv && i < n; ++i) out.emplace_back(argv[i]);
  if (argv) LocalFree(argv);
  return out;
}

const std::wstring kG1 = L"{11111111-2222-3333-4444-555555555555}";
const std::wstring kG2 = L"{dee824ef-729b-4a0e-9c14-b7117d33a817}";
const std::wstring kG3 = L"{88BAE032-5A81-49F0-BC3D-A4FF138216D6}";

TEST(Win32XacDetection, WithoutTheControllersKeyNoDeviceIsTouched) {
  Script s;
  EXPECT_EQ(Backend(s)->FindDevice(), u"");
  EXPECT_EQ(s.log, Lines{"instances"});
}

TEST(Win32XacDetection, TriesEachGuidThenEachInstanceAndKeepsThePathsOwnCase) {
  Script s;
  s.instances = std::vector<std::wstring>{L"6&1", L"6&2", L"6&3"};
  // No interface present for the first class; the second class's first
  // controller interface is refused by WinUSB, and its second one is not
  // tried.
  s.guids[L"6&1"] = kG1 + L'\0' + kG2 + L'\0' + L'\0';
  s.interfaces["{DEE824EF-729B-4A0E-9C14-B7117D33A817}"] = {
      L"\\\\?\\usb#vid_045e&pid_0b12#1#{dee824ef-729b-4a0e-9c14-b7117d33a817}",
      L"\\\\?\\usb#vid_045e&pid_0b0a#1#{dee824ef-729b-4a0e-9c14-b7117d33a817}",
      L"\\\\?\\usb#vid_045e&pid_0b0a#1b#{dee824ef-729b-4a0e-9c14-b7117d33a817}"};
  // The second instance has no value; the third one's first string is no
  // GUID at all.
  s.guids[L"6&3"] = L"not a guid" + std::wstring(1, L'\0') + kG3;
  const std::wstring found =
      L"\\\\?\\USB#VID_045E&PID_0B0A#3#{88BAE032-5A81-49F0-BC3D-A4FF138216D6}";
  s.interfaces["{88BAE032-5A81-49F0-BC3D-A4FF138216D6}"] = {L"\\\\?\\short", found};
  s.winusb = {found, L"\\\\?\\usb#vid_045e&pid_0b0a#1b#{dee824ef-729b-4a0e-9c14-b7117d33a817}"};

  EXPECT_EQ(Backend(s)->FindDevice(), std::u16string(found.begin(), found.end()));
  EXPECT_EQ(s.log, (Lines{
                       "instances",
                       "guids 6&1",
                       "interfaces {11111111-2222-3333-4444-555555555555}",
                       "interfaces {DEE824EF-729B-4A0E-9C14-B7117D33A817}",
                       "open \\\\?\\usb#vid_045e&pid_0b0a#1#{dee824ef-729b-4a0e-9c14-b7117d33a817}",
                       "guids 6&2",
                       "guids 6&3",
                       "interfaces {88BAE032-5A81-49F0-BC3D-A4FF138216D6}",
                       "open " + N(found),
                       // Initialised once and let go at once.
                       "close " + N(found),
                   }));
}

TEST(Win32XacDetection, NothingOpenableIsNoController) {
  Script s;
  s.instances = std::vector<std::wstring>{L"6&1"};
  s.guids[L"6&1"] = kG2;
  const std::wstring path =
      L"\\\\?\\usb#vid_045e&pid_0b0a#1#{dee824ef-729b-4a0e-9c14-b7117d33a817}";
  s.interfaces["{DEE824EF-729B-4A0E-9C14-B7117D33A817}"] = {path};
  auto xac = Backend(s);
  EXPECT_EQ(xac->FindDevice(), u"");
  EXPECT_EQ(xac->Open(std::u16string(path.begin(), path.end())), nullptr);
  EXPECT_EQ(s.log.back(), "open " + N(path));
}

// An opened controller over the stand-in, with its log cleared.
std::unique_ptr<XacDevice> Opened(Script& s, std::unique_ptr<platform::XacUsb>& xac) {
  const std::wstring path = L"\\\\?\\usb#vid_045e&pid_0b0a#1#{x}";
  s.winusb = {path};
  xac = Backend(s);
  auto device = xac->Open(std::u16string(path.begin(), path.end()));
  s.log.clear();
  return device;
}

TEST(Win32XacPipes, ReadPolicyAndTheSwitchOnWrite) {
  Script s;
  std::unique_ptr<platform::XacUsb> xac;
  auto device = Opened(s, xac);
  ASSERT_TRUE(device);
  device->SetReadPolicy(100);
  const std::uint8_t on[] = {0x05, 0x20, 0x01, 0x01, 0x00};
  s.results = {{ERROR_SUCCESS, 5}};
  EXPECT_TRUE(device->Write(on, sizeof on, 500));
  EXPECT_EQ(s.log, (Lines{"policy 82 PIPE_TRANSFER_TIMEOUT 4 bytes 100",
                          "policy 82 AUTO_CLEAR_STALL 1 bytes 1", "write 02 05 20 01 01 00",
                          "wait 500", "result"}));

  // Not finished in time: cancelled and waited for, and it failed.
  s.log.clear();
  s.waits = {WAIT_TIMEOUT};
  s.results = {{ERROR_OPERATION_ABORTED, 0}};
  EXPECT_FALSE(device->Write(on, sizeof on, 500));
  EXPECT_EQ(s.log, (Lines{"write 02 05 20 01 01 00", "wait 500", "cancel", "result wait"}));

  // A short write is no write, and neither is one refused at once.
  s.results = {{ERROR_SUCCESS, 3}};
  EXPECT_FALSE(device->Write(on, sizeof on, 500));
  s.transferStarts = {ERROR_BAD_COMMAND};
  EXPECT_FALSE(device->Write(on, sizeof on, 500));

  device.reset();
  EXPECT_EQ(s.log.back(), "close \\\\?\\usb#vid_045e&pid_0b0a#1#{x}");
}

TEST(Win32XacPipes, ReadsWaitCancelAndTellAnUnplugFromAFailure) {
  struct Case {
    const char* name;
    DWORD start;
    DWORD wait;
    DWORD error;
    ULONG bytes;
    ReadResult result;
    std::size_t got;
    Lines log;
  };
  const Lines waited = {"read 82 64", "wait 100", "result"};
  const Lines cancelled = {"read 82 64", "wait 100", "cancel", "result wait"};
  const Case cases[] = {
      {"report", ERROR_IO_PENDING, WAIT_OBJECT_0, ERROR_SUCCESS, 18, ReadResult::Data, 18, waited},
      {"done at once", ERROR_SUCCESS, WAIT_OBJECT_0, ERROR_SUCCESS, 6, ReadResult::Data, 6, waited},
      {"time-out", ERROR_IO_PENDING, WAIT_TIMEOUT, ERROR_OPERATION_ABORTED, 0, ReadResult::TimedOut,
       0, cancelled},
      {"done as it was cancelled", ERROR_IO_PENDING, WAIT_TIMEOUT, ERROR_SUCCESS, 14,
       ReadResult::Data, 14, cancelled},
      {"unplugged while cancelled", ERROR_IO_PENDING, WAIT_TIMEOUT, ERROR_DEVICE_NOT_CONNECTED, 0,
       ReadResult::Gone, 0, cancelled},
      {"pipe time-out", ERROR_IO_PENDING, WAIT_OBJECT_0, ERROR_SEM_TIMEOUT, 0, ReadResult::TimedOut,
       0, waited},
      {"unplugged, refused", ERROR_BAD_COMMAND, 0, 0, 0, ReadResult::Gone, 0, {"read 82 64"}},
      {"unplugged, missing", ERROR_FILE_NOT_FOUND, 0, 0, 0, ReadResult::Gone, 0, {"read 82 64"}},
      {"unplugged in flight", ERROR_IO_PENDING, WAIT_OBJECT_0, ERROR_NO_SUCH_DEVICE, 0,
       ReadResult::Gone, 0, waited},
      {"stalled", ERROR_IO_PENDING, WAIT_OBJECT_0, ERROR_GEN_FAILURE, 0, ReadResult::Failed, 0,
       waited},
      {"aborted", ERROR_IO_PENDING, WAIT_OBJECT_0, ERROR_OPERATION_ABORTED, 0, ReadResult::Failed,
       0, waited},
      {"refused", ERROR_INVALID_PARAMETER, 0, 0, 0, ReadResult::Failed, 0, {"read 82 64"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    std::unique_ptr<platform::XacUsb> xac;
    auto device = Opened(s, xac);
    ASSERT_TRUE(device);
    s.transferStarts = {c.start};
    s.waits = {c.wait};
    s.results = {{c.error, c.bytes}};
    std::uint8_t buffer[64] = {};
    std::size_t got = 99;
    EXPECT_EQ(device->Read(buffer, sizeof buffer, got, 100), c.result);
    EXPECT_EQ(got, c.got);
    if (c.got) {
      EXPECT_EQ(buffer[0], 0x20);
    }
    EXPECT_EQ(s.log, c.log);
  }
}

TEST(Win32XacTools, TakeoverStartsTheSwitchElevatedAndWaitsFourMinutes) {
  const std::wstring dir = L"C:\\Program Files\\Velmor";
  const std::wstring tool = dir + L"\\xac\\wdi-simple.exe";
  Script s;
  s.files = {tool};
  EXPECT_TRUE(Backend(s)->RunTakeover(std::filesystem::path(dir)));
  const std::string params =
      "-n \"Xbox Adaptive Controller (Velmor)\" -v 0x045E -p 0x0B0A -t 0 -d "
      "\"C:\\Users\\Ann\\AppData\\Local\\Temp\\velmor_xacdrv\" --silent";
  EXPECT_EQ(s.log, (Lines{"exists " + N(tool), "temp",
                          "mkdir C:\\Users\\Ann\\AppData\\Local\\Temp\\velmor_xacdrv",
                          "runas " + N(tool) + " | " + params + " | 240000"}));

  // The elevation refused: nothing to wait for, and no takeover.
  s.log.clear();
  s.starts = false;
  EXPECT_FALSE(Backend(s)->RunTakeover(std::filesystem::path(dir)));
  EXPECT_EQ(s.log.size(), 4u);

  // No tool: nothing else is done.
  Script none;
  EXPECT_FALSE(Backend(none)->RunTakeover(std::filesystem::path(dir)));
  EXPECT_EQ(none.log, Lines{"exists " + N(tool)});

  // A temporary folder that cannot be quoted: refused before anything is
  // made or started.
  Script odd;
  odd.files = {tool};
  odd.temp = L"C:\\odd\" -x \"\\";
  EXPECT_FALSE(Backend(odd)->RunTakeover(std::filesystem::path(dir)));
  EXPECT_EQ(odd.log, (Lines{"exists " + N(tool), "temp"}));
}

TEST(Win32XacTools, RestoreRunsTheScriptInPowerShellElevated) {
  const std::wstring dir = L"C:\\Program Files\\Velmor";
  const std::wstring script = dir + L"\\xac\\restore.ps1";
  Script s;
  s.files = {script};
  EXPECT_TRUE(Backend(s)->RunRestore(std::filesystem::path(dir)));
  EXPECT_EQ(s.log, (Lines{"exists " + N(script),
                          "runas powershell.exe | -ExecutionPolicy Bypass -NoProfile -WindowStyle "
                          "Hidden -File \"C:\\Program Files\\Velmor\\xac\\restore.ps1\" | 30000"}));

  s.log.clear();
  s.starts = false;
  EXPECT_FALSE(Backend(s)->RunRestore(std::filesystem::path(dir)));

  Script none;
  EXPECT_FALSE(Backend(none)->RunRestore(std::filesystem::path(dir)));
  EXPECT_EQ(none.log, Lines{"exists " + N(script)});

  Script odd;
  EXPECT_FALSE(Backend(odd)->RunRestore(std::filesystem::path(L"C:\\a\" -Command \"b")));
  EXPECT_TRUE(odd.log.empty());
}

TEST(Win32XacTools, CommandLinesSplitBackIntoTheArguments) {
  // What the tool and PowerShell get once the system's parser (the same
  // rules as the C runtime's) has split the line.
  Script s;
  s.temp = L"C:\\Users\\Ann Kowalska\\AppData\\Local\\Temp\\";
  const std::wstring dir = L"C:\\Program Files (x86)\\Velmor & Co";
  s.files = {dir + L"\\xac\\wdi-simple.exe", dir + L"\\xac\\restore.ps1"};
  auto xac = Backend(s);
  ASSERT_TRUE(xac->RunTakeover(std::filesystem::path(dir)));
  ASSERT_TRUE(xac->RunRestore(std::filesystem::path(dir)));
  std::vector<std::wstring> params;
  for (const std::string& line : s.log) {
    if (line.rfind("runas ", 0) != 0) continue;
    const std::size_t from = line.find(" | ") + 3;
    const std::string p = line.substr(from, line.rfind(" | ") - from);
    params.push_back(std::wstring(p.begin(), p.end()));
  }
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(Split(L"tool " + params[0]),
            (std::vector<std::wstring>{
                L"tool", L"-n", L"Xbox Adaptive Controller (Velmor)", L"-v", L"0x045E", L"-p",
                L"0x0B0A", L"-t", L"0", L"-d",
                L"C:\\Users\\Ann Kowalska\\AppData\\Local\\Temp\\velmor_xacdrv", L"--silent"}));
  EXPECT_EQ(Split(L"powershell.exe " + params[1]),
            (std::vector<std::wstring>{L"powershell.exe", L"-ExecutionPolicy", L"Bypass",
                                       L"-NoProfile", L"-WindowStyle", L"Hidden", L"-File",
                                       dir + L"\\xac\\restore.ps1"}));
}

// The controller's registry key, made for a test and removed after it
// when it was not there before.
class ControllerKey {
 public:
  ControllerKey() {
    HKEY key = nullptr;
    existed_ = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
  }
  ~ControllerKey() {
    if (!existed_) RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
  }
  bool existed() const { return existed_; }
  // An instance whose "Device Parameters" list `guids`.
  bool AddInstance(const std::wstring& name, const std::wstring& guids) {
    const std::wstring path = std::wstring(kKey) + L"\\" + name + L"\\Device Parameters";
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return false;
    const LSTATUS r = RegSetValueExW(key, L"DeviceInterfaceGUIDs", 0, REG_MULTI_SZ,
                                     reinterpret_cast<const BYTE*>(guids.c_str()),
                                     static_cast<DWORD>((guids.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
  }

 private:
  static constexpr const wchar_t* kKey = L"SYSTEM\\CurrentControlSet\\Enum\\USB\\VID_045E&PID_0B0A";
  bool existed_ = false;
};

TEST(Win32XacReal, NoControllerUnderWine) {
  auto xac = platform::CreateXacUsb();
  {
    ControllerKey key;
    ASSERT_FALSE(key.existed()) << "Wine has never seen the controller";
    EXPECT_EQ(xac->FindDevice(), u"");
    // An instance whose interface class has nothing present: still none.
    ASSERT_TRUE(key.AddInstance(
        L"7&velmor&0&1", L"{6b9c4a7e-0f1d-4c7e-9a51-0d2f5e3c8b21}" + std::wstring(1, L'\0')));
    EXPECT_TRUE(w::RealXacSystem()->InterfaceGuids(L"7&velmor&0&1"));
    EXPECT_EQ(xac->FindDevice(), u"");
  }
  EXPECT_EQ(xac->Open(u"\\\\?\\usb#vid_045e&pid_0b0a#none#{6b9c4a7e-0f1d-4c7e-9a51-0d2f5e3c8b21}"),
            nullptr);
  EXPECT_EQ(xac->Open(u""), nullptr);
}

TEST(Win32XacReal, TheSwitchIsStartedThroughTheShellWithItsArguments) {
  test::TempDir tmp;
  const auto program = tmp.path() / "Program Folder";
  const auto temp = tmp.path() / "Temp Dir";
  std::filesystem::create_directories(program / "xac");
  std::filesystem::create_directories(temp);
  auto xac = platform::CreateXacUsb();
  EXPECT_FALSE(xac->RunTakeover(program));  // no tool yet
  EXPECT_FALSE(xac->RunRestore(program));   // no script

  std::filesystem::copy_file(VELMOR_TOOL_PROBE, program / "xac" / "wdi-simple.exe");
  // The temporary folder the system names for this process.
  wchar_t saved[MAX_PATH + 1] = {};
  const DWORD had = GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1);
  ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", temp.wstring().c_str()));
  const bool ran = xac->RunTakeover(program);
  SetEnvironmentVariableW(L"TMP", had ? saved : nullptr);
  ASSERT_TRUE(ran);

  EXPECT_TRUE(std::filesystem::is_directory(temp / "velmor_xacdrv"));
  const std::string args = tmp.Read("Program Folder/xac/wdi-simple.exe.args");
  EXPECT_EQ(args, "-n\nXbox Adaptive Controller (Velmor)\n-v\n0x045E\n-p\n0x0B0A\n-t\n0\n-d\n" +
                      N((temp / "velmor_xacdrv").wstring()) + "\n--silent\n");
}

}  // namespace
}  // namespace velmor
