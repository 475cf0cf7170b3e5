#pragma once

// An eye tracker library for the fake platform: its functions are this
// file's, registered under a path, and the test scripts what each wait for
// callbacks returns. Every call is written down with the fake clock's time,
// so a test reads the gaze thread's conversation with the library as a
// timeline. One tracker at a time (the library's functions are plain C
// functions and find it through a global).

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/display/gaze_stream_api.h"
#include "engine/platform/fake/fake_platform.h"

namespace velmor::test {

class ScriptedTracker {
 public:
  // What one wait for callbacks returns.
  struct Wait {
    enum Kind { kPoint, kTimeout, kError } kind = kTimeout;
    float x = 0, y = 0;
    bool valid = true;
  };
  static Wait Point(float x, float y, bool valid = true) { return {Wait::kPoint, x, y, valid}; }
  static Wait Timeout() { return {Wait::kTimeout}; }
  static Wait Error() { return {Wait::kError}; }

  // Failures asked of the library before the thread starts.
  bool createFails = false;
  bool noDevice = false;
  bool deviceFails = false;
  bool subscribeFails = false;
  std::set<std::string> missing;  // functions the library does not export

  ScriptedTracker() { current() = this; }
  ~ScriptedTracker() {
    if (!registeredAt_.empty()) platform::fake::RegisterLibrary(registeredAt_, nullptr);
    if (current() == this) current() = nullptr;
  }

  // Makes the library loadable at `path` (as LoadSharedLibrary is given it).
  void RegisterAt(const std::u16string& path) {
    registeredAt_ = path;
    platform::fake::RegisterLibrary(path, [this](const char* name) -> void* {
      if (missing.count(name)) return nullptr;
      return Lookup(name);
    });
  }

