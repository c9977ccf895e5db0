// Under wine64: the time of one restoration run with its progress window over
// a real tree, against (b) a bare enumeration of the tree and (c) the floor of
// what a run must do: two enumerations, one synchronous hand-off per window
// update and the run's own look-ups of temporary names, each in the folder it
// was made in. Also replays the run's window updates alone, to show where
// time beyond the floor goes. Each figure is the best of several rounds,
// taken after the tree has been read once.
//   progress_bench.exe TREE_ROOT\ [ROUNDS]   (a tree of folders holding files with long names)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/progress/ProgressS_win.h"
#include "bench/SilentProgress.h"
#include "basics/ListTexts.h"
#include "engine/NoDepend.h"
#include "engine/Thread.h"
#include "engine/TreeWalk.h"
#include "engine/ProcessFileApiSwitch.h"
#include "engine/Win32FileSystem.h"
#include "platform/Application_win.h"
#include "tests/support/ForwardingFileSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void pumpUntil(const std::function<bool()>& done) {
  while (!done()) Application().HandleMessage();
}

// Counts what a run asks of its window and passes it on.
class CountingProgress final : public ProgressView {
 public:
  explicit CountingProgress(TProgress& window) : window(window) {}

  void SetStop(std::shared_ptr<RunStop> stop) override { window.SetStop(std::move(stop)); }
  void Show() override { window.Show(); }
  void SetToCancel() override { window.SetToCancel(); }
  void SetToOk() override { window.SetToOk(); }
  void showSavingOutputTo(const std::string& fileName) override { window.showSavingOutputTo(fileName); }
  void showProcessingDirectory(const std::string& text) override {
    ++folderUpdates;
    window.showProcessingDirectory(text);
  }
  void showLongFilenamesFound(const std::string& count) override {
    ++countUpdates;
    window.showLongFilenamesFound(count);
  }
  void rowFailed(const RowFailure& failure) override { window.rowFailed(failure); }
  void doneSuccessfully() override { window.doneSuccessfully(); }
  void doneWithFailures(const std::vector<RowFailure>& failures) override { window.doneWithFailures(failures); }

  int folderUpdates = 0;
  int countUpdates = 0;

 private:
  TProgress& window;
};

// Keeps the look-ups of temporary names (searches for one name, not "*.*"),
// so that the floor makes the same ones in the same folders.
class CountingFileSystem final : public ForwardingFileSystem {
 public:
  CountingFileSystem() : ForwardingFileSystem(win32FileSystem()) {}

  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) override {
    if (!pattern.ends_with("*.*")) lookups.push_back(pattern);
    return ForwardingFileSystem::findFirst(pattern, entry, error);
  }

  std::vector<std::string> lookups;
};

// Hand-offs from a worker to this thread, as a run makes them, each doing work(i).
class HandOffs final : public TThread {
 public:
  HandOffs(int count, std::function<void(int)> work, bool& done)
      : TThread(Application().uiQueue()), count(count), work(std::move(work)), done(done) {
    OnTerminate = [this](TObject*) { this->done = true; };
  }
  void Execute() override {
    for (int i = 0; i < count; ++i) Synchronize([this, i] { work(i); });
  }

 private:
  int count;
  std::function<void(int)> work;
  bool& done;
};

double secondsOfHandOffs(int count, std::function<void(int)> work) {
  const auto start = Clock::now();
  bool handedOff = false;
  auto* thread = new HandOffs(count, std::move(work), handedOff);
  thread->FreeOnTerminate = true;
  thread->Start();
  pumpUntil([&] { return handedOff; });
  return secondsSince(start);
}

double secondsOfSilentRun(const std::string& root) {
  SilentProgress progress;
  bool ended = false;
  const RunEnvironment environment{Application().uiQueue(),
                                   win32FileSystem(),
                                   fileApiSwitch(),
                                   tempCounter(),
                                   [&]() -> ProgressView& { return progress; },
                                   [&](RunOutcome) { ended = true; }};
  const auto start = Clock::now();
  ProcessingThread::start({.rows = {{root, defaultBatchFileText, allDepthText}}}, environment);
  pumpUntil([&] { return ended; });
  return secondsSince(start);
}

class NoWalkSink final : public WalkSink {
 public:
  void showOutputFile(const std::string&) override {}
  void showFolder(const std::string&) override {}
  void showCount(std::int32_t) override {}
};

// The run's walk alone, on this thread: its file-system calls, conversions
// and batch file, without hand-offs.
double secondsOfWalk(const std::string& root) {
  const RunStop stop;
  TreeWalk walk(win32FileSystem(), tempCounter(), {}, false, stop);
  NoWalkSink sink;
  const FileApiSwitch::RunScope oem(fileApiSwitch());
  const auto start = Clock::now();
  walk.processRow(1, {root, defaultBatchFileText, allDepthText}, sink);
  return secondsSince(start);
}

int enumerate(const std::string& folder) {
  int entries = 0;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (found.cFileName[0] == '.') continue;
    ++entries;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) entries += enumerate(folder + found.cFileName + "\\");
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return entries;
}

