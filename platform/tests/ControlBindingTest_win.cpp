#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Application_win.h"
#include "platform/Commands_win.h"
#include "platform/Form_win.h"
#include "platform/Menu_win.h"
#include "platform/MessageBoxes_win.h"
#include "platform/Panel_win.h"

namespace {

// Messages that reached the system classes' own procedures, by window.
std::set<std::pair<HWND, UINT>> classSaw;
WNDPROC editProc = nullptr;
WNDPROC listBoxProc = nullptr;

LRESULT CALLBACK recordingEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  classSaw.insert({window, message});
  return CallWindowProcA(editProc, window, message, wParam, lParam);
}

LRESULT CALLBACK recordingListBox(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  classSaw.insert({window, message});
  return CallWindowProcA(listBoxProc, window, message, wParam, lParam);
}

// A system class whose procedure records what it is given before the real one runs.
const char* recordingClass(const char* base, const char* name, WNDPROC recorder, WNDPROC& original) {
  WNDCLASSA windowClass{};
  GetClassInfoA(nullptr, base, &windowClass);
  original = windowClass.lpfnWndProc;
  windowClass.lpfnWndProc = recorder;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
  return name;
}

class SystemControl : public TControl {
 public:
  SystemControl(TControl& parent, const char* className) {
    create(
        {.className = className, .style = WS_CHILD | WS_VISIBLE, .parent = parent.Handle(), .width = 50, .height = 20});
  }
  using TControl::WndProc;
};

FormSettings testForm() {
  return {.caption = "Binding test", .left = 20, .top = 20, .clientWidth = 300, .clientHeight = 200};
}

TEST(ControlBinding, SystemControlsDestroyedThroughTheLayerSeeTheirOwnNcDestroy) {
  TForm form(testForm());
  struct Case {
    const char* base;
    const char* name;
    WNDPROC recorder;
    WNDPROC* original;
  };
  for (const Case& c : {Case{"EDIT", "RecordingEdit", recordingEdit, &editProc},
                        Case{"LISTBOX", "RecordingListBox", recordingListBox, &listBoxProc}}) {
    SCOPED_TRACE(c.base);
    auto control = std::make_unique<SystemControl>(form, recordingClass(c.base, c.name, c.recorder, *c.original));
    const HWND window = control->Handle();
    EXPECT_EQ(TControl::fromHandle(window), control.get());
    control.reset();
    EXPECT_TRUE(classSaw.count({window, WM_DESTROY}));
    EXPECT_TRUE(classSaw.count({window, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(window));
  }
}

TEST(ControlBinding, AChildDestroyedWithItsParentLetsGoOfItsHandle) {
  auto form = std::make_unique<TForm>(testForm());
  TPanel panel(*form);
  const HWND panelWindow = panel.Handle();
  form.reset();
  EXPECT_EQ(panel.Handle(), nullptr);
  EXPECT_EQ(TControl::fromHandle(panelWindow), nullptr);
}

// Callbacks of the system are stdcall functions in the 32-bit build, which lambdas cannot become.
LRESULT CALLBACK passOn(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(w, m, wp, lp);
}

TEST(ControlBinding, ObjectsAreFoundThroughComctlSubclassing) {
  TForm form(testForm());
  SystemControl edit(form, "EDIT");
  // A tool tip subclasses the window it watches; the object is still found.
  SetWindowSubclass(edit.Handle(), passOn, 1, 0);
  EXPECT_EQ(TControl::fromHandle(edit.Handle()), &edit);
  EXPECT_NE(edit.Id(), 0);
  EXPECT_EQ(GetDlgCtrlID(edit.Handle()), edit.Id());
}

TEST(Commands, MenuItemsAndShortcutsShareOneCommandPath) {
  TForm form(testForm());
  TMenuItem& file = form.Menu().Items().Add({.caption = "&File"});
  int clicks = 0;
  TMenuItem& item = file.Add({.caption = "&New", .hint = "Make a new one", .shortCut = {'N', ssCtrl}});
  item.OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &item);
    ++clicks;
  };
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(item.Command(), 0), 0);
  EXPECT_EQ(clicks, 1);
  MSG shortcut{form.Handle(), WM_KEYDOWN, 'N', 0, 0, {}};
  // TranslateAccelerator reads the Ctrl key's state from the keyboard.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  EXPECT_TRUE(form.TranslateShortCut(shortcut));
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(commands::run(0x7FFF));
}

