#pragma once

#include <QString>

namespace velmor::gui {

// What the configuration generator asks of the account session: the
// access token its requests carry, and a refresh of that token. The
// account session (AuthManager) is the one implementation in the program.
class AccessSession {
 public:
  virtual ~AccessSession() = default;
  // Empty while nobody is signed in.
  virtual QString accessToken() const = 0;
  // True when the session holds a usable token afterwards: fresh enough
  // already, or refreshed now. `force` refreshes whatever the token's age
  // (after the service answered 401).
  virtual bool EnsureFreshToken(bool force) = 0;
};

}  // namespace velmor::gui
