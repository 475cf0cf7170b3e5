/*
 * Finds the clickable controls of the foreground window on a thread per scan, filters them, and
 * outlines them in the grid window for clicking by number. Start bumps a generation, runs the
 * platform scan and FilterPageElements on a new thread, and stores the result under that
 * generation in a Shared block held by shared_ptr. The thread then posts WM_OVL_ELEMENTS carrying
 * the generation. On the GUI thread, TakeResult accepts it only if it is the newest generation and
 * the object is still busy. ShowTaken then draws the elements, and Take(n) hides them and returns
 * element n's centre.
 */
#include "engine/display/page_elements.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/core/engine_messages.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/overlay_window.h"
#include "engine/render/overlay_renderer.h"

namespace velmor::overlay {

using platform::OverlayKind;
using platform::Point;
using platform::Rect;
namespace ct = platform::control_type;

namespace {

// Controls of these types count as clickable whatever their focusable flag.
constexpr int kClickableTypes[] = {
    ct::kButton,   ct::kSplitButton, ct::kCheckBox, ct::kRadioButton, ct::kComboBox,
    ct::kEdit,     ct::kHyperlink,   ct::kListItem, ct::kMenuItem,    ct::kTabItem,
    ct::kTreeItem, ct::kSlider,      ct::kSpinner,
};

bool Clickable(const platform::AccessibleElement& e) {
  if (std::find(std::begin(kClickableTypes), std::end(kClickableTypes), e.controlType) !=
      std::end(kClickableTypes))
    return true;
  // Any other type counts only if focusable and not a document, window or pane, which would
  // outline whole regions.
  return e.focusable && e.controlType != ct::kDocument && e.controlType != ct::kWindow &&
         e.controlType != ct::kPane;
}

bool Intersect(const Rect& a, const Rect& b, Rect* out = nullptr) {
  const Rect i{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // Rectangles that only touch share no area: a.right == b.left gives left >= right, so no
  // intersection.
  if (i.left >= i.right || i.top >= i.bottom) return false;
  if (out) *out = i;
  return true;
}

double AreaOf(const Rect& r) {
  return static_cast<double>(r.Width()) * static_cast<double>(r.Height());
}

}  // namespace

bool NearDuplicate(const Rect& q, const Rect& r) {
  Rect common;
  if (!Intersect(q, r, &common)) return false;
  const double smaller = std::min(AreaOf(q), AreaOf(r));
  const double larger = std::max(AreaOf(q), AreaOf(r));
  // A 90x90 rectangle inside a 100x100 one: the common area is 8100/8100 = 1 > 0.85 and 8100/10000
  // = 0.81 > 0.55, so it is a duplicate; a 50x50 inside gives 2500/10000 = 0.25, so both are kept.
  return AreaOf(common) / smaller > 0.85 && smaller / larger > 0.55;
}

std::vector<Rect> FilterPageElements(const platform::PageElementsScan& scan, bool browserMode) {
  const int maxWidth = browserMode ? 1400 : 900;
  const int maxHeight = browserMode ? 1000 : 700;
  std::vector<Rect> taken;
  for (const auto& e : scan.elements) {
    // The cap is checked before each element, so at most kMaxPageElements are taken.
    if (taken.size() >= kMaxPageElements) break;
    if (!e.enabled || e.offScreen || !Clickable(e)) continue;
    const Rect& r = e.rect;
    if (r.Width() < 8 || r.Height() < 8 || r.Width() > maxWidth || r.Height() > maxHeight) continue;
    if (!Intersect(r, scan.area)) continue;
    // Compared only against elements already taken, so the first of a near-duplicate pair in scan
    // order is the one kept.
    if (std::any_of(taken.begin(), taken.end(), [&](const Rect& q) { return NearDuplicate(q, r); }))
      continue;
    taken.push_back(r);
  }
  return taken;
}

PageElements::PageElements() = default;

PageElements::~PageElements() {
  // A zero timeout checks the running count once without waiting.
  WaitForScansIdle(0);
  for (auto& s : scans_) {
    if (s.ended->load()) {
      s.thread.join();
    } else {
      // The thread's lambda holds its own shared_ptr to the Shared block, so the results map and
      // mutex stay alive after this object is gone.
      s.thread.detach();
    }
  }
}

void PageElements::ReapEndedScans() {
  for (auto it = scans_.begin(); it != scans_.end();) {
    if (it->ended->load()) {
      it->thread.join();
      it = scans_.erase(it);
    } else {
      ++it;
    }
  }
}

bool PageElements::Start(bool browserMode) {
  // Only one scan is busy at a time; the exchange both tests and claims it.
  if (busy_.exchange(true)) return false;
  // Pre-incremented, so the first scan is generation 1 and each later scan's number is newer than
  // any result still in flight.
  const std::uintptr_t generation = ++generation_;
  ReapEndedScans();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  {
    // Counted before the thread exists, so WaitForScansIdle cannot see zero between the thread's
    // start and its own count.
    std::lock_guard lock(shared_->mutex);
    ++shared_->running;
  }
  try {
    std::thread t([shared = shared_, ended, generation, browserMode] {
      const platform::PageElementsScan scan = platform::ScanPageElements(browserMode);
      Result result{scan.area, FilterPageElements(scan, browserMode)};
      {
        std::lock_guard lock(shared->mutex);
        shared->results[generation] = std::move(result);
      }
      platform::PostEngineMessage(WM_OVL_ELEMENTS, generation);
      // Counted as running until its message is out, so a wait for the
      // scans also waits for their messages.
      {
        std::lock_guard lock(shared->mutex);
        --shared->running;
      }
      ended->store(true);
    });
    scans_.push_back({std::move(t), std::move(ended)});
  } catch (const std::system_error&) {
    std::lock_guard lock(shared_->mutex);
    --shared_->running;
    busy_.store(false);
    return false;
  }
  platform::SetEngineTimer(kTimerElementsLimit, kPageElementsTimeLimitMs);
  return true;
}

bool PageElements::TakeResult(std::uintptr_t generation) {
  std::optional<Result> result;
  {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->results.find(generation);
    if (it == shared_->results.end()) return false;  // made up, or taken already
    result = std::move(it->second);
    // The entry is erased even when the checks below drop it, so stale results do not pile up in
    // the map.
    shared_->results.erase(it);
  }
  // An older scan's answer, or one that came after a hide or the time
  // limit: dropped.
  if (generation != generation_ || !busy_.exchange(false)) return false;
  platform::KillEngineTimer(kTimerElementsLimit);
  // An empty result still ends the busy state and the timer, but nothing is shown.
  if (result->elements.empty()) return false;
  area_ = result->area;
  elements_ = std::move(result->elements);
  return true;
}

void PageElements::ShowTaken(const Rgb& segmentColor) {
  render::ElementsView view;
  view.width = area_.Width();
  view.height = area_.Height();
  view.segmentColor = segmentColor;
  // Window-relative coordinates: with the area at (100, 50), a rectangle (120, 60, 200, 90) is
  // drawn at (20, 10, 100, 40).
  for (const Rect& r : elements_)
    view.rects.push_back(
        {r.left - area_.left, r.top - area_.top, r.right - area_.left, r.bottom - area_.top});
  render::DrawElements(view, image_);
  platform::ShowOverlay(OverlayKind::kGrid, {area_.left, area_.top}, image_);
  shown_ = true;
}

void PageElements::OnTimeLimit() {
  platform::KillEngineTimer(kTimerElementsLimit);
  busy_.store(false);
}

void PageElements::Hide() {
  busy_.store(false);
  platform::KillEngineTimer(kTimerElementsLimit);
  HideWindow();
}

void PageElements::HideWindow() {
  if (!shown_) return;
  shown_ = false;
  platform::HideOverlay(OverlayKind::kGrid);
}

std::optional<Point> PageElements::Take(int n) {
  // n is 1-based: n = 1 is elements_[0], and 0 or more than the count gives nothing.
  if (!shown_ || n < 1 || static_cast<std::size_t>(n) > elements_.size()) return std::nullopt;
  shown_ = false;
  platform::HideOverlay(OverlayKind::kGrid);
  const Rect& r = elements_[static_cast<std::size_t>(n - 1)];
  // Integer centre: left 10, right 21 gives x = 15.
  return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool PageElements::WaitForScansIdle(std::int64_t timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->running == 0) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Polls every millisecond under the mutex until the count reaches zero or the deadline passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace velmor::overlay
