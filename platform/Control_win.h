#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "basics/TFont.h"
#include "basics/TObject.h"

// Where a control sits when its parent changes size: along an edge, taking
// the whole width or height there, or filling what the others leave.
enum class TAlign { alNone, alTop, alBottom, alLeft, alClient };

// A window of the program's own or a system control: one object per window
// handle, found again from the handle through a window property. Our own
// class binds its object at WM_NCCREATE, a system control right after it is
// created; at WM_NCDESTROY the class sees the message, then the object lets
// go of the handle. The object
// receives the window's messages through WndProc; what it does not handle
// goes on to the window class's own procedure. Notifications a child sends
// its parent (commands, notify, owner drawing, colours, scrolling) come back
// to the child's own object through Reflected. A mouse press first sends
// CM_CANCELMODE to the focused window when that is another one.
class TControl : public TObject {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override;

  // Null once the window has been destroyed (with its parent, say).
  HWND Handle() const { return handle; }
  // The object behind one of our windows, or null.
  static TControl* fromHandle(HWND window);
  // The child-window id its parent's notifications carry.
  int Id() const { return id; }
  TControl* Parent() const { return parent; }

  virtual void SetBounds(int left, int top, int width, int height);
  int Left() const { return bounds.left; }
  int Top() const { return bounds.top; }
  int Width() const { return bounds.right - bounds.left; }
  int Height() const { return bounds.bottom - bounds.top; }
  int ClientWidth() const;
  int ClientHeight() const;

  TAlign Align() const { return align; }
  void SetAlign(TAlign value);
  // Places the aligned children: top ones down from the top, bottom ones up
  // from the bottom, then left ones, and the client one in what is left.
  void Realign();

  const TFont& Font() const { return font; }
  void SetFont(const TFont& value);
  // Width of text in pixels, in this control's font.
  int TextWidth(const std::string& text) const;

  std::string Text() const;
  void SetText(const std::string& text);

  // Shown in the status line while the pointer is over the control.
  const std::string& Hint() const { return hint; }
  void SetHint(const std::string& value) { hint = value; }
  // The hint for where the pointer is now; controls with parts of their own
  // (tool-bar buttons) answer per part.
  virtual std::string CurrentHint() const { return hint; }

  // The help topic of the control; 0 leaves it to its parent.
  int HelpContext() const { return helpContext; }
  void SetHelpContext(int value) { helpContext = value; }

  bool Visible() const;
  virtual void Show();
  void Hide();
  bool Enabled() const;
  void SetEnabled(bool value);
  bool Focused() const;
  void SetFocus();
  // Paints the control now, not at the next idle moment.
  virtual void Repaint();

  // A message a child sent its parent about itself. True when handled, with
  // the answer in result.
  virtual bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The parts of Reflected most controls need.
  virtual void commandNotify(WORD) {}
  virtual bool drawItem(const DRAWITEMSTRUCT&) { return false; }

 protected:
  // How Show shows the window.
  virtual int showCommand() const { return SW_SHOW; }
  struct CreateArgs {
    const char* className = nullptr;  // a system class, or null for the program's own
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text;
  };

  TControl() = default;
  void create(const CreateArgs& args);
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Hands a message straight to the window class's own procedure, past WndProc.
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
  // Destroys the window now, while the derived object can still answer its
  // messages. Destructors of controls that handle WM_DESTROY call it.
  void DestroyHandle();

 private:
  static LRESULT CALLBACK ownClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK systemClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void bind(HWND window);
  void unbind();
  bool reflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void updateBounds();

  HWND handle = nullptr;
  WNDPROC classProc = DefWindowProcA;
  bool systemClass = false;
  bool destroying = false;
  int id = 0;
  TControl* parent = nullptr;
  std::vector<TControl*> children;
  TAlign align = TAlign::alNone;
  TFont font;
  std::string hint;
  int helpContext = 0;
  RECT bounds{};
};
