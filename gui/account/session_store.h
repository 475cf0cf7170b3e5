#pragma once

// Where the refresh token waits between runs, kept for the current user
// only: on Windows protected with the user's data-protection key in the
// settings ("Velmor", "Auth") under "session"; on Linux in the Secret
// Service (the desktop's keyring). The access token is never kept.

#include <QString>

namespace velmor::gui {

// Keeps `refreshToken` as the stored session, replacing an earlier one.
// Nothing is kept when the store cannot be reached.
void SaveStoredSession(const QString& refreshToken);
// The stored refresh token; empty when there is none, or when it cannot be
// read back (another user's, or no store reachable).
QString LoadStoredSession();
// Removes the stored session.
void RemoveStoredSession();

}  // namespace velmor::gui
