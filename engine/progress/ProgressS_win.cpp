#include "engine/progress/ProgressS_win.h"

#include "engine/Thread.h"

namespace {

FormSettings progressForm() {
  FormSettings settings;
  settings.caption = "Tarvex! - Saving long filenames...";
  settings.borderStyle = TFormBorderStyle::bsSingle;
  settings.borderIcons = biSystemMenu;
  settings.formStyle = TFormStyle::fsStayOnTop;
  settings.position = TPosition::poScreenCenter;
  settings.clientWidth = 334;
  settings.clientHeight = 83;
  settings.font.SetName("MS Sans Serif");
  settings.font.SetHeight(-11);
  return settings;
}

// A caption left of its value, keeping its right edge as its text sizes it.
LabelSettings captionLabel(int left, int top, int width, const std::string& caption) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = 13,
          .caption = caption,
          .alignment = taRightJustify,
          .autoSize = true};
}

}  // namespace

TProgress::TProgress()
    : TForm(progressForm()),
      CancelButton(
          *this,
          {.left = 248, .top = 50, .width = 78, .height = 25, .caption = "Cancel", .kind = TBitBtnKind::bkCancel}),
      Label1(*this, captionLabel(15, 32, 98, "Processing directory:")),
      Label2(*this, captionLabel(9, 56, 104, "Long filenames found:")),
      Label3(*this, captionLabel(32, 8, 81, "Saving output to:")),
      LongFilenamesFound(*this, {.left = 120, .top = 56, .width = 105, .height = 13, .caption = "0"}),
      ProcessingDirectory(*this, {120, 32, 209, 17, ""}),
      SavingOutputTo(*this, {120, 8, 209, 17, ""}),
      FailureDetails(*this) {
  CancelButton.OnClick = [this](TObject*) { CancelButtonClick(); };
  FailureDetails.Add(*this);
  FailureDetails.Add(ProcessingDirectory);
  FailureDetails.Add(SavingOutputTo);
}

void TProgress::SetButton(const std::string& caption, TBitBtnKind kind) {
  CancelButton.SetCaption(caption);
  CancelButton.SetKind(kind);  // repaints the button at once
}

void TProgress::SetToCancel() { SetButton("Cancel", TBitBtnKind::bkCancel); }

void TProgress::SetToOk() { SetButton("OK", TBitBtnKind::bkOK); }

// A label paints itself as soon as its text changes.
void TProgress::showPath(TFileLabel& label, const std::string& text) { label.SetFileName(text); }

void TProgress::showSavingOutputTo(const std::string& fileName) { showPath(SavingOutputTo, fileName); }

void TProgress::showProcessingDirectory(const std::string& text) { showPath(ProcessingDirectory, text); }

void TProgress::showLongFilenamesFound(const std::string& count) { LongFilenamesFound.SetCaption(count); }

void TProgress::rowFailed(const RowFailure& failure) {
  showPath(ProcessingDirectory, failureText(failure));
  failures.push_back(failure);
  showFailureDetails();
}

namespace {

// A text of a run (its names in the OEM code page) in UTF-8.
std::string oemToUtf8(const std::string& text) {
  const int length = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_OEMCP, 0, text.data(), length, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_OEMCP, 0, text.data(), length, wide.data(), static_cast<int>(wide.size()));
  const int wideLength = static_cast<int>(wide.size());
  std::string utf8(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                      nullptr);
  return utf8;
}

}  // namespace

// Names not saved are readable where the tip shows Unicode.
void TProgress::showFailureDetails() {
  if (TToolTip::ShowsUnicode()) {
    FailureDetails.SetUnicodeText(failureDetailsInUnicode(failures, oemToUtf8));
  } else {
    FailureDetails.SetText(failureDetails(failures));
  }
}

void TProgress::doneSuccessfully() { showPath(ProcessingDirectory, "[Done]"); }

void TProgress::doneWithFailures(const std::vector<RowFailure>& rowFailures) {
  showPath(SavingOutputTo, rowFailures.front().batchFileName);
  showPath(ProcessingDirectory, failedRunText(rowFailures));
  failures = rowFailures;
  showFailureDetails();
}

void TProgress::CancelButtonClick() {
  if (CancelButton.Kind() == TBitBtnKind::bkCancel) {
    stopRun();
  } else {
    Close();
  }
}

void TProgress::stopRun() {
  if (!RunGoing()) return;
  stop->request();
  showPrematureTermination();
}

void TProgress::showPrematureTermination() { showPath(ProcessingDirectory, "[Cancelled by user - file deleted]"); }
