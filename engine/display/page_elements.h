#pragma once

// Page elements: the clickable controls of the foreground window, found on
// a thread of its own, filtered, numbered and outlined in the grid window,
// clicked by number. GUI thread, except where said.

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/wheel_file.h"
#include "engine/platform/argb_image.h"
#include "engine/platform/page_elements.h"

namespace velmor::overlay {

inline constexpr std::size_t kMaxPageElements = 99;
// A scan that has not answered by then counts as empty: one application
// that never answers must not leave the feature busy for good.
inline constexpr std::uint32_t kPageElementsTimeLimitMs = 3000;

// Whether `r` is a near-duplicate of `q`: they intersect, the intersection
// covers more than 85 % of the smaller, and the smaller is more than 55 %
// of the larger.
bool NearDuplicate(const platform::Rect& q, const platform::Rect& r);

// The elements worth numbering, in the order found, at most 99: enabled
// and on screen, of a clickable type (or focusable and not a document,
// window or pane), 8 pixels or more each way and at most 900 x 700
// (1400 x 1000 in browser mode), meeting the area, and no near-duplicate
// of one already taken.
std::vector<platform::Rect> FilterPageElements(const platform::PageElementsScan& scan,
                                               bool browserMode);

class PageElements {
 public:
  PageElements();
  // Waits for scans that have ended; one still waiting for its application
  // is left to end on its own (it touches nothing of this object's).
  ~PageElements();
  PageElements(const PageElements&) = delete;
  PageElements& operator=(const PageElements&) = delete;

  // Commands 10 and 12: starts a scan unless one is under way; false when
  // one is (or no thread could start). The time limit's timer is set.
  bool Start(bool browserMode);
  // The main window's message for the scan of `generation` (wParam): true
  // when its result is taken and not empty, to be shown with ShowTaken. A
  // result of an older scan, or one that came after a hide or the time
  // limit, is dropped.
  bool TakeResult(std::uintptr_t generation);
  // Draws and shows the elements of the result taken last.
  void ShowTaken(const Rgb& segmentColor);
  // The time limit's timer: a scan still busy is given up, as a hide does.
  void OnTimeLimit();
  // Command 11: no longer busy; the window hidden if the elements show.
  void Hide();
  // The window hidden if the elements show; a scan under way goes on.
  void HideWindow();
  // Element n (1-based): hides the elements and gives its centre; nothing
  // when they do not show or n is beyond the list.
  std::optional<platform::Point> Take(int n);

  bool Shown() const { return shown_; }
  bool Busy() const { return busy_.load(); }
  const std::vector<platform::Rect>& Elements() const { return elements_; }
  const platform::Rect& Area() const { return area_; }

  // Scans still running, and a wait (real time) until none is. For tests.
  bool WaitForScansIdle(std::int64_t timeoutMs);

 private:
  struct Result {
    platform::Rect area;
    std::vector<platform::Rect> elements;
  };
  // What a scan's thread shares with this object; it may outlive it.
  struct Shared {
    std::mutex mutex;
    std::map<std::uintptr_t, Result> results;
    int running = 0;
  };
  struct Scan {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  void ReapEndedScans();

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::atomic<bool> busy_{false};
  std::uintptr_t generation_ = 0;
  bool shown_ = false;
  platform::Rect area_;
  std::vector<platform::Rect> elements_;
  platform::ArgbImage image_;
  std::list<Scan> scans_;
};

}  // namespace velmor::overlay
