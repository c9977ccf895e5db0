#include "image/report/Report.h"

#include "engine/NameRule.h"
#include "image/io/ImageError.h"
#include "image/report/ShownName.h"

namespace {
// The place in a stream's own storage (std::ios_base::iword) of the quiet mark.
int quietMark() {
  static const int index = std::ios_base::xalloc();
  return index;
}
}  // namespace

void Report::put(std::ostream& stream, std::string_view linePrefix, std::string_view lines) {
  for (std::size_t from = 0; from <= lines.size();) {
    std::size_t end = lines.find('\n', from);
    if (end == std::string_view::npos) end = lines.size();
    stream << linePrefix << printableName(lines.substr(from, end - from)) << '\n';
    from = end + 1;
  }
}

void Report::SetQuiet(std::ostream& err) { err.iword(quietMark()) = 1; }

bool Report::Quiet() const { return err.iword(quietMark()) != 0; }

void Report::say(std::string_view lines) {
  if (!Quiet()) put(*results, {}, lines);
}

void Report::fault(std::string_view lines) { put(*results, {}, lines); }

void Report::listLine(std::initializer_list<std::string_view> columns) {
  const char* separator = "";
  for (const std::string_view column : columns) {
    out << separator << printableName(column);
    separator = "\t";
  }
  out << '\n';
}

void Report::error(std::string_view lines) { put(err, prefix, lines); }

void Report::warning(std::string_view line) { error("warning: " + std::string(line)); }

void Report::detail(std::string_view lines) { put(err, {}, lines); }

namespace {

// "C:Work" is what a shell leaves of C:\Work typed without quotes: the fix, else nothing.
std::string quoteAdvice(std::string_view folder) {
  const bool letter =
      folder.size() > 2 && ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
  if (!letter || folder[1] != ':' || folder[2] == '\\') return {};
  return "; a shell took its backslash: quote it: '" + std::string(folder.substr(0, 2)) + "\\" +
         std::string(folder.substr(2)) + "'";
}

}  // namespace

int Report::startNotWritten(std::string_view start) {
  error("START must be written as on the DOS machine, like C:\\Work, not \"" + std::string(start) + "\"" +
        quoteAdvice(start));
  return 2;
}

int Report::excludeNotWritten(std::string_view folder) {
  error("an excluded folder must be written like C:\\Work\\TEMP, not \"" + std::string(folder) + "\"" +
        quoteAdvice(folder));
  return 2;
}

void Report::noFolderInImage(std::string_view image, std::string_view dosPath) {
  error(std::string(image) + ": no folder " + shownName(dosPath) + " in the image");
}

int Report::notOurBatchFile(std::string_view batchFile, int line, std::string_view problem) {
  error(std::string(batchFile) + (line > 0 ? " line " + std::to_string(line) : "") +
        " is not a restoration batch file this program writes: " + std::string(problem));
  return 2;
}

void Report::failingLine(std::string_view batchFile, int number, std::string_view text, std::string_view reason) {
  fault(std::string(batchFile) + ":" + std::to_string(number) + ": " + shownName(text) + "\n    " +
        std::string(reason));
}

int Report::usageError(std::string_view problem) {
  error(problem);
  detail("Try 'tarvex-image --help'.");
  return 2;
}

int Report::ended(const std::runtime_error& error) {
  this->error(error.what());
  const auto* imageError = dynamic_cast<const ImageError*>(&error);
  return imageError && imageError->NotUnderstood() ? 2 : 1;
}
