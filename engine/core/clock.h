#pragma once

// Engine time. Every timing rule reads the time and sleeps through the clock
// its engine was built with, so tests run whole timelines on a virtual clock
// without sleeping.

#include <cstdint>

namespace velmor {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a monotonic scale.
  virtual std::int64_t NowMs() = 0;
  // Blocks the calling thread for `ms` milliseconds (a virtual clock just
  // moves its time on).
  virtual void SleepMs(std::int64_t ms) = 0;
};

// The real clock: the steady clock of the standard library. It holds no
// state, so every instance tells the same time.
class SteadyClock final : public Clock {
 public:
  std::int64_t NowMs() override;
  void SleepMs(std::int64_t ms) override;
};

}  // namespace velmor
