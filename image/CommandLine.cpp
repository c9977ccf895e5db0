#include "image/CommandLine.h"

#include <charconv>
#include <optional>
#include <set>

#include "basics/AnsiUpperCase.h"
#include "engine/DepthText.h"
#include "image/CheckCommand.h"
#include "image/CommandHelp.h"
#include "image/EditSteps.h"
#include "image/ListCommand.h"
#include "image/LsCommand.h"
#include "image/RestoreCommand.h"
#include "image/ScanCommand.h"
#include "image/StripCommand.h"
#include "image/UndoCommand.h"
#include "image/VolumeChoice.h"
#include "image/report/Report.h"
#include "image/tree/DosFolder.h"

namespace {

// The options whose next word is their value, never an option itself.
const std::set<std::string, std::less<>> optionsWithValues = {"--depth",     "--dir",       "--exclude",
                                                              "--partition", "--undo-file", "-o"};

// What every command takes: -q and --help, wherever they stand but as a value.
struct SharedOptions {
  bool quiet = false;
  bool help = false;
};

// Takes the shared options out of the words after the program's name.
SharedOptions takeSharedOptions(std::vector<std::string>& words) {
  SharedOptions shared;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "-q" || words[i] == "--quiet") {
      shared.quiet = true;
    } else if (i > 0 && (words[i] == "--help" || words[i] == "-h")) {
      shared.help = true;
    } else {
      rest.push_back(words[i]);
      if (optionsWithValues.contains(words[i]) && i + 1 < words.size()) rest.push_back(words[++i]);
    }
  }
  words = std::move(rest);
  return shared;
}

// All and None as the Windows program takes its options, in any letter case.
bool depthTextOf(const std::string& value, std::string& depthText) {
  for (const char* named : {allDepthText, noneDepthText}) {
    if (ansiUpperCase(value) == ansiUpperCase(named)) {
      depthText = named;
      return true;
    }
  }
  int levels = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), levels);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || levels < 0 || levels > 254) {
    return false;
  }
  depthText = upToDepthText(levels);
  return true;
}

int badDepth(Report& report, const std::string& value) {
  return report.usageError("--depth takes All, None or a number from 0 to 254, not \"" + value + "\"");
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
  options.salvage = arguments.front() == "salvage";
  unsigned partition = 0;
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--debug") {
      options.debug = true;
    } else if (argument == "--force") {
      options.force = true;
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
        return badDepth(report, value);
      }
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return report.usageError("unknown option " + argument);
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) return report.usageError(arguments.front() + " takes IMAGE and START");
  options.image = positional[0];
  options.start = positional[1];
  const ImageGuard guard(options.image, ImageGuard::Use::read);
  if (refused(guard, report)) return 1;
  bool warned = false;
  if (const int status = chooseFor(options.image, partition, options.start, false, report, options.volume, warned))
    return status;
  return statusAfter(runScan(options, out, err), warned);
}

