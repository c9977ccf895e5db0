// Any bytes as a batch file to check: read a line at a time and refused at
// the first thing not ours, or simulated over a small tree.
#include <cstdint>
#include <sstream>
#include <string>

#include "image/batch/BatchReader.h"
#include "image/batch/BatchSimulation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  NameTree tree;
  for (const char* name : {"README.TXT", "PROJEC~1.TXT", "LFN00000"}) {
    auto node = std::make_unique<NameTree::Node>();
    node->name = name;
    tree.Root().add(std::move(node));
  }
  tree.Root().attributes = 0x10;
  try {
    BatchReader reader(input);
    simulate(reader, tree, "C:\\Work\\", [](const FailingLine&) {});
  } catch (const BatchFormatError&) {
  }
  return 0;
}
