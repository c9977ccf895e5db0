#include "services/launch/About_win.h"

#include "platform/Application_win.h"
#include "services/launch/AboutInfo.h"

TABox::TABox(const TControl* owner)
    : TForm({.caption = "About",
             .borderStyle = TFormBorderStyle::bsDialog,
             .borderIcons = biSystemMenu,
             .position = TPosition::poScreenCenter,
             .clientWidth = 369,
             .clientHeight = 213,
             .owner = owner}),
      Panel1(*this, true),
      ProgramIcon(Panel1, 8, 8, 32, 32),
      ProductName(Panel1, {.left = 50, .top = 10, .height = 16, .autoSize = true}),
      Comments(Panel1, {.left = 8,
                        .top = 50,
                        .width = 337,
                        .height = 71,
                        .caption = "Saves long file names in a batch file that gives them back."}),
      OB(*this, {.left = 16,
                 .top = 180,
                 .width = 105,
                 .height = 25,
                 .caption = "OK",
                 .kind = TBitBtnKind::bkOK,
                 .cancel = true}) {
  Panel1.SetBounds(8, 8, 353, 161);
  OB.OnClick = [this](TObject*) { SetModalResult(mrOk); };
  FormCreate();
}

void TABox::FormCreate() {
  ProductName.SetCaption(aboutProductLine());
  SetCaption(aboutCaption());
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application().Icon()));
  ProgramIcon.SetIcon(Application().Icon());
}
