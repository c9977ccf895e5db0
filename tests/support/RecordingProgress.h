#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ProgressView.h"

// A progress view that writes down what the run shows, one text per call.
class RecordingProgress final : public ProgressView {
 public:
  std::vector<std::string> events;
  std::shared_ptr<RunStop> stop;
  // The names the failed rows could not save, in order.
  std::vector<std::string> unsavedNames;
  // Every failed row, in order.
  std::vector<RowFailure> failures;
  // Called after each event is recorded, on the user-interface thread.
  std::function<void(const std::string& event)> onEvent;

  void SetStop(std::shared_ptr<RunStop> newStop) override { stop = std::move(newStop); }
  void Show() override { record("Show"); }
  void SetToCancel() override {
    buttonIsCancel = true;
    record("SetToCancel");
  }
  void SetToOk() override {
    buttonIsCancel = false;
    record("SetToOk");
  }
  // A press on the window's one button, handled as the window does.
  void pressButton();
  void showSavingOutputTo(const std::string& fileName) override { record("SavingOutputTo " + fileName); }
  void showProcessingDirectory(const std::string& text) override { record("ProcessingDirectory " + text); }
  void showLongFilenamesFound(const std::string& count) override { record("LongFilenamesFound " + count); }
  void rowFailed(const RowFailure& failure) override {
    unsavedNames.insert(unsavedNames.end(), failure.unsavedNames.begin(), failure.unsavedNames.end());
    failures.push_back(failure);
    record("rowFailed " + std::to_string(failure.row) + " " + failureText(failure));
  }
  void doneSuccessfully() override { record("doneSuccessfully"); }
  void doneWithFailures(const std::vector<RowFailure>& failures) override {
    record("doneWithFailures " + failedRunText(failures));
  }

  // The events that start with prefix, in order.
  std::vector<std::string> eventsStartingWith(const std::string& prefix) const;

 private:
  bool buttonIsCancel = false;
  void record(std::string event) {
    events.push_back(std::move(event));
    if (onEvent) onEvent(events.back());
  }
};
