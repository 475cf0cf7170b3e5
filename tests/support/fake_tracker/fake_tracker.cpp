// A stand-in for the eye tracker's stream engine library. It offers one
// device, "fake://tracker", and plays a script: the file named by
// VELMOR_FAKE_TRACKER_SCRIPT, read when the API is created and again at
// every wait, so a test can append to it while the library runs. Lines:
//
//   nodevice               enumeration finds no device
//   enumerate-delay MS     enumeration takes MS milliseconds
//   point X Y [N [MS]]     N waits (default 1), each after MS ms (default
//                          16), deliver the point X, Y (0..1)
//   invalid X Y            one wait delivers a point marked not valid
//   lose N                 the next N waits fail (the device dropped out)
//
// With nothing to play, a wait times out after 20 ms. Every call the
// engine makes is appended, one line each, to the file named by
// VELMOR_FAKE_TRACKER_LOG when set.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/display/gaze_stream_api.h"

#if defined(_WIN32)
#define FAKE_TRACKER_API extern "C" __declspec(dllexport)
#else
#define FAKE_TRACKER_API extern "C" __attribute__((visibility("default")))
#endif

namespace {

struct Event {
  enum Kind { kPoint, kLose } kind = kPoint;
  float x = 0, y = 0;
  bool valid = true;
  int delayMs = 16;
};

struct Tracker {
  std::mutex mutex;
  std::streamoff offset = 0;
  std::deque<Event> events;
  bool noDevice = false;
  int enumerateDelayMs = 0;
  tobii_gaze_point_callback_t callback = nullptr;
  void* userData = nullptr;
  std::deque<Event> pending;
};

Tracker& T() {
  static Tracker t;
  return t;
}

char g_api, g_device;

void Log(const std::string& line) {
  const char* path = std::getenv("VELMOR_FAKE_TRACKER_LOG");
  if (!path || !*path) return;
  std::ofstream out(path, std::ios::app);
  out << line << '\n';
}

// Reads the script's complete new lines. Caller holds the mutex.
void ReadScript(Tracker& t) {
  const char* path = std::getenv("VELMOR_FAKE_TRACKER_SCRIPT");
  if (!path || !*path) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  in.seekg(t.offset);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // no newline yet: read it when it is complete
    t.offset = in.tellg();
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "nodevice") {
      t.noDevice = true;
    } else if (word == "enumerate-delay") {
      words >> t.enumerateDelayMs;
    } else if (word == "point" || word == "invalid") {
      Event e;
      int count = 1;
      words >> e.x >> e.y;
      e.valid = word == "point";
      if (e.valid && (words >> count)) words >> e.delayMs;
      for (int i = 0; i < count; ++i) t.events.push_back(e);
    } else if (word == "lose") {
      int count = 0;
      words >> count;
      Event e;
      e.kind = Event::kLose;
      for (int i = 0; i < count; ++i) t.events.push_back(e);
    }
  }
}

void Sleep(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

FAKE_TRACKER_API tobii_error_t tobii_api_create(tobii_api_t** api, tobii_custom_alloc_t const*,
                                                tobii_custom_log_t const*) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  ReadScript(t);
  Log("api create");
  *api = reinterpret_cast<tobii_api_t*>(&g_api);
  return TOBII_ERROR_NO_ERROR;
}

FAKE_TRACKER_API tobii_error_t tobii_api_destroy(tobii_api_t*) {
  Log("api destroy");
  return TOBII_ERROR_NO_ERROR;
}

FAKE_TRACKER_API tobii_error_t tobii_enumerate_local_device_urls(
    tobii_api_t*, tobii_device_url_receiver_t receiver, void* userData) {
  bool none;
  int delay;
  {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    none = t.noDevice;
    delay = t.enumerateDelayMs;
  }
  Log("enumerate");
  Sleep(delay);
  if (!none) receiver("fake://tracker", userData);
  return TOBII_ERROR_NO_ERROR;
}

FAKE_TRACKER_API tobii_error_t tobii_device_create(tobii_api_t*, char const* url,
                                                   tobii_field_of_use_t use,
                                                   tobii_device_t** device) {
  Log(std::string("device create ") + url +
      (use == TOBII_FIELD_OF_USE_INTERACTIVE ? " interactive" : ""));
  *device = reinterpret_cast<tobii_device_t*>(&g_device);
  return TOBII_ERROR_NO_ERROR;
}

FAKE_TRACKER_API tobii_error_t tobii_device_destroy(tobii_device_t*) {
  Log("device destroy");
  return TOBII_ERROR_NO_ERROR;
}

FAKE_TRACKER_API tobii_error_t tobii_gaze_point_subscribe(tobii_device_t*,
                                                          tobii_gaze_point_callback_t callback,
                                                          void* userData) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  t.callback = callback;
  t.userData = userData;
  Log("subscribe");
  return TOBII_ERROR_NO_ERROR;
}

FAKE_TRACKER_API tobii_error_t tobii_gaze_point_unsubscribe(tobii_device_t*) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  t.callback = nullptr;
  Log("unsubscribe");
  return TOBII_ERROR_NO_ERROR;
}

FAKE_TRACKER_API tobii_error_t tobii_wait_for_callbacks(int, tobii_device_t* const*) {
  Event e;
  {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    ReadScript(t);
    if (t.events.empty()) {
      e.kind = Event::kPoint;
      e.delayMs = -1;
    } else {
      e = t.events.front();
      t.events.pop_front();
    }
  }
  if (e.delayMs < 0) {
    Sleep(20);
    return TOBII_ERROR_TIMED_OUT;
  }
  if (e.kind == Event::kLose) {
    Log("wait failed");
    return 5;
  }
  Sleep(e.delayMs);
  auto& t = T();
  std::lock_guard lock(t.mutex);
  t.pending.push_back(e);
  return TOBII_ERROR_NO_ERROR;
}

#if !defined(FAKE_TRACKER_INCOMPLETE)
FAKE_TRACKER_API tobii_error_t tobii_device_process_callbacks(tobii_device_t*) {
  std::deque<Event> points;
  tobii_gaze_point_callback_t cb;
  void* data;
  {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    points.swap(t.pending);
    cb = t.callback;
    data = t.userData;
  }
  for (const auto& e : points) {
    tobii_gaze_point_t p{};
    p.timestamp_us = 0;
    p.validity = e.valid ? TOBII_VALIDITY_VALID : TOBII_VALIDITY_INVALID;
    p.position_xy[0] = e.x;
    p.position_xy[1] = e.y;
    if (cb) cb(&p, data);
  }
  return TOBII_ERROR_NO_ERROR;
}
#endif

FAKE_TRACKER_API tobii_error_t tobii_device_reconnect(tobii_device_t*) {
  Log("reconnect");
  return TOBII_ERROR_NO_ERROR;
}