int check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress) {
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
    return statusAfter(runCompleteCheck({.batchFile = options.batchFile,
                                         .image = options.image,
                                         .volume = options.volume,
                                         .start = options.start,
                                         .showProgress = showProgress},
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
  std::vector<std::pair<std::string, std::string>> values;  // of the other options that take one, in order
  unsigned partition = 0;
  std::vector<std::string> positional;
};

// Null, with the usage error said, for a word that is not understood.
std::optional<EditWords> editWords(const std::vector<std::string>& arguments, const Flags& flags, bool takesPartition,
                                   Report& report, const Flags& valued = {}) {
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
    } else if (valued.contains(arguments[i])) {
      if (i + 1 == arguments.size()) {
        report.usageError(arguments[i] + " needs a value");
        return std::nullopt;
      }
      words.values.emplace_back(arguments[i], arguments[i + 1]);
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

// strip and restore: BATCH IMAGE START [--dry-run [--list]] [--undo-file FILE]; for strip --depth and
// --exclude, for restore --partial and --new-short-names.
int edit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress) {
  Report report(out, err);
  const std::string& command = arguments.front();
  const bool restore = command == "restore";
  const std::optional<EditWords> words =
      editWords(arguments,
                restore ? Flags{"--dry-run", "--list", "--partial", "--new-short-names"} : Flags{"--dry-run", "--list"},
                true, report, restore ? Flags{} : Flags{"--depth", "--exclude"});
  if (!words) return 2;
  if (words->positional.size() != 3) return report.usageError(command + " takes BATCH IMAGE START");
  if (words->flags.contains("--list") && !words->flags.contains("--dry-run"))
    return report.usageError("--list goes with --dry-run");
  EditOptions options{.batchFile = words->positional[0],
                      .image = words->positional[1],
                      .start = words->positional[2],
                      .dryRun = words->flags.contains("--dry-run"),
                      .list = words->flags.contains("--list"),
                      .partial = words->flags.contains("--partial"),
                      .newShortNames = words->flags.contains("--new-short-names"),
                      .undoFile = words->undoFile,
                      .showProgress = showProgress};
  for (const auto& [option, value] : words->values) {
    if (option == "--exclude") {
      options.excludes.push_back(value);
    } else if (!depthTextOf(value, options.depthText)) {
      return badDepth(report, value);
    }
  }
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

// ls IMAGE [FOLDER]
int ls(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i].starts_with("-") && arguments[i].size() > 1)
      return report.usageError("unknown option " + arguments[i]);
    positional.push_back(arguments[i]);
  }
  if (positional.empty() || positional.size() > 2) return report.usageError("ls takes IMAGE [FOLDER]");
  LsOptions options{.image = positional[0]};
  if (positional.size() == 2) options.folder = positional[1];
  const ImageGuard guard(options.image, ImageGuard::Use::read);
  if (refused(guard, report)) return 1;
  bool warned = false;
  if (const int status = chooseFor(options.image, 0, options.folder, false, report, options.volume, warned))
    return status;
  return statusAfter(runLs(options, out, err), warned);
}

// list IMAGE
int list(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  if (arguments.size() != 2 || arguments[1].starts_with("-")) return report.usageError("list takes IMAGE");
  const ImageGuard guard(arguments[1], ImageGuard::Use::read);
  if (refused(guard, report)) return 1;
  return runList(arguments[1], out, err);
}

// help [COMMAND]: the program's help, or that command's.
int help(const std::vector<std::string>& arguments, Report& report) {
  if (arguments.size() == 1) {
    report.StandardOutput() << programHelp();
    return 0;
  }
  if (arguments.size() > 2) return report.usageError("help takes one COMMAND");
  const CommandHelp* named = findCommandHelp(arguments[1]);
  if (!named) return report.usageError("no command " + arguments[1]);
  report.StandardOutput() << commandHelpText(*named);
  return 0;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool stderrIsTerminal) {
  std::vector<std::string> words = arguments;
  const SharedOptions shared = takeSharedOptions(words);
  if (shared.quiet) Report::SetQuiet(err);
  Report report(out, err);
  if (words.empty()) return report.usageError("no command given");
  const std::string& command = words.front();
  if (command == "--help" || command == "-h") return help({"help"}, report);
  if (command == "--version" || command == "-V") {
    report.StandardOutput() << versionText();
    return 0;
  }
  const CommandHelp* named = findCommandHelp(command);
  if (!named) return report.usageError("unknown command " + command);
  if (shared.help) return help({"help", command}, report);
  const bool showProgress = stderrIsTerminal && !shared.quiet;
  if (command == "scan" || command == "salvage") return scan(words, out, err, showProgress);
  if (command == "check") return check(words, out, err, showProgress);
  if (command == "strip" || command == "restore") return edit(words, out, err, showProgress);
  if (command == "undo") return undo(words, out, err);
  if (command == "ls") return ls(words, out, err);
  if (command == "list") return list(words, out, err);
  return help(words, report);
}
