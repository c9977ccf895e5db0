#include "platform/Ime_win.h"

#include <imm.h>

#include "basics/SystemFunction_win.h"

namespace {

struct ImmFunctions {
  HIMC(WINAPI* getContext)(HWND);
  BOOL(WINAPI* releaseContext)(HWND, HIMC);
  BOOL(WINAPI* setCompositionWindow)(HIMC, LPCOMPOSITIONFORM);
  BOOL(WINAPI* setCompositionFont)(HIMC, LPLOGFONTA);
  BOOL(WINAPI* isIme)(HKL);
  UINT(WINAPI* getDescription)(HKL, LPSTR, UINT);
};

template <typename Function>
void lookUp(Function& function, const char* name) {
  function = systemFunction<Function>("imm32.dll", name);
}

const ImmFunctions& imm() {
  static const ImmFunctions functions = [] {
    ImmFunctions found{};
    lookUp(found.getContext, "ImmGetContext");
    lookUp(found.releaseContext, "ImmReleaseContext");
    lookUp(found.setCompositionWindow, "ImmSetCompositionWindow");
    lookUp(found.setCompositionFont, "ImmSetCompositionFontA");
    lookUp(found.isIme, "ImmIsIME");
    lookUp(found.getDescription, "ImmGetDescriptionA");
    return found;
  }();
  return functions;
}

}  // namespace

bool eastAsianInput() { return GetSystemMetrics(SM_DBCSENABLED) != 0; }

void placeComposition(HWND window, POINT point, HFONT font) {
  const ImmFunctions& functions = imm();
  if (!functions.getContext || !functions.releaseContext || !functions.setCompositionWindow ||
      !functions.setCompositionFont) {
    return;
  }
  const HIMC context = functions.getContext(window);
  if (!context) return;
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = point;
  functions.setCompositionWindow(context, &form);
  LOGFONTA face{};
  if (GetObjectA(font, sizeof face, &face)) functions.setCompositionFont(context, &face);
  functions.releaseContext(window, context);
}

std::string imeDescription(HKL layout) {
  const ImmFunctions& functions = imm();
  if (!functions.isIme || !functions.getDescription || !functions.isIme(layout)) return {};
  std::string name(functions.getDescription(layout, nullptr, 0) + 1, '\0');
  name.resize(functions.getDescription(layout, name.data(), static_cast<UINT>(name.size())));
  return name;
}
