#include "image/LsCommand.h"

#include <cstdio>

#include "engine/NoDepend.h"
#include "image/fat/FatLayout.h"
#include "image/fat/FatVolume.h"
#include "image/io/ImageError.h"
#include "image/report/Report.h"
#include "image/report/ShownName.h"
#include "image/tree/DosFolder.h"
#include "image/tree/ImageFileSystem.h"

namespace {

// "PROJEC~1.TXT" as mdir shows it: "PROJEC~1 TXT".
std::string shortNameColumns(const std::string& shortName) {
  const std::size_t dot = shortName.find('.', 1);
  std::string base = shortName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : shortName.substr(dot + 1);
  base.resize(8, ' ');
  return base + " " + (extension + "   ").substr(0, 3);
}

// Read-only, hidden, system, archive and folder, each a letter or "-".
std::string attributeLetters(std::uint32_t attributes) {
  std::string letters;
  for (const auto& [bit, letter] :
       {std::pair{attribute::readOnly, 'R'}, std::pair{attribute::hidden, 'H'}, std::pair{attribute::system, 'S'},
        std::pair{attribute::archive, 'A'}, std::pair{attribute::folder, 'D'}}) {
    letters += attributes & bit ? letter : '-';
  }
  return letters;
}

// "2027-01-02 10:00", from an entry's stored date and time.
std::string dateText(std::uint16_t date, std::uint16_t time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", 1980u + (date >> 9), (date >> 5) & 0x0Fu, date & 0x1Fu,
                time >> 11, (time >> 5) & 0x3Fu);
  return text;
}

std::string entryLine(const FolderEntry& entry) {
  const bool folder = entry.data.dwFileAttributes & faDirectory;
  std::string size = folder ? "<DIR>" : formatThousands(entry.size);
  if (size.size() < 13) size.insert(0, 13 - size.size(), ' ');
  std::string line = shortNameColumns(entry.shortName) + "  " + attributeLetters(entry.data.dwFileAttributes) + " " +
                     size + "  " + dateText(entry.writeDate, entry.writeTime);
  if (!entry.data.cAlternateFileName.empty()) line += "  " + shownName(entry.data.cFileName);
  return line;
}

bool listed(const FolderEntry& entry) {
  return !(entry.data.dwFileAttributes & faVolumeID) && entry.shortName != "." && entry.shortName != "..";
}

}  // namespace

int runLs(const LsOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  const std::optional<DosFolder> folder = DosFolder::parse(options.folder);
  if (!folder) return report.startNotWritten(options.folder);
  try {
    FatVolume volume(openVolume(options.image, options.volume));
    HostFiles noFiles;
    ImageFileSystem fileSystem(volume, folder->drive, noFiles);
    std::uint32_t error = 0;
    const std::shared_ptr<const ImageFileSystem::Folder> entries = fileSystem.folderAt(folder->path, error);
    for (const std::string& line : fileSystem.Damage()) report.error(options.image + ": " + line);
    if (!entries) {
      // A folder not followed is one of the damage lines.
      if (error != errorFolderNotFollowed) report.noFolderInImage(options.image, folder->path);
      return 1;
    }
    std::string lines = "Folder " + shownName(folder->path) + " of " + options.image + "\n";
    std::int64_t files = 0;
    std::int64_t folders = 0;
    std::int64_t bytes = 0;
    for (const FolderEntry& entry : entries->entries) {
      if (!listed(entry)) continue;
      lines += "\n" + entryLine(entry);
      if (entry.data.dwFileAttributes & faDirectory) {
        ++folders;
      } else {
        ++files;
        bytes += entry.size;
      }
    }
    const std::string diskCheck = volume.diskCheckAdvice();
    if (!diskCheck.empty()) report.error(options.image + ": " + diskCheck);
    report.say(lines + "\n" + formatThousands(files) + " file(s), " + formatThousands(bytes) + " bytes; " +
               formatThousands(folders) + " folder(s)");
    return fileSystem.Damage().empty() && diskCheck.empty() ? 0 : 1;
  } catch (const ImageError& error) {
    return report.ended(error);
  }
}
