#include "image/CommandLine.h"

#include <charconv>
#include <optional>
#include <set>

#include "engine/DepthText.h"
#include "image/CheckCommand.h"
#include "image/EditSteps.h"
#include "image/ListCommand.h"
#include "image/RestoreCommand.h"
#include "image/ScanCommand.h"
#include "image/StripCommand.h"
#include "image/UndoCommand.h"
#include "image/VolumeChoice.h"
#include "image/report/Report.h"
#include "image/tree/DosFolder.h"

const char* const helpText =
    R"(Usage:
  tarvex-image list IMAGE
  tarvex-image scan IMAGE START [--depth All|None|N] [--exclude FOLDER]... [--debug] [-o FILE]
  tarvex-image check BATCH IMAGE START [--complete]
  tarvex-image check BATCH --dir FOLDER
  tarvex-image strip BATCH IMAGE START [--undo-file FILE]
  tarvex-image restore BATCH IMAGE START [--dry-run] [--undo-file FILE]
  tarvex-image undo IMAGE [--undo-file FILE] [--force]
  tarvex-image --help
(scan, check, strip and restore also take --partition N.)

list     shows the partitions of IMAGE: number, DOS drive letter, type,
         FAT12/16/32 or not FAT, first sector, size and volume label. Run it
         first on a disk you do not know.

scan     walks the FAT12/16/32 disk image IMAGE from START and writes the
         restoration batch file for its long names, to FILE or to LFNRENEW.BAT
         in the current folder. START and each excluded FOLDER are written as
         on the DOS machine: "C:\Work" is the folder \Work of the image on a
         disk that will be drive C: there. --depth limits the subfolder levels
         entered (All, None, or a number); --debug adds an echo line before
         every rename. Copy the batch file into START on the disk and run it
         there, in a Windows DOS box. The image is only read.

check    simulates the ren and attrib lines of the restoration batch file BATCH
         over the short-name tree from START in IMAGE (or in the folder FOLDER
         of this machine) and reports every line that would fail, and how many
         long names it would restore. With --complete it runs BATCH over the
         tree as strip would leave it, and lists every entry whose long name
         or attributes it would not give back exactly; exit status 0 only
         when it gives back all of them.

strip    removes the long names of START's tree (their long-name slots), once
         check --complete has passed for BATCH; else it changes nothing. Short
         names, attributes, dates, sizes and contents stay.

restore  carries out BATCH's ren and attrib lines inside IMAGE as a Windows 95
         DOS box would over START: the same long names, attributes and short
         names, with folders grown where the names need room. Every line is
         checked first; if any would fail, they are listed and nothing is
         written. --dry-run stops after that check. Neither strip nor
         restore changes a volume marked as not shut down cleanly or as
         having had a disk error: check the disk first.

undo     strip and restore first save the bytes they will overwrite to an
         undo file and remove it once the image holds the change. If one is
         stopped on the way, that file stays, every command refuses the
         image by any name, and undo puts the image back byte for byte, once
         it has shown that the disk is the one the change was made on (the
         same file or device, size and boot sector) and that every sector it
         writes holds the bytes from before the change or those the change
         put there. Otherwise it writes nothing and says what differs;
         --force puts back sectors changed since all the same, on a disk
         whose FAT is as the change found it.

IMAGE is a bare volume (a floppy, a superfloppy) or a whole disk with an
MBR (primary partitions, an extended one with its logical drives) or a
GPT. On a disk, START's letter picks the volume as DOS gives letters on
one hard disk: C: the first primary FAT partition (the active one first),
then the logical drives in chain order, then the other primary FAT
partitions. --partition N picks by the number Linux gives (1-4 primary,
5 on the logical drives; GPT entries from 1); the letter then only says
what drive the disk will be on the DOS machine. A damaged table is
reported and not followed; strip and restore change nothing on it. Only
the chosen volume is read and written. IMAGE may also be a fixed or dynamic
VHD; qcow2, VMDK and VDI files are refused with the qemu-img command that
converts them to a raw image and back.

Undo files: an image file's lies beside the file (beside the file a link
leads to), as IMAGE.tarvex-undo; )"
#ifdef _WIN32
    R"(--undo-file FILE puts it
elsewhere (strip, restore) or reads it from there (undo). A note in the
state folder %LOCALAPPDATA%\tarvex-image\, named by the image's file,
finds it from every name of the image.

