// The requests a second start sends to the running instance over its
// socket: a file to edit arrives as sent, and what is no path (too long,
// holding a zero byte, or a client that never finishes) is dropped without
// holding up the requests behind it. Each still asks for the window.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/single_instance.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using platform::InstanceClaim;

// A client of the instance socket that sends `bytes` and, unless told to
// stay, closes. Returns the open descriptor when it stays.
int Send(const std::string& socketPath, const std::string& bytes, bool stay = false) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
  EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  if (!bytes.empty()) {
    EXPECT_EQ(::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  if (stay) return s;
  ::close(s);
  return -1;
}

TEST(LinuxInstance, EditRequestsCarryTheirPathsAndNothingElse) {
  test::TempDir dir;
  ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1), 0);
  ASSERT_EQ(platform::ClaimSingleInstance(0), InstanceClaim::First);
  const std::string socketPath = (dir / "velmor-show.sock").string();
  std::vector<std::string> files;
  EXPECT_FALSE(platform::TakeShowRequests(&files));

  ASSERT_TRUE(platform::RequestEditFile("/home/ola/koła gry/walka.json"));
  platform::RequestShowMainWindow();
  Send(socketPath, "e" + std::string(5000, 'x'));        // longer than a path
  Send(socketPath, std::string("e/tmp/a\0b.json", 14));  // a zero byte
  Send(socketPath, "e");                                 // no path
  const int silent = Send(socketPath, "e/tmp/never", true);
  ASSERT_TRUE(platform::RequestEditFile("/tmp/second.json"));
  EXPECT_TRUE(platform::TakeShowRequests(&files));
  EXPECT_EQ(files, (std::vector<std::string>{"/home/ola/koła gry/walka.json", "/tmp/second.json"}));
  ::close(silent);

  // Without a list the requests only ask for the window.
  ASSERT_TRUE(platform::RequestEditFile("/tmp/third.json"));
  EXPECT_TRUE(platform::TakeShowRequests());
  files.clear();
  EXPECT_FALSE(platform::TakeShowRequests(&files));
  EXPECT_TRUE(files.empty());
  ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace velmor
