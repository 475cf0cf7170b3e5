// The accessible name of the element at a screen point, through the
// accessibility bus (AT-SPI): the showing top-level windows of every
// application that contain the point, the active one first, and in it the
// deepest object at the point. Used by the speech thread alone.

#include <atspi/atspi.h>

#include <mutex>

#include "engine/core/text.h"
#include "engine/platform/linux/speech_linux.h"

namespace velmor::platform::linux_backend {
namespace {

// One slow application must not hold the reader for long.
constexpr int kCallTimeoutMs = 800;
constexpr int kMaxDepth = 64;

bool Ready() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    ready = atspi_init() >= 0;
    if (ready) atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
  });
  return ready;
}

void Drop(GError*& e) {
  if (e) g_error_free(e);
  e = nullptr;
}

bool HasState(AtspiAccessible* a, AtspiStateType state) {
  AtspiStateSet* set = atspi_accessible_get_state_set(a);
  const bool has = set && atspi_state_set_contains(set, state);
  if (set) g_object_unref(set);
  return has;
}

bool Contains(AtspiAccessible* a, Point p) {
  AtspiComponent* c = atspi_accessible_get_component_iface(a);
  if (!c) return false;
  GError* e = nullptr;
  const bool in = atspi_component_contains(c, p.x, p.y, ATSPI_COORD_TYPE_SCREEN, &e);
  Drop(e);
  g_object_unref(c);
  return in;
}

// The deepest object at the point under `top` (a reference the caller owns
// and hands over).
AtspiAccessible* DeepestAt(AtspiAccessible* top, Point p) {
  AtspiAccessible* cur = top;
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    AtspiComponent* c = atspi_accessible_get_component_iface(cur);
    if (!c) break;
    GError* e = nullptr;
    AtspiAccessible* child =
        atspi_component_get_accessible_at_point(c, p.x, p.y, ATSPI_COORD_TYPE_SCREEN, &e);
    Drop(e);
    g_object_unref(c);
    if (!child) break;
    if (child == cur) {
      g_object_unref(child);
      break;
    }
    g_object_unref(cur);
    cur = child;
  }
  return cur;
}

}  // namespace

std::u16string AccessibleNameAt(Point p) {
  if (!Ready()) return {};
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return {};
  AtspiAccessible* chosen = nullptr;
  bool chosenActive = false;
  GError* e = nullptr;
  const gint apps = atspi_accessible_get_child_count(desktop, &e);
  Drop(e);
  for (gint i = 0; i < apps && !chosenActive; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, &e);
    Drop(e);
    if (!app) continue;
    const gint windows = atspi_accessible_get_child_count(app, &e);
    Drop(e);
    for (gint j = 0; j < windows && !chosenActive; ++j) {
      AtspiAccessible* w = atspi_accessible_get_child_at_index(app, j, &e);
      Drop(e);
      if (!w) continue;
      if (HasState(w, ATSPI_STATE_SHOWING) && Contains(w, p)) {
        const bool active = HasState(w, ATSPI_STATE_ACTIVE);
        if (!chosen || active) {
          if (chosen) g_object_unref(chosen);
          chosen = w;
          chosenActive = active;
          continue;
        }
      }
      g_object_unref(w);
    }
    g_object_unref(app);
  }
  g_object_unref(desktop);
  if (!chosen) return {};
  AtspiAccessible* deepest = DeepestAt(chosen, p);
  gchar* name = atspi_accessible_get_name(deepest, &e);
  Drop(e);
  std::u16string out = name ? Utf8ToWide(name) : std::u16string();
  g_free(name);
  g_object_unref(deepest);
  return out;
}

}  // namespace velmor::platform::linux_backend
