#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "image/tests/FatImage.h"
#include "image/tests/ToolRun.h"

// What goes wrong most often on a new user's command line gets a message that names the fix.
TEST(ImageMessages, NameTheFix) {
  ScratchFolder scratch;
  const std::string missing = (scratch.Path() / "missing.img").string();
  const std::string folder = scratch.Path().string();
  const std::string image = (scratch.Path() / "disk.img").string();
  { FatImage fat(image, 12); }
  // Virtual disks of formats this program does not read, each as qemu-img makes it.
  const auto converted = [&](const std::string& format) {
    const std::string file = (scratch.Path() / ("disk." + format)).string();
    runTool({"qemu-img", "convert", "-O", format, image, file});
    return file;
  };
  const std::string qcow2 = converted("qcow2");
  const std::string vmdk = converted("vmdk");
  const std::string vdi = converted("vdi");
  const auto refused = [](const std::string& file, const std::string& format, const std::string& qemuFormat) {
    return file + ": a " + format +
           " file, which this program does not read: convert it with 'qemu-img convert -O raw " + file +
           " disk.img', and back with 'qemu-img convert -O " + qemuFormat + " disk.img " + file + "' afterwards";
  };
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"scan", missing, "C:\\Work"}, 1, missing + ": cannot open the image file: No such file or directory"},
      {{"list", missing}, 1, missing + ": cannot open the image file: No such file or directory"},
      {{"scan", folder, "C:\\Work"}, 1, folder + ": is a folder, not an image file"},
      {{"list", folder}, 1, folder + ": is a folder, not an image file"},
      {{"scan", image, "C:Work"},
       2,
       "START must be written as on the DOS machine, like C:\\Work, not \"C:Work\"; a shell took its backslash: "
       "quote it: 'C:\\Work'"},
      {{"scan", image, "C:\\", "--exclude", "C:WorkTEMP"},
       2,
       "an excluded folder must be written like C:\\Work\\TEMP, not \"C:WorkTEMP\"; a shell took its backslash: "
       "quote it: 'C:\\WorkTEMP'"},
      {{"list", qcow2}, 2, refused(qcow2, "qcow2", "qcow2")},
      {{"scan", vmdk, "C:\\"}, 2, refused(vmdk, "VMDK", "vmdk")},
      {{"strip", "LFNRENEW.BAT", vdi, "C:\\"}, 2, refused(vdi, "VDI", "vdi")},
      {{"scan", image, "C:\\", "--partition", "1"},
       2,
       image + " holds one volume and no partition table: leave out --partition\nTry 'tarvex-image --help'."},
  };
  for (const Case& c : cases) {
    const ToolRun run = tarvexImage(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[1] << run.err;
    std::string expected;
    for (std::size_t from = 0; from <= c.err.size();) {
      const std::size_t end = std::min(c.err.find('\n', from), c.err.size());
      expected += (expected.empty() ? "tarvex-image: " : "") + c.err.substr(from, end - from) + "\n";
      from = end + 1;
    }
    EXPECT_EQ(run.err, expected) << c.arguments[1];
  }
}