std::string firstSubfolder(const std::string& root) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((root + "*.*").c_str(), &found);
  std::string name;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.') name = found.cFileName;
  } while (name.empty() && FindNextFileA(search, &found));
  FindClose(search);
  return root + name + "\\";
}

struct Figures {
  double run = 0;
  double enumeration = 0;
  double twoEnumerations = 0;
  double emptyHandOffs = 0;
  double lookups = 0;
  double countUpdates = 0;
  double folderUpdates = 0;
  double countHandOffs = 0;
  double walk = 0;
  double silentRun = 0;
  int entries = 0;
  int handOffs = 0;
  int lookupCount = 0;
  int countUpdateCount = 0;
  int folderUpdateCount = 0;

  double floor() const { return twoEnumerations + emptyHandOffs + lookups; }

  void keepBest(const Figures& other) {
    for (auto member : {&Figures::run, &Figures::enumeration, &Figures::twoEnumerations, &Figures::emptyHandOffs,
                        &Figures::lookups, &Figures::countUpdates, &Figures::folderUpdates, &Figures::countHandOffs,
                        &Figures::walk, &Figures::silentRun}) {
      this->*member = std::min(this->*member, other.*member);
    }
  }
};

Figures measure(const std::string& root) {
  Figures figures;

  // (a) one run with its progress window
  CountingFileSystem fileSystem;
  std::unique_ptr<CountingProgress> progress;
  bool ended = false;
  const RunEnvironment environment{Application().uiQueue(),
                                   fileSystem,
                                   fileApiSwitch(),
                                   tempCounter(),
                                   [&]() -> ProgressView& {
                                     TProgress& window = Application().adopt(std::make_unique<TProgress>());
                                     progress = std::make_unique<CountingProgress>(window);
                                     return *progress;
                                   },
                                   [&](RunOutcome) { ended = true; }};
  auto start = Clock::now();
  ProcessingThread::start({.rows = {{root, defaultBatchFileText, allDepthText}}}, environment);
  pumpUntil([&] { return ended; });
  figures.run = secondsSince(start);
  figures.countUpdateCount = progress->countUpdates;
  figures.folderUpdateCount = progress->folderUpdates;
  figures.handOffs = progress->folderUpdates + progress->countUpdates + 2;  // + output file and done
  figures.lookupCount = static_cast<int>(fileSystem.lookups.size());

  // (b) a bare enumeration
  start = Clock::now();
  figures.entries = enumerate(root);
  figures.enumeration = secondsSince(start);

  // (c) the floor
  start = Clock::now();
  enumerate(root);
  enumerate(root);
  figures.twoEnumerations = secondsSince(start);
  figures.emptyHandOffs = secondsOfHandOffs(figures.handOffs, [](int) {});
  start = Clock::now();
  for (const std::string& lookup : fileSystem.lookups) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(lookup.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
  }
  figures.lookups = secondsSince(start);

  // Where the rest goes: the same window updates, made directly on this thread.
  TProgress& replay = Application().adopt(std::make_unique<TProgress>());
  replay.Show();
  start = Clock::now();
  for (int i = 0; i < figures.countUpdateCount; ++i) replay.showLongFilenamesFound(std::to_string(i));
  figures.countUpdates = secondsSince(start);
  const std::string subfolder = firstSubfolder(root);
  start = Clock::now();
  for (int i = 0; i < figures.folderUpdateCount; ++i) replay.showProcessingDirectory(i % 2 ? root : subfolder);
  figures.folderUpdates = secondsSince(start);
  figures.countHandOffs =
      secondsOfHandOffs(figures.countUpdateCount, [&](int i) { replay.showLongFilenamesFound(formatThousands(i)); });
  replay.Hide();
  figures.walk = secondsOfWalk(root);
  figures.silentRun = secondsOfSilentRun(root);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: progress_bench TREE_ROOT\\ [ROUNDS]\n");
    return 2;
  }
  std::string root = argv[1];
  if (!root.ends_with('\\')) root += '\\';
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  Application().SetTitle("Tarvex!");
  enumerate(root);

  Figures best = measure(root);
  for (int round = 1; round < rounds; ++round) best.keepBest(measure(root));

  std::printf("tree: %d entries, %d temporary names, %d hand-offs; best of %d rounds\n", best.entries, best.lookupCount,
              best.handOffs, rounds);
  std::printf("(a) run with progress window    %8.3f s\n", best.run);
  std::printf("(b) bare enumeration            %8.3f s\n", best.enumeration);
  std::printf(
      "(c) floor                       %8.3f s  = 2 enumerations %.3f + %d empty hand-offs %.3f + %d look-ups %.3f\n",
      best.floor(), best.twoEnumerations, best.handOffs, best.emptyHandOffs, best.lookupCount, best.lookups);
  std::printf("    window updates alone: %d counts %.3f s, %d folders %.3f s\n", best.countUpdateCount,
              best.countUpdates, best.folderUpdateCount, best.folderUpdates);
  std::printf(
      "    the same count updates through hand-offs %.3f s; the walk alone on this thread %.3f s;\n"
      "    a run whose window paints nothing %.3f s\n",
      best.countHandOffs, best.walk, best.silentRun);
  std::printf("a/b = %.2f\na/c = %.2f\n", best.run / best.enumeration, best.run / best.floor());
  return 0;
}
