// Saving and reading restoration lists of many rows, next to writing and
// reading the same bytes with a plain buffered stream. Reading inserts each
// row below the current one; the cost per row must stay flat as lists grow,
// also when a list is inserted above many rows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScratchFolder.h"
#include "mainwindow/listfile/persistence.h"

namespace {

class FileOutput final : public OutputStream {
 public:
  explicit FileOutput(const std::string& path) : file(std::fopen(path.c_str(), "wb")) {}
  ~FileOutput() override { std::fclose(file); }
  std::size_t Write(const void* buffer, std::size_t count) override { return std::fwrite(buffer, 1, count, file); }

 private:
  std::FILE* file;
};

class FileInput final : public InputStream {
 public:
  explicit FileInput(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {}
  ~FileInput() override { std::fclose(file); }
  std::size_t Read(void* buffer, std::size_t count) override { return std::fread(buffer, 1, count, file); }

 private:
  std::FILE* file;
};

const std::string& scratchFolder() {
  static const ScratchFolder folder(std::filesystem::temp_directory_path());
  return folder.path();
}
const std::string& listPath() {
  static const std::string path = scratchFolder() + "tarvex-bench.lfn";
  return path;
}
const std::string& plainPath() {
  static const std::string path = scratchFolder() + "tarvex-bench.bin";
  return path;
}

// A list of rows restoration rows and as many excluded folders.
struct BenchList {
  explicit BenchList(int rows) {
    list.setUpGrids();
    list.stringgrid1.SetRowCount(rows + 1);
    list.excludeGrid.SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
      const std::string folder = "C:\\Data\\Projects\\Folder " + std::to_string(row);
      list.stringgrid1.SetRows(row, {"", folder, defaultBatchFileText, "Up to 3"});
      list.excludeGrid.SetCells(1, row, folder + "\\Cache");
    }
  }

  TImpStringgrid stringgrid1;
  TImpStringgrid excludeGrid;
  TRestorationList list{stringgrid1, excludeGrid};
};

// Finishes the allocator's work on what set-up freed and gives the free
// memory back to the system, so that every list size is timed alike: its
// rows take memory first touched while they are read, as in a program that
// never held so long a list. Left alone, the allocator keeps or returns
// freed memory by thresholds that depend on the size, and a large free
// leaves consolidation work to the first allocation that follows.
void startFromSettledMemory() { malloc_trim(0); }

std::string fileBytes(const std::string& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  FileInput(path).Read(bytes.data(), bytes.size());
  return bytes;
}

void SaveList(benchmark::State& state) {
  BenchList source(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    FileOutput file(listPath());
    TFilterList(source.list).WriteComponent(file);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(listPath())));
}

// The same bytes, one value's text at a time, through the C library's buffered stream.
void WritePlain(benchmark::State& state) {
  BenchList source(static_cast<int>(state.range(0)));
  {
    FileOutput file(listPath());
    TFilterList(source.list).WriteComponent(file);
  }
  const std::string bytes = fileBytes(listPath());
  for (auto _ : state) {
    std::FILE* file = std::fopen(plainPath().c_str(), "wb");
    for (int row = 1; row < source.stringgrid1.RowCount(); ++row) {
      for (int col = 1; col <= 3; ++col) {
        const std::string& text = source.stringgrid1.Cells(col, row);
        const char head[2] = {6, static_cast<char>(text.size())};
        std::fwrite(head, 1, 2, file);
        std::fwrite(text.data(), 1, text.size(), file);
      }
    }
    for (int row = 1; row < source.excludeGrid.RowCount(); ++row) {
      const std::string& text = source.excludeGrid.Cells(1, row);
      const char head[2] = {6, static_cast<char>(text.size())};
      std::fwrite(head, 1, 2, file);
      std::fwrite(text.data(), 1, text.size(), file);
    }
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Opening: the rows go below the one default row of a reset list.
void ReadList(benchmark::State& state) {
  {
    BenchList source(static_cast<int>(state.range(0)));
    FileOutput file(listPath());
    TFilterList(source.list).WriteComponent(file);
  }
  BenchList target(1);
  for (auto _ : state) {
    state.PauseTiming();
    target.list.resetRestorationList();
    state.ResumeTiming();
    FileInput file(listPath());
    TFilterList(target.list).ReadComponent(file);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(listPath())));
}

// Inserting: the rows go between row 1 and as many rows again below it,
// into grids made in set-up.
void InsertList(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  {
    BenchList source(rows);
    FileOutput file(listPath());
    TFilterList(source.list).WriteComponent(file);
  }
  std::unique_ptr<BenchList> target;
  for (auto _ : state) {
    state.PauseTiming();
    target.reset();  // freeing the last round's grids is not part of reading
    target = std::make_unique<BenchList>(rows);
    target->stringgrid1.SetRow(1);
    target->excludeGrid.SetRow(1);
    startFromSettledMemory();
    state.ResumeTiming();
    FileInput file(listPath());
    TFilterList(target->list).ReadComponent(file);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// The same bytes read through the C library's buffered stream into one string per value.
void ReadPlain(benchmark::State& state) {
  {
    BenchList source(static_cast<int>(state.range(0)));
    FileOutput file(listPath());
    TFilterList(source.list).WriteComponent(file);
  }
  const auto size = std::filesystem::file_size(listPath());
  for (auto _ : state) {
    std::FILE* file = std::fopen(listPath().c_str(), "rb");
    std::vector<std::string> values;
    char head[2];
    std::fseek(file, 32, SEEK_SET);
    while (std::fread(head, 1, 2, file) == 2 && (head[0] == 6 || (head[0] == 0 && head[1] == 1))) {
      if (head[0] == 0) continue;  // from the row list to the exclude list
      std::string text(static_cast<unsigned char>(head[1]), '\0');
      if (std::fread(text.data(), 1, text.size(), file) != text.size()) break;
      values.push_back(std::move(text));
    }
    std::fclose(file);
    benchmark::DoNotOptimize(values);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

BENCHMARK(SaveList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePlain)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPlain)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
