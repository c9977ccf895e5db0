#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/RowFailure.h"
#include "engine/RunStop.h"

// What a restoration run needs of its progress window. Every call comes on
// the user-interface thread; the run's worker reaches it through hand-offs.
class ProgressView {
 public:
  virtual ~ProgressView() = default;

  // The stop state shared with the run, set before the window is shown.
  virtual void SetStop(std::shared_ptr<RunStop> stop) = 0;
  virtual void Show() = 0;
  virtual void SetToCancel() = 0;
  virtual void SetToOk() = 0;
  virtual void showSavingOutputTo(const std::string& fileName) = 0;
  virtual void showProcessingDirectory(const std::string& text) = 0;
  virtual void showLongFilenamesFound(const std::string& count) = 0;
  // A row failed; the run goes on with the next row.
  virtual void rowFailed(const RowFailure& failure) = 0;
  // The run processed every row without a cancel and without a failure.
  virtual void doneSuccessfully() = 0;
  // The run processed every row without a cancel, but these rows failed.
  virtual void doneWithFailures(const std::vector<RowFailure>& failures) = 0;
};
