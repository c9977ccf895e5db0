#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// What tarvex-image says, on its two streams: a command's results on
// standard output, its errors on standard error, each line of them after
// the program's prefix. Every line goes out with its control bytes as ^@ to
// ^_ (printableName), so that no name of the disk or a batch file, no path
// of this machine and no word of the command line can break a line or steer
// a terminal; names of the disk and batch lines are shown as shownName
// shows them by the messages that hold them, and by the shared messages
// here.
class Report {
 public:
  Report(std::ostream& out, std::ostream& err) : out(out), err(err) {}

  static constexpr std::string_view prefix = "tarvex-image: ";

  // -q: from now on what is said on these streams is only the errors and
  // the faults; the mark goes with the error stream, which every command's
  // Report is made over.
  static void SetQuiet(std::ostream& err);
  bool Quiet() const;

  // Lines of the command's result, on standard output (on standard error
  // once standard output holds a batch file's bytes); none when quiet.
  void say(std::string_view lines);
  // Lines of the result that tell what is wrong (a line that would fail, an
  // entry that would not come back), said as say says them even when quiet.
  void fault(std::string_view lines);
  // A line for a script to read (--list): its columns with their control
  // bytes shown, separated by tabs, on standard output whatever else goes
  // where, and even when quiet.
  void listLine(std::initializer_list<std::string_view> columns);
  void sayOnStandardError() { results = &err; }
  // Lines on standard error, each after the prefix.
  void error(std::string_view lines);
  // A line on standard error of something that may not be meant, which
  // changes neither the work nor its exit status.
  void warning(std::string_view line);
  // Lines on standard error as they are: the items of a list an error line gave.
  void detail(std::string_view lines);
  // The stream a batch file's bytes are written to, and the help text.
  std::ostream& StandardOutput() { return out; }

  // The messages several commands give.
  // START (or an excluded folder) is not written as on the DOS machine; 2.
  int startNotWritten(std::string_view start);
  int excludeNotWritten(std::string_view folder);
  // The folder dosPath ("C:\Work\") is not in the image.
  void noFolderInImage(std::string_view image, std::string_view dosPath);
  // The batch file, or its line (from 1; 0 for the file as a whole), is not
  // one this program writes, and why; 2.
  int notOurBatchFile(std::string_view batchFile, int line, std::string_view problem);
  // A line of the batch file that would fail, shown as the file holds it, and why.
  void failingLine(std::string_view batchFile, int number, std::string_view text, std::string_view reason);
  // A command line that is not understood, and where help is; 2.
  int usageError(std::string_view problem);
  // The error that ended a command, said; its exit status: 2 for an image
  // that is not a FAT volume this program takes, else 1.
  int ended(const std::runtime_error& error);

 private:
  static void put(std::ostream& stream, std::string_view prefix, std::string_view lines);

  std::ostream& out;
  std::ostream& err;
  std::ostream* results = &out;
};
