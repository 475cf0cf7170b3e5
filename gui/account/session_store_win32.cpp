#include "gui/account/session_store.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <wincrypt.h>

#include <QByteArray>
#include <QSettings>

namespace velmor::gui {
namespace {

QSettings AuthSettings() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("Auth"));
}

const QString kSessionKey = QStringLiteral("session");

// The bytes protected for the current Windows user; empty when that failed.
QByteArray Protect(const QByteArray& plain) {
  DATA_BLOB in{static_cast<DWORD>(plain.size()),
               reinterpret_cast<BYTE*>(const_cast<char*>(plain.constData()))};
  DATA_BLOB out{0, nullptr};
  if (!CryptProtectData(&in, L"VelmorAuth", nullptr, nullptr, nullptr, 0, &out)) return {};
  QByteArray sealed(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
  LocalFree(out.pbData);
  return sealed;
}

// The bytes unprotected; empty when they were not this user's, or damaged.
QByteArray Unprotect(const QByteArray& sealed) {
  if (sealed.isEmpty()) return {};
  DATA_BLOB in{static_cast<DWORD>(sealed.size()),
               reinterpret_cast<BYTE*>(const_cast<char*>(sealed.constData()))};
  DATA_BLOB out{0, nullptr};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) return {};
  QByteArray plain(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
  LocalFree(out.pbData);
  return plain;
}

}  // namespace

void SaveStoredSession(const QString& refreshToken) {
  // A protection failure stores an empty value: the next start asks again.
  AuthSettings().setValue(kSessionKey,
                          QString::fromLatin1(Protect(refreshToken.toUtf8()).toBase64()));
}

QString LoadStoredSession() {
  const QByteArray sealed =
      QByteArray::fromBase64(AuthSettings().value(kSessionKey).toString().toLatin1());
  return QString::fromUtf8(Unprotect(sealed));
}

void RemoveStoredSession() {
  AuthSettings().remove(kSessionKey);
}

}  // namespace velmor::gui
