// Page elements on X11 through AT-SPI, the accessibility bus: the objects
// of the active window (the top-level window whose state is "active",
// other than this process's), their roles mapped onto UI Automation's
// control types and their states onto enabled, off-screen and focusable.
//
// libatspi is loaded at run time, so the engine needs no accessibility
// stack to build or start; without it (or without a bus) a scan is empty.
// Its calls are synchronous D-Bus calls, each bounded by libatspi's own
// timeout; scans take turns, as libatspi's connection is one per process.

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "engine/platform/page_elements.h"

namespace velmor::platform {

namespace {

namespace ct = control_type;

// libatspi's types, opaque here, and the constants used (atspi-constants.h).
struct Accessible;
struct StateSet;
struct Component;
struct GError;
struct AtspiRect {
  int x, y, width, height;
};
constexpr int kStateActive = 1;
constexpr int kStateEnabled = 8;
constexpr int kStateFocusable = 11;
constexpr int kStateSensitive = 24;
constexpr int kStateShowing = 25;
constexpr int kCoordScreen = 0;

// AT-SPI roles and the control types they count as.
struct RoleType {
  int role;
  int type;
};
constexpr RoleType kRoles[] = {
    {43, ct::kButton},       // push button
    {62, ct::kButton},       // toggle button
    {7, ct::kCheckBox},      // check box
    {44, ct::kRadioButton},  // radio button
    {11, ct::kComboBox},     // combo box
    {61, ct::kEdit},         // text
    {79, ct::kEdit},         // entry
    {40, ct::kEdit},         // password text
    {88, ct::kHyperlink},    // link
    {32, ct::kListItem},     // list item
    {35, ct::kMenuItem},     // menu item
    {8, ct::kMenuItem},      // check menu item
    {45, ct::kMenuItem},     // radio menu item
    {37, ct::kTabItem},      // page tab
    {91, ct::kTreeItem},     // tree item
    {51, ct::kSlider},       // slider
    {52, ct::kSpinner},      // spin button
    {95, ct::kDocument},     // web document
    {82, ct::kDocument},     // document frame
    {23, ct::kWindow},       // frame
    {69, ct::kWindow},       // window
    {16, ct::kWindow},       // dialog
    {39, ct::kPane},         // panel
    {20, ct::kPane},         // filler
    {49, ct::kPane},         // scroll pane
};

int ControlTypeOf(int role) {
  for (const RoleType& r : kRoles)
    if (r.role == role) return r.type;
  return 0;
}

struct Atspi {
  int (*init)();
  Accessible* (*getDesktop)(int);
  int (*childCount)(Accessible*, GError**);
  Accessible* (*childAt)(Accessible*, int, GError**);
  int (*role)(Accessible*, GError**);
  unsigned (*processId)(Accessible*, GError**);
  StateSet* (*stateSet)(Accessible*);
  int (*stateContains)(StateSet*, int);
  Component* (*component)(Accessible*);
  AtspiRect* (*extents)(Component*, int, GError**);
  void (*unref)(void*);
  void (*free)(void*);
  void (*errorFree)(GError*);
  bool ok = false;
};

template <typename F>
bool Load(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

const Atspi& Library() {
  static const Atspi atspi = [] {
    Atspi a{};
    void* lib = dlopen("libatspi.so.0", RTLD_NOW | RTLD_LOCAL);
    void* gobject = dlopen("libgobject-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* glib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib || !gobject || !glib) return a;
    a.ok = Load(lib, "atspi_init", a.init) && Load(lib, "atspi_get_desktop", a.getDesktop) &&
           Load(lib, "atspi_accessible_get_child_count", a.childCount) &&
           Load(lib, "atspi_accessible_get_child_at_index", a.childAt) &&
           Load(lib, "atspi_accessible_get_role", a.role) &&
           Load(lib, "atspi_accessible_get_process_id", a.processId) &&
           Load(lib, "atspi_accessible_get_state_set", a.stateSet) &&
           Load(lib, "atspi_state_set_contains", a.stateContains) &&
           Load(lib, "atspi_accessible_get_component_iface", a.component) &&
           Load(lib, "atspi_component_get_extents", a.extents) &&
           Load(gobject, "g_object_unref", a.unref) && Load(glib, "g_free", a.free) &&
           Load(glib, "g_error_free", a.errorFree);
    // atspi_init answers 1 when it ran before; only an error (< 0) fails.
    if (a.ok && a.init() < 0) a.ok = false;
    return a;
  }();
  return atspi;
}

// One reference held, and dropped at the end of the scope.
class Ref {
 public:
  Ref(const Atspi& a, void* p) : a_(a), p_(p) {}
  ~Ref() {
    if (p_) a_.unref(p_);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  template <typename T>
  T* as() const {
    return static_cast<T*>(p_);
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  const Atspi& a_;
  void* p_;
};

// Clears an error a call left; true when there was none.
bool Fine(const Atspi& a, GError*& error) {
  if (!error) return true;
  a.errorFree(error);
  error = nullptr;
  return false;
}

bool HasState(const Atspi& a, Accessible* acc, int state) {
  Ref set(a, a.stateSet(acc));
  return set && a.stateContains(set.as<StateSet>(), state) != 0;
}

bool Extents(const Atspi& a, Accessible* acc, Rect& out) {
  Ref component(a, a.component(acc));
  if (!component) return false;
  GError* error = nullptr;
  AtspiRect* r = a.extents(component.as<Component>(), kCoordScreen, &error);
  if (!Fine(a, error) || !r) return false;
  out = {r->x, r->y, r->x + r->width, r->y + r->height};
  a.free(r);
  return true;
}

// Candidates under `acc` in depth-first order (the order found), bounded
// in number so a huge tree cannot run on.
constexpr std::size_t kMaxVisited = 20000;

// In browser mode the first document found is the page: what lies inside
// it goes to `page` too, and its rectangle to `pageRect`.
struct Walk {
  std::vector<AccessibleElement> all, page;
  bool browser = false;
  bool pageFound = false;
  Rect pageRect;
  std::size_t visited = 0;
};

void Collect(const Atspi& a, Accessible* acc, Walk& walk, bool inPage, int depth) {
  if (depth > 64) return;
  GError* error = nullptr;
  const int n = a.childCount(acc, &error);
  if (!Fine(a, error)) return;
  for (int i = 0; i < n && walk.visited < kMaxVisited; ++i) {
    Ref child(a, a.childAt(acc, i, &error));
    if (!Fine(a, error) || !child) continue;
    ++walk.visited;
    Accessible* c = child.as<Accessible>();
    const int role = a.role(c, &error);
    if (!Fine(a, error)) continue;
    AccessibleElement e;
    e.controlType = ControlTypeOf(role);
    Ref set(a, a.stateSet(c));
    if (set) {
      StateSet* s = set.as<StateSet>();
      e.enabled = a.stateContains(s, kStateEnabled) && a.stateContains(s, kStateSensitive);
      e.offScreen = !a.stateContains(s, kStateShowing);
      e.focusable = a.stateContains(s, kStateFocusable) != 0;
    }
    const bool candidate = (e.controlType != 0 && e.controlType != ct::kDocument &&
                            e.controlType != ct::kWindow && e.controlType != ct::kPane) ||
                           e.focusable;
    const bool hasRect = Extents(a, c, e.rect);
    if (candidate && hasRect) {
      walk.all.push_back(e);
      if (inPage) walk.page.push_back(e);
    }
    bool page = inPage;
    if (walk.browser && !walk.pageFound && e.controlType == ct::kDocument && hasRect) {
      walk.pageFound = page = true;
      walk.pageRect = e.rect;
    }
    // What is not showing holds nothing that shows.
    if (!e.offScreen) Collect(a, c, walk, page, depth + 1);
  }
}

std::mutex& ScanMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

PageElementsScan ScanPageElements(bool browserMode) {
  std::lock_guard lock(ScanMutex());
  PageElementsScan scan;
  const Atspi& a = Library();
  if (!a.ok) return scan;
  Ref desktop(a, a.getDesktop(0));
  if (!desktop) return scan;
  GError* error = nullptr;
  const unsigned self = static_cast<unsigned>(getpid());
  const int apps = a.childCount(desktop.as<Accessible>(), &error);
  if (!Fine(a, error)) return scan;
  for (int i = 0; i < apps; ++i) {
    Ref app(a, a.childAt(desktop.as<Accessible>(), i, &error));
    if (!Fine(a, error) || !app) continue;
    const unsigned pid = a.processId(app.as<Accessible>(), &error);
    if (!Fine(a, error) || pid == self) continue;
    const int windows = a.childCount(app.as<Accessible>(), &error);
    if (!Fine(a, error)) continue;
    for (int w = 0; w < windows; ++w) {
      Ref window(a, a.childAt(app.as<Accessible>(), w, &error));
      if (!Fine(a, error) || !window) continue;
      Accessible* win = window.as<Accessible>();
      if (!HasState(a, win, kStateActive)) continue;
      Rect frame;
      if (!Extents(a, win, frame)) continue;
      scan.area = MonitorAt({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
      Walk walk;
      walk.browser = browserMode;
      Collect(a, win, walk, false, 0);
      // Browser mode: the page's elements alone, the area cut to the page;
      // with no page, the window's.
      if (walk.pageFound) {
        const Rect& p = walk.pageRect;
        scan.area = {std::max(scan.area.left, p.left), std::max(scan.area.top, p.top),
                     std::min(scan.area.right, p.right), std::min(scan.area.bottom, p.bottom)};
        scan.elements = std::move(walk.page);
      } else {
        scan.elements = std::move(walk.all);
      }
      return scan;
    }
  }
  return scan;
}

}  // namespace velmor::platform
