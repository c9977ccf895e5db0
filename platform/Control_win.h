#pragma once

#include <windows.h>

#include <string>

#include "basics/TFont.h"

// A window of the program's own: one object per window handle. The object
// receives the window's messages through WndProc; what it does not handle
// goes to the window class's own procedure. A mouse press on it first sends
// CM_CANCELMODE to the focused window when that is another one.
class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  HWND Handle() const { return handle; }
  // The object behind one of our windows, or null.
  static TControl* fromHandle(HWND window);

  virtual void SetBounds(int left, int top, int width, int height);
  int Left() const { return bounds.left; }
  int Top() const { return bounds.top; }
  int Width() const { return bounds.right - bounds.left; }
  int Height() const { return bounds.bottom - bounds.top; }

  const TFont& Font() const { return font; }
  void SetFont(const TFont& value);
  // Width of text in pixels, in this control's font.
  int TextWidth(const std::string& text) const;

  std::string Text() const;
  void SetText(const std::string& text);

  bool Visible() const;
  void Show();
  void Hide();
  // Paints the control now, not at the next idle moment.
  virtual void Repaint();

  // Notifications its parent passes on.
  virtual void commandNotify(WORD) {}
  virtual bool drawItem(const DRAWITEMSTRUCT&) { return false; }

 protected:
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

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void updateBounds();

  HWND handle = nullptr;
  WNDPROC classProc = DefWindowProcA;
  TFont font;
  RECT bounds{};
};
