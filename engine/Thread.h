#pragma once

#include <array>
#include <memory>
#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "basics/GridCells.h"
#include "engine/RowFailure.h"
#include "engine/RunEnvironment.h"
#include "engine/batchFile.h"
#include "basics/TThread.h"

// The batch file text that stands for LFNRENEW.BAT in the row's start folder.
inline constexpr const char* defaultBatchFileText = "(LFNrenew.bat in start folder)";

// One restoration run: walks the tree of every row of a snapshot of the
// restoration list on a worker thread and writes one batch file per row.
// It shows its own progress window and frees itself when it has ended.
class ProcessingThread final : public TThread {
 public:
  // User-interface thread. Copies the grids, shows the progress window and
  // starts the worker; the caller may change the grids as soon as it returns.
  static void start(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debugFlag,
                    const RunEnvironment& environment);

  // Any thread: asks the worker to stop at its next check.
  void requestStop() { stopRequest.store(true); }

 protected:
  void Execute() override;

 private:
  using Row = std::array<std::string, 3>;  // start folder, batch file text, depth text

  ProcessingThread(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debugFlag,
                   const RunEnvironment& environment);

  bool stopRequested() const { return stopRequest.load(); }
  void threadDone();
  void processRow(int row, const Row& texts);
  struct Listing {
    std::unique_ptr<FileSearch> search;
    FindData entry;  // the first, then the current one
    std::uint32_t error = 0;
  };
  Listing list(const std::string& folder);
  // Yes when the listing failed with any error but path-not-found, which fails the row.
  bool listingFailureIsHarmless(const Listing& listing, const std::string& folder);
  bool processFolder();
  bool renamePass(const std::string& folder, Listing& listing);
  bool descentPass(const std::string& folder, std::size_t subPathLength);
  bool writeRenameGroup(const FindData& entry, const std::string& shortName);
  std::optional<std::string> makeTempName(const std::string& folder);
  void setFolder(const std::string& text);
  void failRow(RowFailureKind kind, std::string detail = {}, std::uint32_t errorCode = 0);
  void reportFailure(const RowFailure& failure);

  RunEnvironment environment;
  std::optional<FileApiSwitch::RunScope> oemFileApis;
  ProgressView* progress = nullptr;
  std::vector<Row> rows;
  std::set<std::string> excludeFolders;
  std::string folderText;
  std::int32_t filesFound = 0;
  std::int32_t depth = 0;
  std::int32_t maxDepth = 0;
  std::string batchFileName;
  bool debug = false;
  std::string startFolder;
  std::string subPath;
  TBatchFile batchWriter;
  std::atomic<bool> stopRequest{false};
  bool finalTextShown = false;  // with OK; user-interface thread only
  int currentRow = 0;
  bool completed = false;  // every row was handled; set by the worker before it ends
  std::optional<RowFailure> rowFailure;  // why the current row produced no file
  std::vector<std::string> unsavedNames;  // of the current row
  std::vector<RowFailure> failures;
};
