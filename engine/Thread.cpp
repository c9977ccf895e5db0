#include "engine/Thread.h"

#include "engine/NoDepend.h"

void ProcessingThread::start(RunList list, const RunEnvironment& environment) {
  new ProcessingThread(std::move(list), environment);
}

ProcessingThread::ProcessingThread(RunList list, const RunEnvironment& environment)
    : TThread(environment.ui),
      environment(environment),
      walk(environment.fileSystem, environment.tempCounter, list.excludeFolders, list.debug, *stop) {
  OnTerminate = [this](TObject*) { threadDone(); };
  // Should any step below fail, the scope gives the file functions back.
  oemFileApis.emplace(this->environment.fileApis);
  progress = &this->environment.createProgress();
  rows = std::move(list.rows);
  progress->SetStop(stop);
  try {
    progress->Show();
    progress->SetToCancel();
    FreeOnTerminate = true;
    Start();
  } catch (const std::exception& error) {
    // The window stays, this run does not: a Cancel finds it ended.
    stop->SetEnded();
    progress->rowFailed({.row = 0, .kind = RowFailureKind::internalError, .detail = error.what()});
    progress->SetToOk();
    throw;
  }
}

void ProcessingThread::Execute() {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (stop->Requested()) return;
    if (const std::optional<RowFailure> failure = walk.processRow(static_cast<int>(row) + 1, rows[row], *this)) {
      reportFailure(*failure);
    }
  }
  if (stop->Requested()) return;
  completed = true;
  // The final text and OK in one hand-off: a Cancel between them would show over a kept file.
  Synchronize([this] {
    if (failures.empty()) {
      progress->doneSuccessfully();
    } else {
      progress->doneWithFailures(failures);
    }
    progress->SetToOk();
    finalTextShown = true;
  });
}

void ProcessingThread::threadDone() {
  RunOutcome outcome = completed ? RunOutcome::allWritten : RunOutcome::stopped;
  if (!failures.empty()) outcome = RunOutcome::rowsFailed;
  if (const std::exception_ptr fatal = FatalException()) {
    outcome = RunOutcome::rowsFailed;
    std::string detail = "unknown";
    try {
      std::rethrow_exception(fatal);
    } catch (const std::exception& error) {
      detail = error.what();
    } catch (...) {
    }
    progress->rowFailed({.row = walk.Row(),
                         .kind = RowFailureKind::internalError,
                         .batchFileName = walk.BatchFileName(),
                         .detail = detail});
  }
  oemFileApis.reset();
  if (!finalTextShown) progress->SetToOk();
  // The window keeps the stop state, not this run, which is freed after this.
  stop->SetEnded();
  if (environment.reduceThreadcount) environment.reduceThreadcount(outcome);
}

void ProcessingThread::reportFailure(const RowFailure& failure) {
  failures.push_back(failure);
  Synchronize([this, &failure] {
    progress->rowFailed(failure);
    // After an open error the button turns to OK while the run goes on.
    if (failure.kind == RowFailureKind::openFailed) progress->SetToOk();
  });
}

void ProcessingThread::showOutputFile(const std::string& batchFileName) {
  Synchronize([this, &batchFileName] { progress->showSavingOutputTo(batchFileName); });
}

void ProcessingThread::showFolder(const std::string& folder) {
  Synchronize([this, &folder] { progress->showProcessingDirectory(folder); });
}

void ProcessingThread::showCount(std::int32_t filesFound) {
  Synchronize([this, filesFound] { progress->showLongFilenamesFound(formatThousands(filesFound)); });
}
