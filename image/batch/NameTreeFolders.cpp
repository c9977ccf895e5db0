#include "image/batch/NameTreeFolders.h"

#include "engine/NameRule.h"

namespace {

// Deeper than any walk goes: the restoration run stops 254 levels down.
constexpr int maxLevels = 256;

class NameTreeFolder final : public LineFolder {
 public:
  NameTreeFolder(NameSource& source, std::string path, int level, NameFolder folder)
      : source(source), path(std::move(path)), level(level), folder(std::move(folder)) {}

  std::size_t find(std::string_view name, std::size_t except) const override { return folder.find(name, except); }
  bool isFolder(std::size_t entry) const override { return folder.Entries()[entry].IsFolder(); }
  std::uint8_t attributes(std::size_t entry) const override { return folder.Entries()[entry].attributes; }
  void setAttributes(std::size_t entry, std::uint8_t attributes) override { folder.setAttributes(entry, attributes); }
  std::string rename(std::size_t entry, const std::string& newName) override {
    folder.rename(entry, newName);
    return {};
  }
  const std::string& listedName(std::size_t entry) const override { return folder.Entries()[entry].listedName; }
  std::unique_ptr<LineFolder> openSubfolder(std::size_t entry) override {
    const std::string& name = listedName(entry);
    std::string subfolder = source.subfolder(path, name);
    // A name no path can hold (a blank one, "\\") leads nowhere a batch file can go.
    NameFolder listed = level < maxLevels && restorableName(name) ? source.list(subfolder) : NameFolder({});
    return std::make_unique<NameTreeFolder>(source, std::move(subfolder), level + 1, std::move(listed));
  }
  void leave(const std::string&) override {}

 private:
  NameSource& source;
  std::string path;
  int level;
  NameFolder folder;
};

}  // namespace

std::unique_ptr<LineFolder> openNameTree(NameSource& source, const std::string& path) {
  return std::make_unique<NameTreeFolder>(source, path, 1, source.list(path));
}
