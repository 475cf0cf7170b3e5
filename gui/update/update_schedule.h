#pragma once

// When the silent update checks run: once a minute after start, then every
// four hours, each one passed over while the user is busy (busy_check.h).
// The timers are the application's, not the main window's; tests give the
// schedule timers on a fake clock.

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace velmor::gui {

inline constexpr std::chrono::milliseconds kFirstUpdateCheck{60000};
inline constexpr std::chrono::milliseconds kUpdateCheckInterval{14400000};

// A timer the schedule starts once.
class ScheduleTimer {
 public:
  virtual ~ScheduleTimer() = default;
  virtual void start(std::chrono::milliseconds interval, bool singleShot,
                     std::function<void()> onTimeout) = 0;
};

using ScheduleTimerFactory = std::function<std::unique_ptr<ScheduleTimer>()>;

// QTimers parented to `owner` (the application object).
ScheduleTimerFactory QtScheduleTimers(QObject* owner);

class UpdateSchedule {
 public:
  // `busy` is asked at each due moment; when it says no, `check` runs.
  UpdateSchedule(const ScheduleTimerFactory& timers, std::function<bool()> busy,
                 std::function<void()> check);

 private:
  void due();

  std::function<bool()> busy_;
  std::function<void()> check_;
  std::unique_ptr<ScheduleTimer> first_;
  std::unique_ptr<ScheduleTimer> repeating_;
};

}  // namespace velmor::gui
