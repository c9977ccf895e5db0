// How fast a run writes the batch file of a large tree, next to the time a
// plain buffered stream takes for the same bytes, and whether memory stays flat.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/SilentProgress.h"
#include "bench/SyntheticTree.h"
#include "basics/ListTexts.h"
#include "engine/Thread.h"
#include "engine/batchFile.h"

namespace {

const std::string plainOutputPath = benchOutputFolder() + "tarvex-bench-plain.bat";

// Runs hand-offs at once on the worker: this measures the walk and the writer,
// not thread switches.
class ImmediateQueue final : public UiThreadQueue {
 public:
  void post(std::function<void()> work) override { work(); }
};

double peakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One run over the tree, waiting for its end.
void runOnce(SyntheticTree& tree) {
  ImmediateQueue ui;
  SilentProgress progress;
  TempNameCounter counter;
  FileApiSwitch fileApis([] {}, [] {});
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  const RunEnvironment environment{ui,
                                   tree,
                                   fileApis,
                                   counter,
                                   [&]() -> ProgressView& { return progress; },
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

// The same number of bytes, in lines of the same length, through std::ofstream
// with a buffer of the writer's size, into the same folder.
void writeSameBytesWithBufferedStream(std::uintmax_t bytes) {
  static std::vector<char> buffer(TBatchFile::bufferSize);
  std::ofstream out;
  out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.open(plainOutputPath, std::ios::binary);
  const std::string line(48, 'x');
  for (std::uintmax_t written = 0; written < bytes; written += line.size() + 2) out << line << "\r\n";
}

struct Seconds {
  double wall = std::numeric_limits<double>::max();
  double processor = std::numeric_limits<double>::max();  // of all the process's threads
};

double processorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Keeps the best times of work, which does its writing on a thread of its own.
void timeBest(Seconds& best, const std::function<void()>& work) {
  const double processorStart = processorSeconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  best.wall = std::min(best.wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  best.processor = std::min(best.processor, processorSeconds() - processorStart);
}

// The run and the plain stream taken in turns, each writing on a new thread,
// so that both meet the same load and scheduling of a shared machine. The best
// time of each counts, as what the others on the machine add is never
// negative; processor time, which the others hardly change, is given too.
void RunNextToBufferedStream(benchmark::State& state) {
  SyntheticTree tree(static_cast<int>(state.range(0)), 999);
  runOnce(tree);
  const auto bytes = std::filesystem::file_size(tree.outputPath);
  Seconds run;
  Seconds plain;
  bool runFirst = true;
  for (auto _ : state) {
    const auto timeRun = [&] { timeBest(run, [&] { runOnce(tree); }); };
    const auto timePlain = [&] {
      timeBest(plain, [&] { std::thread([&] { writeSameBytesWithBufferedStream(bytes); }).join(); });
    };
    if (runFirst) {
      timeRun();
      timePlain();
    } else {
      timePlain();
      timeRun();
    }
    runFirst = !runFirst;
  }
  state.counters["run_ms"] = run.wall * 1e3;
  state.counters["plain_ms"] = plain.wall * 1e3;
  state.counters["speed_of_plain"] = plain.wall / run.wall;
  state.counters["run_cpu_ms"] = run.processor * 1e3;
  state.counters["plain_cpu_ms"] = plain.processor * 1e3;
  state.counters["cpu_speed_of_plain"] = plain.processor / run.processor;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations() * 2);
  std::filesystem::remove(plainOutputPath);
}

BENCHMARK(WriteBatchFileOfTree)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RunNextToBufferedStream)->Arg(1000)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
