#include "engine/ProgressS_win.h"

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

}  // namespace

TProgress::TProgress()
    : TForm(progressForm()),
      CancelButton(*this, {248, 50, 78, 25, "Cancel", TBitBtnKind::bkCancel}),
      Label1(*this, {15, 32, 98, 13, "Processing directory:", true, taRightJustify, true}),
      Label2(*this, {9, 56, 104, 13, "Long filenames found:", true, taRightJustify, true}),
      Label3(*this, {32, 8, 81, 13, "Saving output to:", true, taRightJustify, true}),
      LongFilenamesFound(*this, {120, 56, 105, 13, "0"}),
      ProcessingDirectory(*this, {120, 32, 209, 17, ""}),
      SavingOutputTo(*this, {120, 8, 209, 17, ""}),
      FailureDetails(*this) {
  CancelButton.OnClick = [this] { CancelButtonClick(); };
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

void TProgress::showLongFilenamesFound(const std::string& count) {
  LongFilenamesFound.SetCaption(count);
}

void TProgress::rowFailed(const RowFailure& failure) {
  showPath(ProcessingDirectory, failureText(failure));
  failures.push_back(failure);
  FailureDetails.SetText(failureDetails(failures));
}

void TProgress::doneSuccessfully() { showPath(ProcessingDirectory, "[Done]"); }

void TProgress::doneWithFailures(const std::vector<RowFailure>& rowFailures) {
  showPath(SavingOutputTo, rowFailures.front().batchFileName);
  showPath(ProcessingDirectory, failedRunText(rowFailures));
  failures = rowFailures;
  FailureDetails.SetText(failureDetails(failures));
}

void TProgress::CancelButtonClick() {
  if (CancelButton.Kind() == TBitBtnKind::bkCancel) {
    run->requestStop();
    showPrematureTermination();
  } else {
    Close();
  }
}

void TProgress::showPrematureTermination() {
  showPath(ProcessingDirectory, "[Cancelled by user - file deleted]");
}
