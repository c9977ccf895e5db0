// Any bytes as a restoration list file, read into the grids as Open reads it.
#include <cstdint>
#include <string>

#include "mainwindow/listfile/StreamErrors.h"
#include "mainwindow/listfile/persistence.h"
#include "tests/support/MemoryStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list(restoration, exclude);
  list.setUpGrids();
  list.resetRestorationList();
  MemoryInputStream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    TFilterList(list).ReadComponent(stream);
  } catch (const EStreamError&) {
  }
  return 0;
}
