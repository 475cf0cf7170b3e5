// Page elements on Windows through Active Accessibility (IAccessible): the
// objects of the foreground window and, in normal mode, the taskbar's,
// their roles mapped onto UI Automation's control types and their states
// onto enabled, off-screen and focusable. Every window's standard controls
// answer it, and the system proxies it for UI Automation providers.
//
// On its own thread with its own COM apartment; it touches nothing of the
// engine's.

#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <vector>

#include "engine/platform/page_elements.h"
#include "engine/platform/win32/page_elements_win32.h"

namespace velmor::platform {

namespace {

namespace ct = control_type;

// IAccessible's interface id, spelled out: the import library's
// IID_IAccessible is a symbol of oleacc.dll, and linked as an ordinary
// object it reads the import stub's code bytes, so every query for the
// interface failed.
constexpr IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct RoleType {
  long role;
  int type;
};
constexpr RoleType kRoles[] = {
    {ROLE_SYSTEM_PUSHBUTTON, ct::kButton},
    {ROLE_SYSTEM_BUTTONMENU, ct::kSplitButton},
    {ROLE_SYSTEM_BUTTONDROPDOWN, ct::kSplitButton},
    {ROLE_SYSTEM_CHECKBUTTON, ct::kCheckBox},
    {ROLE_SYSTEM_RADIOBUTTON, ct::kRadioButton},
    {ROLE_SYSTEM_COMBOBOX, ct::kComboBox},
    {ROLE_SYSTEM_TEXT, ct::kEdit},
    {ROLE_SYSTEM_LINK, ct::kHyperlink},
    {ROLE_SYSTEM_LISTITEM, ct::kListItem},
    {ROLE_SYSTEM_MENUITEM, ct::kMenuItem},
    {ROLE_SYSTEM_PAGETAB, ct::kTabItem},
    {ROLE_SYSTEM_OUTLINEITEM, ct::kTreeItem},
    {ROLE_SYSTEM_SLIDER, ct::kSlider},
    {ROLE_SYSTEM_SPINBUTTON, ct::kSpinner},
    {ROLE_SYSTEM_DOCUMENT, ct::kDocument},
    {ROLE_SYSTEM_WINDOW, ct::kWindow},
    {ROLE_SYSTEM_CLIENT, ct::kPane},
    {ROLE_SYSTEM_PANE, ct::kPane},
};

int ControlTypeOf(long role) {
  for (const RoleType& r : kRoles)
    if (r.role == role) return r.type;
  return 0;
}

// Walked depth-first; in browser mode the first document found is the page.
struct Walk {
  std::vector<AccessibleElement> all, page;
  bool browser = false;
  bool pageFound = false;
  Rect pageRect;
  std::size_t visited = 0;
};
constexpr std::size_t kMaxVisited = 20000;

VARIANT ChildId(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

void Visit(IAccessible* acc, long id, Walk& walk, bool inPage, int depth,
           bool clientOfWindow = false);

// False when the object cannot list its children at all.
bool Children(IAccessible* acc, Walk& walk, bool inPage, int depth) {
  if (depth > 64) return true;
  long count = 0;
  if (FAILED(acc->get_accChildCount(&count))) return false;
  if (count <= 0) return true;
  count = std::min<long>(count, 5000);
  std::vector<VARIANT> kids(static_cast<std::size_t>(count));
  long got = 0;
  if (FAILED(AccessibleChildren(acc, 0, count, kids.data(), &got))) return false;
  for (long i = 0; i < got; ++i) {
    VARIANT& v = kids[static_cast<std::size_t>(i)];
    if (walk.visited < kMaxVisited) {
      if (v.vt == VT_DISPATCH && v.pdispVal) {
        IAccessible* child = nullptr;
        if (SUCCEEDED(
                v.pdispVal->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&child)))) {
          Visit(child, CHILDID_SELF, walk, inPage, depth + 1);
          child->Release();
        }
      } else if (v.vt == VT_I4) {
        Visit(acc, v.lVal, walk, inPage, depth + 1);
      }
    }
    VariantClear(&v);
  }
  return true;
}

void Visit(IAccessible* acc, long id, Walk& walk, bool inPage, int depth, bool clientOfWindow) {
  ++walk.visited;
  VARIANT self = ChildId(id);
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  AccessibleElement e;
  long roleId = 0;
  if (SUCCEEDED(acc->get_accRole(self, &role)) && role.vt == VT_I4) {
    roleId = role.lVal;
    e.controlType = ControlTypeOf(roleId);
  }
  if (SUCCEEDED(acc->get_accState(self, &state)) && state.vt == VT_I4) {
    e.enabled = (state.lVal & STATE_SYSTEM_UNAVAILABLE) == 0;
    e.offScreen = (state.lVal & (STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE)) != 0;
    e.focusable = (state.lVal & STATE_SYSTEM_FOCUSABLE) != 0;
  }
  VariantClear(&role);
  VariantClear(&state);
  long x = 0, y = 0, w = 0, h = 0;
  const bool hasRect = SUCCEEDED(acc->accLocation(&x, &y, &w, &h, self));
  e.rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w),
            static_cast<int>(y + h)};
  const bool candidate = (e.controlType != 0 && e.controlType != ct::kDocument &&
                          e.controlType != ct::kWindow && e.controlType != ct::kPane) ||
                         e.focusable;
  if (candidate && hasRect) {
    walk.all.push_back(e);
    if (inPage) walk.page.push_back(e);
  }
  bool page = inPage;
  if (walk.browser && !walk.pageFound && e.controlType == ct::kDocument && hasRect) {
    walk.pageFound = page = true;
    walk.pageRect = e.rect;
  }
  // Simple elements (a child id) have no children of their own; what is not
  // showing holds nothing that shows.
  if (id != CHILDID_SELF || e.offScreen) return;
  if (Children(acc, walk, page, depth) || clientOfWindow || depth > 64) return;
  // A window object that cannot list its parts (its frame and its client
  // area; Wine's answers nothing but the interface) still has a client
  // area: walk that.
  HWND window = nullptr;
  IAccessible* client = nullptr;
  if (SUCCEEDED(WindowFromAccessibleObject(acc, &window)) && window &&
      SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                           reinterpret_cast<void**>(&client))) &&
      client) {
    Visit(client, CHILDID_SELF, walk, page, depth + 1, true);
    client->Release();
  }
}

