#include "image/CommandLine.h"

#include <charconv>

#include "image/CheckCommand.h"
#include "image/ScanCommand.h"

const char* const helpText =
    R"(Usage:
  tarvex-image scan IMAGE START [--depth All|None|N] [--exclude FOLDER]... [--debug] [-o FILE]
  tarvex-image check BATCH IMAGE START
  tarvex-image check BATCH --dir FOLDER
  tarvex-image --help

scan   walks the FAT12/16/32 disk image IMAGE from START and writes the
       restoration batch file for its long names, to FILE or to LFNRENEW.BAT
       in the current folder. START and each excluded FOLDER are written as
       on the DOS machine: "C:\Work" is the folder \Work of the image on a
       disk that will be drive C: there. --depth limits the subfolder levels
       entered (All, None, or a number); --debug adds an echo line before
       every rename. Copy the batch file into START on the disk and run it
       there, in a Windows DOS box. The image is only read.

check  simulates the ren and attrib lines of the restoration batch file BATCH
       over the short-name tree from START in IMAGE (or in the folder FOLDER
       of this machine) and reports every line that would fail, and how many
       long names it would restore.

Exit status: 0 success, 1 failure or failing lines, 2 a command line or a
file that is not understood.
)";

namespace {

int usageError(std::ostream& err, const std::string& problem) {
  err << "tarvex-image: " << problem << "\nTry 'tarvex-image --help'.\n";
  return 2;
}

bool depthTextOf(const std::string& value, std::string& depthText) {
  if (value == "All" || value == "None") {
    depthText = value;
    return true;
  }
  int levels = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), levels);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || levels < 0 || levels > 254) {
    return false;
  }
  depthText = "Up to " + value;
  return true;
}

int scan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool terminal) {
  ScanOptions options;
  options.showProgress = terminal;
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--debug") {
      options.debug = true;
    } else if (argument == "--depth" || argument == "--exclude" || argument == "-o") {
      if (!hasValue) return usageError(err, argument + " needs a value");
      const std::string& value = arguments[++i];
      if (argument == "--exclude") {
        options.excludes.push_back(value);
      } else if (argument == "-o") {
        options.output = value;
      } else if (!depthTextOf(value, options.depthText)) {
        return usageError(err, "--depth takes All, None or a number from 0 to 254, not \"" + value + "\"");
      }
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return usageError(err, "unknown option " + argument);
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) return usageError(err, "scan takes IMAGE and START");
  options.image = positional[0];
  options.start = positional[1];
  return runScan(options, out, err);
}

int check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CheckOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--dir") {
      if (i + 1 == arguments.size()) return usageError(err, "--dir needs a folder");
      options.hostFolder = arguments[++i];
    } else if (arguments[i].starts_with("-") && arguments[i].size() > 1) {
      return usageError(err, "unknown option " + arguments[i]);
    } else {
      positional.push_back(arguments[i]);
    }
  }
  const std::size_t wanted = options.hostFolder.empty() ? 3 : 1;
  if (positional.size() != wanted) {
    return usageError(err, "check takes BATCH IMAGE START, or BATCH --dir FOLDER");
  }
  options.batchFile = positional[0];
  if (wanted == 3) {
    options.image = positional[1];
    options.start = positional[2];
  }
  return runCheck(options, out, err);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool stderrIsTerminal) {
  if (arguments.empty()) return usageError(err, "no command given");
  const std::string& command = arguments.front();
  if (command == "--help" || command == "-h") {
    out << helpText;
    return 0;
  }
  if (command == "scan") return scan(arguments, out, err, stderrIsTerminal);
  if (command == "check") return check(arguments, out, err);
  return usageError(err, "unknown command " + command);
}
