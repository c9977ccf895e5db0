#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ProgressView.h"
#include "image/report/ProgressLine.h"

// A run's progress on the console. It keeps what the run reports; with
// showProgress it also keeps the progress line on standard error up to date.
class ConsoleProgress final : public ProgressView {
 public:
  // onLastReport: called with the run's last report, before the run ends.
  ConsoleProgress(bool showProgress, std::function<void()> onLastReport)
      : line(showProgress), onLastReport(std::move(onLastReport)) {}

  // The run's stop state; null before the run has started.
  RunStop* Stop() const { return stop.get(); }
  bool Succeeded() const { return succeeded; }
  const std::vector<RowFailure>& Failures() const { return failures; }
  const std::string& LongFilenamesFound() const { return count; }
  // Removes the progress line from the terminal.
  void clearLine() { line.clear(); }

  void SetStop(std::shared_ptr<RunStop> newStop) override { stop = std::move(newStop); }
  void Show() override {}
  void SetToCancel() override {}
  void SetToOk() override {}
  void showSavingOutputTo(const std::string&) override {}
  void showProcessingDirectory(const std::string& text) override {
    folder = text;
    line.show(count, "found", folder);
  }
  void showLongFilenamesFound(const std::string& newCount) override {
    count = newCount;
    line.show(count, "found", folder);
  }
  void rowFailed(const RowFailure& failure) override { failures.push_back(failure); }
  void doneSuccessfully() override {
    succeeded = true;
    onLastReport();
  }
  void doneWithFailures(const std::vector<RowFailure>&) override { onLastReport(); }

 private:
  ProgressLine line;
  std::function<void()> onLastReport;
  std::shared_ptr<RunStop> stop;
  bool succeeded = false;
  std::vector<RowFailure> failures;
  std::string folder;
  std::string count = "0";
};
