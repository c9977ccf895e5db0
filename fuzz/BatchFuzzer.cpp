// Any bytes as a batch file to check: read a line at a time and refused at
// the first thing not ours, or carried out over a small tree.
#include <cstdint>
#include <sstream>
#include <string>

#include "image/batch/BatchReader.h"
#include "image/batch/BatchRun.h"
#include "image/batch/NameTreeFolders.h"

namespace {

// A start folder of three files, and empty folders below it.
class SmallTree final : public NameSource {
 public:
  NameFolder list(const std::string& path) override {
    if (path != "C:\\Work\\") return NameFolder({});
    std::vector<NameFolder::Entry> entries;
    for (const char* name : {"README.TXT", "PROJEC~1.TXT", "LFN00000"}) entries.push_back({name, {}, 0x20, name});
    return NameFolder(std::move(entries));
  }
  std::string subfolder(const std::string& path, const std::string& name) const override { return path + name + "\\"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  SmallTree tree;
  try {
    BatchReader reader(input);
    BatchRun(openNameTree(tree, "C:\\Work\\"), "C:\\Work\\").run(reader);
  } catch (const BatchFormatError&) {
  }
  return 0;
}
