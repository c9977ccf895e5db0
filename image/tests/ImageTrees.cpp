#include "image/tests/ImageTrees.h"

#include <fstream>

#include "image/tests/EditFixtures.h"
#include "image/tests/ToolRun.h"

void buildWorkTree(FatImage& image) {
  image.makeFolder("/Work");
  image.addFiles("/Work", {"LFNRENEW.BAT", "Project notes.txt", "Readme.txt"});
  image.makeFolder("/Work/Old reports");
  image.makeFolder("/Work/TEMP");
  image.addFiles("/Work/Old reports", {"Summary 1998.doc"});
  image.addFiles("/Work/TEMP", {"Scratch file.tmp"});
  image.setAttributes("/Work/Project notes.txt", {"+h"});
  image.setAttributes("/Work/Old reports/Summary 1998.doc", {"+h", "+s"});
}

WorkTreeImage::WorkTreeImage() {
  buildWorkTree(fat);
  EXPECT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 0);
  before = imageBytes(image);
}

std::string workedExampleBatch() { return fileBytes(TARVEX_IMAGE_TEST_DIR "/worked-example.bat"); }

std::string describedImage(const std::string& name, const std::string& lines, const std::filesystem::path& folder) {
  const std::filesystem::path description = folder / (name + ".txt");
  std::ofstream(description, std::ios::binary) << "image " << name << " fat=12\n" << lines;
  runTool({"python3", TARVEX_IMAGE_TEST_DIR "/hostile/build-images.py", description.string(), folder.string()});
  return (folder / (name + ".img")).string();
}

std::string hostileImage(const std::string& name) {
  static const ScratchFolder images;
  static const bool built = [] {
    runTool({"python3", TARVEX_IMAGE_TEST_DIR "/hostile/build-images.py", TARVEX_IMAGE_TEST_DIR "/hostile/images.txt",
             images.Path().string()});
    return true;
  }();
  return built ? (images.Path() / (name + ".img")).string() : std::string();
}

void sortFoldersAsDos6(const std::filesystem::path& image) {
  runTool({"python3", TARVEX_IMAGE_TEST_DIR "/dos-sort.py", image.string()});
}
