#include "mainwindow/listfile/ListFileIO.h"

#include "mainwindow/listfile/StreamErrors.h"
#include "mainwindow/listfile/persistence.h"

namespace {

// Removes the unfinished file unless it was put in place.
class TemporaryFile {
 public:
  TemporaryFile(ListFileSystem& files, std::string path) : files(files), path(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!placed) files.remove(path);
  }

  void PutInPlaceOf(const std::string& target) {
    if (!files.replace(path, target)) throw EFCreateError(target);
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
  std::unique_ptr<ListOutputFile> file = files.createBeside(path, temporaryPath);
  if (!file) throw EFCreateError(path);
  TemporaryFile temporary(files, temporaryPath);
  {
    // Closed before the temporary file is removed, also on a failure.
    const std::unique_ptr<ListOutputFile> writing = std::move(file);
    TFilterList(list).WriteComponent(*writing);
    if (!writing->close()) throw EWriteError();
  }
  temporary.PutInPlaceOf(path);
}

void readRestorationListFile(ListFileSystem& files, const std::string& path, TRestorationList& list) {
  const std::unique_ptr<InputStream> file = files.openForReading(path);
  if (!file) throw EFOpenError(path);
  TFilterList(list).ReadComponent(*file);
}