strip, restore and undo open the image for writing, and hold it, before
anything else: they refuse an image that is read-only, that another
program has open (an emulator running the disk), or that another run of
tarvex-image is changing. Work on an image file, a copy of the card made
with a disk imaging tool, rather than on a card Windows has given a drive
letter.

)"
#else
    R"(a block device's in the state folder
$XDG_STATE_HOME/tarvex-image/ (without XDG_STATE_HOME:
~/.local/state/tarvex-image/), named by the device: block-8-16.tarvex-undo.
--undo-file FILE puts it elsewhere (strip, restore) or reads it from there
(undo). A note in the state folder, named by the image's file or device,
finds it from every name of the image.

strip, restore and undo open the image for writing, and hold it, before
anything else: they refuse an image that is read-only, immutable, busy or
mounted, held by QEMU (a running emulator, qemu-nbd) or served by FUSE, or
that another run of tarvex-image is changing. A card in a reader is a
block device (/dev/sdb): every command takes it as it takes an image file.

)"
#endif
    R"(Exit status: 0 success, 1 failure or failing lines, 2 a command line or a
file that is not understood.
)";

namespace {

bool depthTextOf(const std::string& value, std::string& depthText) {
  if (value == allDepthText || value == noneDepthText) {
    depthText = value;
    return true;
  }
  int levels = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), levels);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || levels < 0 || levels > 254) {
    return false;
  }
  depthText = upToDepthText(levels);
  return true;
}

// --partition's value: a partition's number as Linux gives it.
bool partitionNumberOf(const std::string& value, unsigned& number) {
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  return !value.empty() && error == std::errc() && end == value.data() + value.size() && number > 0;
}

// The volume of image that --partition or START's letter names, into place:
// 0 when chosen, else the exit status. warned: the partition table is
// damaged (said), which a command that changes the disk refuses.
int chooseFor(const std::string& image, unsigned partition, const std::string& start, bool changes, Report& report,
              VolumePlace& place, bool& warned) {
  const std::optional<DosFolder> folder = DosFolder::parse(start);
  if (!folder) return 0;                                        // the command says how START is written
  const char drive = static_cast<char>(folder->drive & ~0x20);  // the letter in capitals
  if (const int status = chooseVolume(image, partition, drive, report, place, warned); status != 0) return status;
  if (changes && warned) {
    report.error(image + ": its partition table is damaged; nothing was changed");
    return 1;
  }
  return 0;
}

// A read that went well ends with 1 all the same on a disk whose table is damaged.
int statusAfter(int status, bool warned) { return status == 0 && warned ? 1 : status; }

int scan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool terminal) {
  Report report(out, err);
  ScanOptions options;
  options.showProgress = terminal;
  unsigned partition = 0;
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--debug") {
      options.debug = true;
    } else if (argument == "--depth" || argument == "--exclude" || argument == "-o" || argument == "--partition") {
      if (!hasValue) return report.usageError(argument + " needs a value");
      const std::string& value = arguments[++i];
      if (argument == "--partition") {
        if (!partitionNumberOf(value, partition))
          return report.usageError("--partition takes a number from 1 on, not \"" + value + "\"");
      } else if (argument == "--exclude") {
        options.excludes.push_back(value);
      } else if (argument == "-o") {
        options.output = value;
      } else if (!depthTextOf(value, options.depthText)) {
        return report.usageError("--depth takes All, None or a number from 0 to 254, not \"" + value + "\"");
      }
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return report.usageError("unknown option " + argument);
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) return report.usageError("scan takes IMAGE and START");
  options.image = positional[0];
  options.start = positional[1];
  const ImageGuard guard(options.image, ImageGuard::Use::read);
  if (refused(guard, report)) return 1;
  bool warned = false;
  if (const int status = chooseFor(options.image, partition, options.start, false, report, options.volume, warned))
    return status;
  return statusAfter(runScan(options, out, err), warned);
}

