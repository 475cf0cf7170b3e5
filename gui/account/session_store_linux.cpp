#include "gui/account/session_store.h"

// GLib's D-Bus headers name a struct member "signals", which Qt defines away.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace velmor::gui {
namespace {

// A desktop without a keyring, or one whose keyring waits for a password
// prompt nobody answers, must not hold up the start or a sign-in: each
// call runs on a thread of its own and is cancelled after this long.
constexpr std::chrono::seconds kStoreTimeout{4};

const SecretSchema* Schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "org.velmor.Session";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0].name = "kind";
    s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return s;
  }();
  return &schema;
}

constexpr const char* kKind = "refresh-token";

// Runs `call` (a libsecret call taking the cancellable) on a worker thread
// and waits for it at most kStoreTimeout; later it is cancelled, and the
// cancelled call returns at once.
template <typename Result>
Result Bounded(const std::function<Result(GCancellable*)>& call, Result failed) {
  GCancellable* cancellable = g_cancellable_new();
  std::packaged_task<Result()> task([&call, cancellable] { return call(cancellable); });
  std::future<Result> done = task.get_future();
  std::thread worker(std::move(task));
  Result result = failed;
  if (done.wait_for(kStoreTimeout) == std::future_status::ready) {
    result = done.get();
  } else {
    g_cancellable_cancel(cancellable);
  }
  worker.join();
  g_object_unref(cancellable);
  return result;
}

}  // namespace

void SaveStoredSession(const QString& refreshToken) {
  const QByteArray secret = refreshToken.toUtf8();
  Bounded<bool>(
      [&secret](GCancellable* cancel) {
        GError* error = nullptr;
        const gboolean ok =
            secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Velmor",
                                       secret.constData(), cancel, &error, "kind", kKind, nullptr);
        if (error) g_error_free(error);
        return ok != FALSE;
      },
      false);
}

QString LoadStoredSession() {
  return Bounded<QString>(
      [](GCancellable* cancel) {
        GError* error = nullptr;
        gchar* secret =
            secret_password_lookup_sync(Schema(), cancel, &error, "kind", kKind, nullptr);
        if (error) g_error_free(error);
        QString token;
        if (secret) {
          token = QString::fromUtf8(secret);
          secret_password_free(secret);
        }
        return token;
      },
      QString());
}

void RemoveStoredSession() {
  Bounded<bool>(
      [](GCancellable* cancel) {
        GError* error = nullptr;
        const gboolean ok =
            secret_password_clear_sync(Schema(), cancel, &error, "kind", kKind, nullptr);
        if (error) g_error_free(error);
        return ok != FALSE;
      },
      false);
}

}  // namespace velmor::gui
