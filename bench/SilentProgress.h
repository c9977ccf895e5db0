/*
 * Satisfies the ProgressView interface with empty overrides, so each call returns at once: failure
 * lists are ignored, and the stop object handed to SetStop is dropped unused, so this view never
 * requests a stop.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ProgressView.h"

// A progress window that shows nothing: a run's hand-offs without painting.
class SilentProgress final : public ProgressView {
 public:
  void SetStop(std::shared_ptr<RunStop>) override {}
  void Show() override {}
  void SetToCancel() override {}
  void SetToOk() override {}
  void showSavingOutputTo(const std::string&) override {}
  void showProcessingDirectory(const std::string&) override {}
  void showLongFilenamesFound(const std::string&) override {}
  void rowFailed(const RowFailure&) override {}
  void doneSuccessfully() override {}
  void doneWithFailures(const std::vector<RowFailure>&) override {}
};