int check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  CheckOptions options;
  bool complete = false;
  unsigned partition = 0;
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--dir") {
      if (i + 1 == arguments.size()) return report.usageError("--dir needs a folder");
      options.hostFolder = arguments[++i];
    } else if (arguments[i] == "--complete") {
      complete = true;
    } else if (arguments[i] == "--partition") {
      if (i + 1 == arguments.size() || !partitionNumberOf(arguments[i + 1], partition))
        return report.usageError("--partition takes a number from 1 on");
      ++i;
    } else if (arguments[i].starts_with("-") && arguments[i].size() > 1) {
      return report.usageError("unknown option " + arguments[i]);
    } else {
      positional.push_back(arguments[i]);
    }
  }
  const std::size_t wanted = options.hostFolder.empty() ? 3 : 1;
  if (positional.size() != wanted || ((complete || partition != 0) && wanted == 1)) {
    return report.usageError("check takes BATCH IMAGE START [--complete], or BATCH --dir FOLDER");
  }
  options.batchFile = positional[0];
  if (wanted == 3) {
    options.image = positional[1];
    options.start = positional[2];
  }
  // Held while check reads the image, against a run that changes it.
  const std::optional<ImageGuard> guard =
      wanted == 3 ? std::optional<ImageGuard>(std::in_place, options.image, ImageGuard::Use::read) : std::nullopt;
  if (guard && refused(*guard, report)) return 1;
  bool warned = false;
  if (guard) {
    if (const int status = chooseFor(options.image, partition, options.start, false, report, options.volume, warned))
      return status;
  }
  if (complete) {
    return statusAfter(
        runCompleteCheck(
            {.batchFile = options.batchFile, .image = options.image, .volume = options.volume, .start = options.start},
            out, err),
        warned);
  }
  return statusAfter(runCheck(options, out, err), warned);
}

using Flags = std::set<std::string, std::less<>>;

// The words after strip, restore or undo: the flags that command takes,
// --undo-file and its file, and the rest in order.
struct EditWords {
  Flags flags;
  std::string undoFile;
  unsigned partition = 0;
  std::vector<std::string> positional;
};

// Null, with the usage error said, for a word that is not understood.
std::optional<EditWords> editWords(const std::vector<std::string>& arguments, const Flags& flags, bool takesPartition,
                                   Report& report) {
  EditWords words;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (flags.contains(arguments[i])) {
      words.flags.insert(arguments[i]);
    } else if (arguments[i] == "--undo-file") {
      if (i + 1 == arguments.size()) {
        report.usageError("--undo-file needs a file");
        return std::nullopt;
      }
      words.undoFile = arguments[++i];
    } else if (takesPartition && arguments[i] == "--partition") {
      if (i + 1 == arguments.size() || !partitionNumberOf(arguments[i + 1], words.partition)) {
        report.usageError("--partition takes a number from 1 on");
        return std::nullopt;
      }
      ++i;
    } else if (arguments[i].starts_with("-") && arguments[i].size() > 1) {
      report.usageError("unknown option " + arguments[i]);
      return std::nullopt;
    } else {
      words.positional.push_back(arguments[i]);
    }
  }
  return words;
}

// strip and restore: BATCH IMAGE START [--undo-file FILE], and for restore --dry-run.
int edit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  const std::string& command = arguments.front();
  const std::optional<EditWords> words =
      editWords(arguments, command == "restore" ? Flags{"--dry-run"} : Flags{}, true, report);
  if (!words) return 2;
  if (words->positional.size() != 3) return report.usageError(command + " takes BATCH IMAGE START");
  EditOptions options{.batchFile = words->positional[0],
                      .image = words->positional[1],
                      .start = words->positional[2],
                      .dryRun = words->flags.contains("--dry-run"),
                      .undoFile = words->undoFile};
  bool warned = false;
  if (const int status =
          chooseFor(options.image, words->partition, options.start, !options.dryRun, report, options.volume, warned))
    return status;
  return statusAfter(command == "strip" ? runStrip(options, out, err) : runRestore(options, out, err), warned);
}

int undo(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  const std::optional<EditWords> words = editWords(arguments, {"--force"}, false, report);
  if (!words) return 2;
  if (words->positional.size() != 1) return report.usageError("undo takes IMAGE");
  return runUndo(
      {.image = words->positional[0], .undoFile = words->undoFile, .force = words->flags.contains("--force")}, out,
      err);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool stderrIsTerminal) {
  Report report(out, err);
  if (arguments.empty()) return report.usageError("no command given");
  const std::string& command = arguments.front();
  if (command == "--help" || command == "-h") {
    report.StandardOutput() << helpText;
    return 0;
  }
  if (command == "scan") return scan(arguments, out, err, stderrIsTerminal);
  if (command == "check") return check(arguments, out, err);
  if (command == "strip" || command == "restore") return edit(arguments, out, err);
  if (command == "undo") return undo(arguments, out, err);
  if (command == "list") {
    if (arguments.size() != 2 || arguments[1].starts_with("-")) return report.usageError("list takes IMAGE");
    const ImageGuard guard(arguments[1], ImageGuard::Use::read);
    if (refused(guard, report)) return 1;
    return runList(arguments[1], out, err);
  }
  return report.usageError("unknown command " + command);
}
