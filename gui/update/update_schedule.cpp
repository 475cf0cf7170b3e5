#include "gui/update/update_schedule.h"

#include <QPointer>
#include <QTimer>

namespace velmor::gui {
namespace {

class QtScheduleTimer : public ScheduleTimer {
 public:
  explicit QtScheduleTimer(QObject* owner) : timer_(new QTimer(owner)) {}
  ~QtScheduleTimer() override { delete timer_.data(); }
  QtScheduleTimer(const QtScheduleTimer&) = delete;
  QtScheduleTimer& operator=(const QtScheduleTimer&) = delete;

  void start(std::chrono::milliseconds interval, bool singleShot,
             std::function<void()> onTimeout) override {
    timer_->setSingleShot(singleShot);
    timer_->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(onTimeout));
    timer_->start(interval);
  }

 private:
  // The owner may go first at the end of the program.
  QPointer<QTimer> timer_;
};

}  // namespace

ScheduleTimerFactory QtScheduleTimers(QObject* owner) {
  return [owner] { return std::make_unique<QtScheduleTimer>(owner); };
}

UpdateSchedule::UpdateSchedule(const ScheduleTimerFactory& timers, std::function<bool()> busy,
                               std::function<void()> check)
    : busy_(std::move(busy)), check_(std::move(check)), first_(timers()), repeating_(timers()) {
  first_->start(kFirstUpdateCheck, true, [this] { due(); });
  repeating_->start(kUpdateCheckInterval, false, [this] { due(); });
}

void UpdateSchedule::due() {
  // A busy moment costs this check only; the next one comes on time.
  if (!busy_()) check_();
}

}  // namespace velmor::gui
