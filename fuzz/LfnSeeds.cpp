// Writes a few restoration lists with the program's own writer, as the
// starting inputs of the list file reader's fuzzing.
//   lfn_seeds OUT-FOLDER
#include <fstream>
#include <string>

#include "mainwindow/listfile/persistence.h"
#include "tests/support/MemoryStreams.h"

namespace {

void save(TRestorationList& list, const std::string& path) {
  MemoryOutputStream stream;
  TFilterList(list).WriteComponent(stream);
  std::ofstream(path, std::ios::binary) << stream.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list(restoration, exclude);
  list.setUpGrids();
  list.resetRestorationList();
  save(list, folder + "/default.lfn");
  restoration.SetRowCount(4);
  restoration.SetRows(2, {"", "C:\\Data", "C:\\Data\\R.BAT", "Up to 2"});
  restoration.SetRows(3, {"", "D:\\" + std::string(300, 'x'), defaultBatchFileText, "None"});
  exclude.SetRowCount(3);
  exclude.SetRows(1, {"", "C:\\Data\\Temp"});
  exclude.SetRows(2, {"", "E:\\Old\\Cache"});
  list.SetDebugFlag(true);
  save(list, folder + "/rows.lfn");
  return 0;
}
