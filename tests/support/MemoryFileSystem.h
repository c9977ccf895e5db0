#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "basics/ThreadPrimitives.h"
#include "engine/FileSystem.h"

// A file system in memory: folder listings in exactly the order and with the
// attributes a test sets up, files written by the engine, and failures on demand.
class MemoryFileSystem final : public FileSystem {
 public:
  class Listing {
   public:
    Listing& dots();  // "." and ".." as a folder's listing starts
    Listing& file(std::string longName, std::string shortName = {}, std::uint32_t attributes = 0x20);
    Listing& folder(std::string longName, std::string shortName = {}, std::uint32_t extraAttributes = 0);
    // The entry added last has a name the file functions' code page cannot hold.
    Listing& outsideCodePage();
    // Errors for the coming listings of this folder, in turn; 0 lists normally.
    Listing& failListings(std::vector<std::uint32_t> errors);

   private:
    friend class MemoryFileSystem;
    Listing& add(FindData entry);

    std::vector<FindData> entries;
    std::map<std::string, std::size_t> byName;  // upper-case long and short names
    std::deque<std::uint32_t> listingErrors;
  };

  // The listing of the folder at path (created empty when new).
  Listing& folder(const std::string& path);

  std::optional<std::string> file(const std::string& path) const;
  void putFile(const std::string& path, std::string content, std::uint32_t attributes = 0);
  // Every file's path, upper-cased, in order.
  std::vector<std::string> filePaths() const;

  // Failures of the batch file at path: of its temporary file (and, for
  // creation, of the empty file that stands in for it).
  void failCreate(const std::string& path, std::uint32_t error);
  // Writing fails once the file holds afterBytes bytes.
  void failWrite(const std::string& path, std::size_t afterBytes, std::uint32_t error);
  void failClose(const std::string& path, std::uint32_t error);
  // Putting a temporary file in place of path fails.
  void failReplace(const std::string& path, std::uint32_t error);
  void failDelete(const std::string& path, std::uint32_t error);

  int openSearches() const;
  int openFiles() const;

  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) override;
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, std::uint32_t& error) override;
  // "TVX00000.TMP", "TVX00001.TMP", ... in the folder of path.
  std::unique_ptr<OutputFile> createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                    std::uint32_t& error) override;
  // A copy of the file's bytes as they are now.
  std::unique_ptr<InputFile> openForReading(const std::string& path, std::uint32_t& error) override;
  // Like Windows, replacing a read-only file is refused.
  std::uint32_t replaceFile(const std::string& temporaryPath, const std::string& path) override;
  std::uint32_t deleteFile(const std::string& path) override;
  bool fileAttributes(const std::string& path, std::uint32_t& attributes) override;
  std::uint32_t setFileAttributes(const std::string& path, std::uint32_t attributes) override;

 private:
  class Search;
  class Output;
  struct WriteFailure {
    std::size_t afterBytes;
    std::uint32_t error;
  };

  static std::string key(const std::string& path);
  // The key of a folder path whose components may be written as 8.3 names.
  std::string folderKey(const std::string& upperPath) const;
  bool folderExists(const std::string& fileKey) const;
  // Opens fileKey, new and empty, with the failures set up for failureKey (creation, writing, closing).
  std::unique_ptr<OutputFile> open(const std::string& fileKey, const std::string& failureKey, std::uint32_t& error);

  mutable Mutex lock;
  std::map<std::string, Listing> folders;  // keys end in "\"
  std::map<std::string, std::string> files;
  std::map<std::string, std::uint32_t> attributesOfFiles;
  std::map<std::string, std::uint32_t> createFailures;
  std::map<std::string, WriteFailure> writeFailures;
  std::map<std::string, std::uint32_t> closeFailures;
  std::map<std::string, std::uint32_t> replaceFailures;
  std::map<std::string, std::uint32_t> deleteFailures;
  int temporaryFiles = 0;
  int searches = 0;
  int outputs = 0;
};
