#pragma once

#include "platform/BitBtn_win.h"
#include "platform/Form_win.h"
#include "platform/IconImage_win.h"
#include "platform/Label_win.h"
#include "platform/Panel_win.h"

// The about box: the program's icon, name and version, closed with OK.
class TABox final : public TForm {
 public:
  // owner: the window the box shows over.
  explicit TABox(const TControl* owner);

  // Fills in the texts handed over by setAboutInfo and the application's icon.
  void FormCreate();

  TPanel Panel1;
  TIconImage ProgramIcon;
  TLabel ProductName;
  TLabel Comments;
  TBitBtn OB;
};