TEST(Commands, TheIdsOfItemsThatAreGoneAreTakenAgainAndNeverRunPastSixteenBits) {
  TForm form(testForm());
  TMenuItem& file = form.Menu().Items().Add({.caption = "&File"});
  // More items, one after the other, than 16 bits hold ids: a menu made again and again.
  int first = 0;
  for (int n = 0; n <= 0x10000; ++n) {
    const TMenuItem again({.caption = "&Again"});
    if (n == 0) first = again.Command();
    ASSERT_EQ(again.Command(), first);
  }
  int clicks = 0;
  TMenuItem& last = file.Add({.caption = "&Last"});
  last.OnClick = [&](TObject*) { ++clicks; };
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(last.Command(), 0), 0);
  EXPECT_EQ(clicks, 1);
}

TEST(Commands, ATablesCommandKeepsItsIdForItemsMadeAgainAndLeavesWithTheTable) {
  TForm form(testForm());
  TMenuItem& file = form.Menu().Items().Add({.caption = "&File"});
  std::vector<std::string> ran;
  int id = 0;
  {
    TCommandTable table;
    id = table.Bind(3, [&] { ran.push_back("first"); });
    file.Add({.caption = "&Open", .shortCut = {'O', ssCtrl}, .command = id});
    file.Delete(0);
    EXPECT_EQ(table.Bind(3, [&] { ran.push_back("again"); }), id);
    EXPECT_EQ(file.Add({.caption = "&Open", .shortCut = {'O', ssCtrl}, .command = id}).Command(), id);
    EXPECT_EQ(file.FindCommand(id), &file.Items(0));
    SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(ran, std::vector<std::string>{"again"});
  }
  EXPECT_FALSE(commands::run(id));
}

BOOL CALLBACK addVisibleBox(HWND window, LPARAM boxes) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) == "#32770" && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
  }
  return TRUE;
}

// The dialog windows this thread shows.
std::vector<HWND> boxesUp() {
  std::vector<HWND> boxes;
  EnumThreadWindows(GetCurrentThreadId(), addVisibleBox, reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

struct {
  std::vector<std::string> seen;
  std::size_t mostUp = 0;
} errorBoxes;

// Writes down each box and answers it; the first time, it asks for another box first.
void CALLBACK answerErrorBoxes(HWND, UINT, UINT_PTR, DWORD) {
  const std::vector<HWND> up = boxesUp();
  if (up.empty()) return;
  errorBoxes.mostUp = std::max(errorBoxes.mostUp, up.size());
  char caption[64] = {};
  char text[256] = {};
  GetWindowTextA(up.front(), caption, sizeof caption);
  GetDlgItemTextA(up.front(), 0xFFFF, text, sizeof text);
  errorBoxes.seen.push_back(std::string(caption) + ": " + text);
  if (errorBoxes.seen.size() == 1) {
    errorBox("second", "Later");
    errorBoxes.seen.push_back("asked for the second");
  }
  SendMessageA(up.front(), WM_COMMAND, IDOK, 0);
}

TEST(Errors, ABoxAskedForWhileOneIsUpFollowsIt) {
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, answerErrorBoxes);
  errorBox("first");
  KillTimer(nullptr, timer);
  EXPECT_EQ(errorBoxes.seen, (std::vector<std::string>{"Error: first", "asked for the second", "Later: second"}));
  EXPECT_EQ(errorBoxes.mostUp, 1u);
}

bool errorBoxAnswered = false;

void CALLBACK answerErrorBox(HWND, UINT, UINT_PTR timer, DWORD) {
  if (const HWND box = FindWindowA("#32770", nullptr)) {
    KillTimer(nullptr, timer);
    errorBoxAnswered = true;
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "cannot paint");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

TEST(Errors, AFailingMessageShowsItsBoxAfterItReturnedAndOnlyOnce) {
  class Failing : public TControl {
   public:
    explicit Failing(TControl& parent) {
      create({.style = WS_CHILD | WS_VISIBLE, .parent = parent.Handle(), .width = 80, .height = 40});
    }
    int paints = 0;

   protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_PAINT) {
        ++paints;
        throw std::runtime_error("cannot paint");
      }
      return TControl::WndProc(message, wParam, lParam);
    }
  };
  TForm form(testForm());
  Failing failing(form);
  form.Show();
  UpdateWindow(failing.Handle());
  UpdateWindow(failing.Handle());
  EXPECT_EQ(failing.paints, 1);  // the area was validated: no second WM_PAINT
  // The box comes from the hand-off queue, not from inside WM_PAINT.
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, answerErrorBox);
  Application().ProcessMessages();
  MSG message;
  for (int i = 0; i < 50 && PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE); ++i) Application().ProcessMessages();
  // The timer goes on looking for the box until it has answered one.
  for (const DWORD begun = GetTickCount(); !errorBoxAnswered && GetTickCount() - begun < 10000;) {
    Application().HandleMessage();
  }
  if (!errorBoxAnswered) KillTimer(nullptr, timer);
  EXPECT_TRUE(errorBoxAnswered) << "no error box came up";
}

}  // namespace
