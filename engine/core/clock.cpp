/*
 * Reads the standard steady clock in whole milliseconds and sleeps the calling thread; a zero or
 * negative sleep returns at once.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <thread>

namespace velmor {

std::int64_t SteadyClock::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadyClock::SleepMs(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace velmor
