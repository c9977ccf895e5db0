#pragma once

#include "controls/FileLbl_win.h"
#include "engine/ProgressView.h"
#include "platform/BitBtn_win.h"
#include "platform/Form_win.h"
#include "platform/Label_win.h"
#include "platform/ToolTip_win.h"

// The small window of one restoration run: the batch file being written, the
// folder being walked and the count of long names, with Cancel, later OK.
// It is not modal and outlives its run; closing it only hides it.
class TProgress final : public TForm, public ProgressView {
 public:
  TProgress();

  void SetStop(std::shared_ptr<RunStop> value) override { stop = std::move(value); }
  void Show() override { TForm::Show(); }
  void SetToCancel() override;
  void SetToOk() override;
  void showSavingOutputTo(const std::string& fileName) override;
  void showProcessingDirectory(const std::string& text) override;
  void showLongFilenamesFound(const std::string& count) override;
  void rowFailed(const RowFailure& failure) override;
  void doneSuccessfully() override;
  void doneWithFailures(const std::vector<RowFailure>& failures) override;

  void CancelButtonClick();
  // A run is still going in this window.
  bool RunGoing() const { return stop && !stop->Ended(); }
  // Asks the run to stop and delete its unfinished batch file, as Cancel does.
  void stopRun();
  void showPrematureTermination();

  TBitBtn CancelButton;
  TLabel Label1;
  TLabel Label2;
  TLabel Label3;
  TLabel LongFilenamesFound;
  TFileLabel ProcessingDirectory;
  TFileLabel SavingOutputTo;
  // Every failed row's batch file and whole reason, which the line above cannot hold.
  TToolTip FailureDetails;

 private:
  void SetButton(const std::string& caption, TBitBtnKind kind);
  void showPath(TFileLabel& label, const std::string& text);
  void showFailureDetails();

  std::shared_ptr<RunStop> stop;
  std::vector<RowFailure> failures;
};
