// How fast a run writes the batch file of a large tree, next to the time a
// plain buffered stream takes for the same bytes, and whether memory stays flat.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "bench/SyntheticTree.h"
#include "basics/ListTexts.h"
#include "engine/Thread.h"

namespace {

// Runs hand-offs at once on the worker: this measures the walk and the writer,
// not thread switches.
class ImmediateQueue final : public UiThreadQueue {
 public:
  void post(std::function<void()> work) override { work(); }
};

class NoProgress final : public ProgressView {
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

double peakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One run over the tree, waiting for its end.
void runOnce(SyntheticTree& tree) {
  ImmediateQueue ui;
  NoProgress progress;
  TempNameCounter counter;
  FileApiSwitch fileApis([] {}, [] {});
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  const RunEnvironment environment{ui, tree, fileApis, counter, [&]() -> ProgressView& { return progress; },
                                   [&](RunOutcome) {
                                     const std::lock_guard guard(lock);
                                     done = true;
                                     ended.notify_one();
                                   }};
  ProcessingThread::start({.rows = {{SyntheticTree::root, defaultBatchFileText, allDepthText}}}, environment);
  std::unique_lock wait(lock);
  ended.wait(wait, [&] { return done; });
}

void WriteBatchFileOfTree(benchmark::State& state) {
  const int folders = static_cast<int>(state.range(0));
  SyntheticTree tree(folders, 999);
  for (auto _ : state) runOnce(tree);
  const auto bytes = static_cast<double>(std::filesystem::file_size(tree.outputPath));
  state.counters["entries"] = static_cast<double>(tree.entries());
  state.counters["entries_per_second"] =
      benchmark::Counter(static_cast<double>(tree.entries()), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["peak_RSS_MB"] = peakMemoryMegabytes();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

// The same number of bytes, in lines of the same length, through std::ofstream.
void WriteSameBytesWithBufferedStream(benchmark::State& state) {
  SyntheticTree tree(static_cast<int>(state.range(0)), 999);
  runOnce(tree);
  const auto bytes = std::filesystem::file_size(tree.outputPath);
  const std::string line(48, 'x');
  for (auto _ : state) {
    std::ofstream out("/tmp/tarvex-bench-plain.bat", std::ios::binary);
    for (std::uintmax_t written = 0; written < bytes; written += line.size() + 2) out << line << "\r\n";
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  std::filesystem::remove("/tmp/tarvex-bench-plain.bat");
}

BENCHMARK(WriteBatchFileOfTree)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSameBytesWithBufferedStream)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
