#pragma once

#include <windows.h>

#include <string>

namespace setup {

// The licence window: the licence text, "I agree" and "&Cancel". It is the
// program's main window; the program ends when it goes.
class TABox {
 public:
  explicit TABox(std::string applicationTitle);
  ~TABox();
  TABox(const TABox&) = delete;
  TABox& operator=(const TABox&) = delete;

  // Shows the window and handles messages until it is gone.
  void Run();

 private:
  void FormCreate();
  void agreeButtonClick();
  void cancelButtonClick();
  struct Place {
    int left, top, width, height;
  };
  HWND AddControl(const char* className, const char* text, DWORD style, Place place, int id, DWORD exStyle = 0);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::string applicationTitle_;
  HFONT font_ = nullptr;
  HWND window_ = nullptr;
  HWND Memo1_ = nullptr;
  HWND agreeButton_ = nullptr;
  HWND cancelButton_ = nullptr;
};

}  // namespace setup
