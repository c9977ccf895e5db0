#include "image/batch/ImageFolders.h"

#include "engine/NameRule.h"
#include "engine/NoDepend.h"
#include "image/report/OrphanText.h"
#include "image/report/ShownName.h"
#include "image/tree/FolderWalk.h"

namespace {

// A name no batch file line gives back: strip leaves it.
bool unrestorable(std::string_view longName) { return !restorableName(longName); }

}  // namespace

// One folder of the image as the lines act on it.
class ImageFolder final : public LineFolder {
 public:
  ImageFolder(ImageFolders& folders, std::unique_ptr<EditableFolder> folder)
      : folders(folders), folder(std::move(folder)) {
    this->folder->SetNewShortNames(folders.settings.newShortNames);
    if (folders.settings.onRead) folders.settings.onRead(*this->folder);
  }

  std::size_t find(std::string_view name, std::size_t except) const override { return folder->find(name, except); }
  bool isFolder(std::size_t each) const override { return entry(each).IsFolder(); }
  std::uint8_t attributes(std::size_t each) const override { return entry(each).attributes; }
  void setAttributes(std::size_t each, std::uint8_t attributes) override {
    folder->setAttributes(folder->at(each), attributes);
  }
  void makeWayFor(std::string_view name, std::size_t except) override {
    folder->yieldShortName(name, except, folders.fat);
  }
  std::string rename(std::size_t each, const std::string& newName) override {
    return refusalReason(folder->rename(folder->at(each), newName, folders.fat), newName);
  }
  const std::string& listedName(std::size_t each) const override { return entry(each).originalName; }
  std::unique_ptr<LineFolder> openSubfolder(std::size_t each) override {
    const EditableFolder::Entry& subfolder = entry(each);
    const FolderLocation location = subfolderLocation(folders.volume, subfolder, folder->Name());
    return std::make_unique<ImageFolder>(
        folders,
        std::make_unique<EditableFolder>(folders.volume, location, subfolderName(folder->Name(), subfolder.name),
                                         folders.settings.withoutLongNames, &folders.owners, unrestorable));
  }
  void leave(const std::string& path) override {
    if (folders.settings.observer) folders.settings.observer->folderDone(*folder, path);
    if (folders.settings.sink) folder->writeChanges(*folders.settings.sink);
    folders.entriesMoved += folder->EntriesMoved();
    for (const OrphanedRun& run : folder->OrphansRemoved()) {
      folders.orphansRemoved.push_back(removedOrphanText(folder->Name(), run));
    }
  }

 private:
  const EditableFolder::Entry& entry(std::size_t each) const { return folder->Entries()[each]; }

  // Why the folder keeps the entry from its new name; empty when it does not.
  std::string refusalReason(EditableFolder::RenameRefusal refusal, const std::string& newName) const {
    switch (refusal) {
      case EditableFolder::RenameRefusal::none:
        return {};
      case EditableFolder::RenameRefusal::noShortNameLeft:
        return "no short name is left for " + shownName(newName) + " in " + folder->Name();
      case EditableFolder::RenameRefusal::rootFolderFull:
        return "the root folder " + folder->Name() + " is full (its size is fixed)";
      case EditableFolder::RenameRefusal::tooManyEntries:
        return "folder " + folder->Name() + " would hold more than " +
               formatThousands(static_cast<std::int32_t>(maxFolderEntries)) + " entries";
      case EditableFolder::RenameRefusal::diskFull:
        return "the disk is full: folder " + folder->Name() + " cannot grow";
    }
    return {};
  }

  ImageFolders& folders;
  std::unique_ptr<EditableFolder> folder;
};

ImageFolders::ImageFolders(FatVolume& volume, ImageFoldersSettings settings)
    : volume(volume), settings(settings), fat(volume), owners(volume.Geometry()) {}

std::unique_ptr<LineFolder> ImageFolders::openStart(const DosFolder& start) {
  const std::optional<FolderPlace> place = findFolder(volume, start.path);
  if (!place) return nullptr;
  return std::make_unique<ImageFolder>(*this, std::make_unique<EditableFolder>(volume, place->location, place->name,
                                                                               settings.withoutLongNames, &owners,
                                                                               unrestorable));
}

void ImageFolders::finish() {
  if (!settings.sink) return;
  settings.sink->enterPlace("the FAT");
  fat.writeChanges(*settings.sink);
}
