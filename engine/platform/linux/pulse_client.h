#pragma once

// A PulseAudio client: a context on its own threaded main loop, connected
// without starting a server. Capture and playback each make their own.

#include <pulse/pulseaudio.h>

namespace velmor::platform {

// How long connecting or waiting for the stream may take before the
// server counts as not answering.
constexpr pa_usec_t kConnectTimeoutUs = 5 * PA_USEC_PER_SEC;

// A context on its own main-loop thread. Callbacks run on that thread with
// the loop's lock held; everything else takes the lock (Lock) first.
class PulseClient {
 public:
  PulseClient() = default;
  ~PulseClient() {
    if (loop_) {
      pa_threaded_mainloop_lock(loop_);
      DisarmDeadline();
      if (ctx_) {
        pa_context_set_state_callback(ctx_, nullptr, nullptr);
        pa_context_disconnect(ctx_);
        pa_context_unref(ctx_);
      }
      pa_threaded_mainloop_unlock(loop_);
      pa_threaded_mainloop_stop(loop_);
      pa_threaded_mainloop_free(loop_);
    }
  }
  PulseClient(const PulseClient&) = delete;
  PulseClient& operator=(const PulseClient&) = delete;

  // Connects to the server the environment and client.conf name; false when
  // there is none or it does not answer in time.
  bool Connect() {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return false;
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Velmor");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "velmor");
    ctx_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Velmor", props);
    pa_proplist_free(props);
    if (!ctx_) return false;
    pa_context_set_state_callback(ctx_, &PulseClient::OnContextState, this);
    if (pa_threaded_mainloop_start(loop_) < 0) return false;

    Lock lock(*this);
    if (pa_context_connect(ctx_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    ArmDeadline();
    for (;;) {
      pa_context_state_t s = pa_context_get_state(ctx_);
      if (s == PA_CONTEXT_READY) break;
      if (!PA_CONTEXT_IS_GOOD(s) || deadlinePassed_) return false;
      Wait();
    }
    DisarmDeadline();
    return true;
  }

  // Holds the main loop's lock for a scope.
  class Lock {
   public:
    explicit Lock(PulseClient& c) : loop_(c.loop_) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  pa_context* context() const { return ctx_; }
  pa_threaded_mainloop* loop() const { return loop_; }
  bool Good() const { return PA_CONTEXT_IS_GOOD(pa_context_get_state(ctx_)); }

  // With the lock held: sleeps until a callback signals.
  void Wait() { pa_threaded_mainloop_wait(loop_); }
  void Signal() { pa_threaded_mainloop_signal(loop_, 0); }

  // With the lock held: runs `op` to its end (or the context's failure).
  bool Finish(pa_operation* op) {
    if (!op) return false;
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && Good()) Wait();
    bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
    if (!done) pa_operation_cancel(op);
    pa_operation_unref(op);
    return done;
  }

  // With the lock held: a timer that wakes Wait and sets deadlinePassed_.
  void ArmDeadline() {
    deadlinePassed_ = false;
    DisarmDeadline();
    deadline_ = pa_context_rttime_new(ctx_, pa_rtclock_now() + kConnectTimeoutUs,
                                      &PulseClient::OnDeadline, this);
  }
  void DisarmDeadline() {
    if (deadline_) {
      pa_threaded_mainloop_get_api(loop_)->time_free(deadline_);
      deadline_ = nullptr;
    }
  }
  bool deadlinePassed() const { return deadlinePassed_; }

  // Called on the loop's thread for every change of the context's state,
  // after it has woken any waiter.
  void SetStateListener(void (*fn)(void*), void* data) {
    stateListener_ = fn;
    stateListenerData_ = data;
  }

 private:
  static void OnContextState(pa_context*, void* self) {
    auto* c = static_cast<PulseClient*>(self);
    c->Signal();
    if (c->stateListener_) c->stateListener_(c->stateListenerData_);
  }
  static void OnDeadline(pa_mainloop_api* api, pa_time_event* e, const struct timeval*,
                         void* self) {
    auto* c = static_cast<PulseClient*>(self);
    api->time_free(e);
    c->deadline_ = nullptr;
    c->deadlinePassed_ = true;
    c->Signal();
  }

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* ctx_ = nullptr;
  pa_time_event* deadline_ = nullptr;
  bool deadlinePassed_ = false;
  void (*stateListener_)(void*) = nullptr;
  void* stateListenerData_ = nullptr;
};

}  // namespace velmor::platform