  // Queues waits; an empty script answers "timed out" after a millisecond
  // of real time, and those waits are not written down.
  void Script(std::vector<Wait> waits) {
    std::lock_guard lock(mutex_);
    for (auto& w : waits) script_.push_back(w);
  }
  // Queues one point behind the script and returns once the thread has
  // processed it (false when it did not within 10 s).
  bool Feed(float x, float y, bool valid = true) {
    std::unique_lock lock(mutex_);
    std::size_t target = processed_ + pending_.size() + 1;
    for (const auto& w : script_) target += w.kind == Wait::kPoint;
    script_.push_back(Point(x, y, valid));
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return processed_ >= target; });
  }
  // Waits (real time, at most 10 s) until the script has run out.
  bool WaitDrained() {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(10),
                        [&] { return script_.empty() && drained_; });
  }

  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  static ScriptedTracker*& current() {
    static ScriptedTracker* t = nullptr;
    return t;
  }
  void Log(std::string line) {
    calls_.push_back("@" + std::to_string(platform::fake::Clock().NowMs()) + " " + line);
  }
  static ScriptedTracker& T() { return *current(); }

  // Handles are addresses of their own; the thread never looks inside.
  static tobii_api_t* Api() {
    static char api;
    return reinterpret_cast<tobii_api_t*>(&api);
  }
  static tobii_device_t* Device() {
    static char device;
    return reinterpret_cast<tobii_device_t*>(&device);
  }

  static tobii_error_t ApiCreate(tobii_api_t** api, tobii_custom_alloc_t const* alloc,
                                 tobii_custom_log_t const* log) {
    auto& t = T();
    std::lock_guard lock(t.mutex_);
    t.Log(std::string("api create") + (alloc || log ? " with allocator or log" : ""));
    if (t.createFails) return 1;
    *api = Api();
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t ApiDestroy(tobii_api_t*) {
    auto& t = T();
    std::lock_guard lock(t.mutex_);
    t.Log("api destroy");
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t Enumerate(tobii_api_t*, tobii_device_url_receiver_t receiver, void* data) {
    {
      auto& t = T();
      std::lock_guard lock(t.mutex_);
      t.Log("enumerate");
      if (t.noDevice) return TOBII_ERROR_NO_ERROR;
    }
    receiver("tobii-ttp://first", data);
    receiver("tobii-ttp://second", data);
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t DeviceCreate(tobii_api_t*, char const* url, tobii_field_of_use_t use,
                                    tobii_device_t** device) {
    auto& t = T();
    std::lock_guard lock(t.mutex_);
    t.Log(std::string("device create ") + url +
          (use == TOBII_FIELD_OF_USE_INTERACTIVE ? " interactive" : " other use"));
    if (t.deviceFails) return 1;
    *device = Device();
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t DeviceDestroy(tobii_device_t*) {
    auto& t = T();
    std::lock_guard lock(t.mutex_);
    t.Log("device destroy");
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t Subscribe(tobii_device_t*, tobii_gaze_point_callback_t cb, void* data) {
    auto& t = T();
    std::lock_guard lock(t.mutex_);
    t.Log("subscribe");
    if (t.subscribeFails) return 1;
    t.callback_ = cb;
    t.userData_ = data;
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t Unsubscribe(tobii_device_t*) {
    auto& t = T();
    std::lock_guard lock(t.mutex_);
    t.Log("unsubscribe");
    t.callback_ = nullptr;
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t WaitForCallbacks(int count, tobii_device_t* const* devices) {
    auto& t = T();
    std::unique_lock lock(t.mutex_);
    if (t.script_.empty()) {
      t.drained_ = true;
      t.cv_.notify_all();
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return TOBII_ERROR_TIMED_OUT;
    }
    t.drained_ = false;
    const Wait w = t.script_.front();
    t.script_.pop_front();
    t.Log(count == 1 && devices && devices[0] == Device() ? "wait" : "wait on other devices");
    switch (w.kind) {
      case Wait::kPoint:
        t.pending_.push_back(w);
        return TOBII_ERROR_NO_ERROR;
      case Wait::kTimeout:
        return TOBII_ERROR_TIMED_OUT;
      case Wait::kError:
        return 5;
    }
    return 5;
  }
  static tobii_error_t ProcessCallbacks(tobii_device_t*) {
    auto& t = T();
    std::unique_lock lock(t.mutex_);
    t.Log("process");
    std::deque<Wait> points;
    points.swap(t.pending_);
    auto cb = t.callback_;
    void* data = t.userData_;
    lock.unlock();
    for (const auto& w : points) {
      tobii_gaze_point_t p{};
      p.timestamp_us = 1;
      p.validity = w.valid ? TOBII_VALIDITY_VALID : TOBII_VALIDITY_INVALID;
      p.position_xy[0] = w.x;
      p.position_xy[1] = w.y;
      if (cb) cb(&p, data);
    }
    lock.lock();
    t.processed_ += points.size();
    t.cv_.notify_all();
    return TOBII_ERROR_NO_ERROR;
  }
  static tobii_error_t Reconnect(tobii_device_t*) {
    auto& t = T();
    std::lock_guard lock(t.mutex_);
    t.Log("reconnect");
    return TOBII_ERROR_NO_ERROR;
  }

  static void* Lookup(const char* name) {
    const struct {
      const char* name;
      void* fn;
    } table[] = {
        {"tobii_api_create", reinterpret_cast<void*>(&ApiCreate)},
        {"tobii_api_destroy", reinterpret_cast<void*>(&ApiDestroy)},
        {"tobii_enumerate_local_device_urls", reinterpret_cast<void*>(&Enumerate)},
        {"tobii_device_create", reinterpret_cast<void*>(&DeviceCreate)},
        {"tobii_device_destroy", reinterpret_cast<void*>(&DeviceDestroy)},
        {"tobii_gaze_point_subscribe", reinterpret_cast<void*>(&Subscribe)},
        {"tobii_gaze_point_unsubscribe", reinterpret_cast<void*>(&Unsubscribe)},
        {"tobii_wait_for_callbacks", reinterpret_cast<void*>(&WaitForCallbacks)},
        {"tobii_device_process_callbacks", reinterpret_cast<void*>(&ProcessCallbacks)},
        {"tobii_device_reconnect", reinterpret_cast<void*>(&Reconnect)},
    };
    for (const auto& e : table)
      if (std::strcmp(e.name, name) == 0) return e.fn;
    return nullptr;
  }

  std::u16string registeredAt_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Wait> script_;
  std::deque<Wait> pending_;
  std::vector<std::string> calls_;
  tobii_gaze_point_callback_t callback_ = nullptr;
  void* userData_ = nullptr;
  std::size_t processed_ = 0;
  bool drained_ = false;
};

}  // namespace velmor::test