void WalkWindow(HWND w, Walk& walk, bool inPage) {
  IAccessible* acc = nullptr;
  if (FAILED(AccessibleObjectFromWindow(w, static_cast<DWORD>(OBJID_WINDOW), kIidAccessible,
                                        reinterpret_cast<void**>(&acc))) ||
      !acc)
    return;
  Visit(acc, CHILDID_SELF, walk, inPage, 0);
  acc->Release();
}

// Browser mode: the first visible child window larger than 200 x 200 whose
// class is a browser's page.
struct PageSearch {
  HWND found = nullptr;
};

BOOL CALLBACK FindPageWindow(HWND w, LPARAM param) {
  auto* search = reinterpret_cast<PageSearch*>(param);
  wchar_t name[128] = {};
  if (!IsWindowVisible(w) || GetClassNameW(w, name, 128) == 0) return TRUE;
  RECT r{};
  GetWindowRect(w, &r);
  if (r.right - r.left <= 200 || r.bottom - r.top <= 200) return TRUE;
  for (const wchar_t* page :
       {L"Chrome_RenderWidgetHostHWND", L"MozillaWindowClass", L"MozillaContentWindowClass"}) {
    if (std::wcsstr(name, page)) {
      search->found = w;
      return FALSE;
    }
  }
  return TRUE;
}

Rect Cut(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

std::vector<AccessibleElement> ElementsOfWindow(HWND window) {
  Walk walk;
  WalkWindow(window, walk, false);
  return std::move(walk.all);
}

PageElementsScan ScanPageElements(bool browserMode) {
  PageElementsScan scan;
  const HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  HWND fg = GetForegroundWindow();
  scan.area = MonitorOfWindow(reinterpret_cast<WindowId>(fg));
  DWORD process = 0;
  if (fg) GetWindowThreadProcessId(fg, &process);
  // Not the engine's own windows.
  if (fg && IsWindowVisible(fg) && process != GetCurrentProcessId()) {
    Walk walk;
    walk.browser = browserMode;
    if (browserMode) {
      PageSearch search;
      EnumChildWindows(fg, FindPageWindow, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        RECT r{};
        GetWindowRect(search.found, &r);
        scan.area = Cut(scan.area, {static_cast<int>(r.left), static_cast<int>(r.top),
                                    static_cast<int>(r.right), static_cast<int>(r.bottom)});
        walk.browser = false;
        WalkWindow(search.found, walk, false);
        scan.elements = std::move(walk.all);
      } else {
        WalkWindow(fg, walk, false);
        if (walk.pageFound) {
          scan.area = Cut(scan.area, walk.pageRect);
          scan.elements = std::move(walk.page);
        } else {
          scan.elements = std::move(walk.all);
        }
      }
    } else {
      WalkWindow(fg, walk, false);
      if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr); tray && IsWindowVisible(tray))
        WalkWindow(tray, walk, false);
      scan.elements = std::move(walk.all);
    }
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return scan;
}

}  // namespace velmor::platform
