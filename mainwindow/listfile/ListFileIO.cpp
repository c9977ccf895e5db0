#include "mainwindow/ListFileIO.h"

#include "mainwindow/StreamErrors.h"
#include "mainwindow/persistence.h"

namespace {

// Removes the unfinished file unless it was put in place.
class TemporaryFile {
 public:
  TemporaryFile(ListFileSystem& files, std::string path) : files(files), path(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!placed) files.Remove(path);
  }

  void PutInPlaceOf(const std::string& target) {
    if (!files.Replace(path, target)) throw EFCreateError(target);
    placed = true;
  }

 private:
  ListFileSystem& files;
  std::string path;
  bool placed = false;
};

}  // namespace

void writeRestorationListFile(ListFileSystem& files, const std::string& path, TRestorationList& list) {
  std::string temporaryPath;
  std::unique_ptr<ListOutputFile> file = files.CreateBeside(path, temporaryPath);
  if (!file) throw EFCreateError(path);
  TemporaryFile temporary(files, temporaryPath);
  {
    // Closed before the temporary file is removed, also on a failure.
    const std::unique_ptr<ListOutputFile> writing = std::move(file);
    TFilterList(list).WriteComponent(*writing);
    if (!writing->Close()) throw EWriteError();
  }
  temporary.PutInPlaceOf(path);
}

void readRestorationListFile(ListFileSystem& files, const std::string& path, TRestorationList& list) {
  const std::unique_ptr<InputStream> file = files.OpenForReading(path);
  if (!file) throw EFOpenError(path);
  TFilterList(list).ReadComponent(*file);
}
