// A FAT image, scanned as tarvex-image scans it and checked against itself.
// Whatever the bytes, the scan ends (no crash, no hang, memory in proportion
// to the image) and a batch file it writes is one check's reader takes as ours.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "image/CommandLine.h"
#include "image/batch/BatchReader.h"

namespace {

// A file of this process, removed when it ends.
class ScratchFile {
 public:
  explicit ScratchFile(const char* suffix) : path("/tmp/tarvex-image-fuzz-" + std::to_string(getpid()) + suffix) {}
  ~ScratchFile() { std::remove(path.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string path;
};

int run(const std::vector<std::string>& arguments, std::string& out) {
  std::ostringstream output;
  std::ostringstream errors;
  const int status = runCommandLine(arguments, output, errors, false);
  out = output.str();
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile imageFile(".img");
  static const ScratchFile batchFile(".bat");
  const std::string& image = imageFile.path;
  const std::string& batch = batchFile.path;
  std::ofstream(image, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (const char* start : {"C:\\", "C:\\WORK"}) {
    std::string bytes;
    const int status = run({"scan", image, start, "-o", "-"}, bytes);
    // 2: not a FAT volume this program takes, and then no batch file.
    if (status == 2 ? !bytes.empty() : status != 0 && status != 1) std::abort();
    if (bytes.empty()) continue;
    try {
      parseBatchScript(bytes);
    } catch (const BatchFormatError&) {
      if (status == 0 || bytes.ends_with(":END\r\n")) std::abort();  // a whole batch file that is not ours
      continue;
    }
    std::ofstream(batch, std::ios::binary | std::ios::trunc) << bytes;
    std::string report;
    run({"check", batch, image, start}, report);
  }
  return 0;
}
