/*
 * Streams the body of a restoration batch file while holding only a few lines in memory. The
 * constructor checks and drops the header, next parses and hands out one line per call, and the
 * queue ahead keeps the latest lines back until it is certain that they are not the footer. The
 * footer's values are set by the call of next that returns false.
 */
#include "image/BatchFileReader.h"

#include "engine/BatchLines.h"

BatchFileReader::BatchFileReader(const std::string& path) : file(path, std::ios::binary) {
  if (!file) throw std::runtime_error("cannot read " + path);
  for (const std::string_view expected : batchHeaderLines) {
    if (!readLine()) {
      throw BatchFormatError(0, linesRead == 0 ? "its last line does not end with CR LF" : "it ends inside the header");
    }
    if (ahead.back() != expected) throw BatchFormatError(linesRead, "not the header of a restoration batch file");
    ahead.pop_back();
  }
  linesHandedOut = linesRead;
}

bool BatchFileReader::readLine() {
  std::string line;
  if (!std::getline(file, line)) {
    if (file.bad()) throw std::runtime_error("cannot read the batch file");
    return false;
  }
  // getline succeeds with eof set only when the file stopped before a line feed, so this catches
  // an unfinished last line.
  if (file.eof()) throw BatchFormatError(0, "its last line does not end with CR LF");
  ++linesRead;
  if (!line.ends_with('\r') || line.find('\r') != line.size() - 1) {
    throw BatchFormatError(linesRead, "a line ends without CR LF");
  }
  line.pop_back();
  ahead.push_back(std::move(line));
  return true;
}

bool BatchFileReader::next(BatchLine& line) {
  // A line is handed out only when three more stand behind it: with a body line, the count line,
  // "pause" and ":END" held, the body line goes out, and at the end of the file the remaining
  // three are the footer.
  while (ahead.size() <= footerLines && readLine()) {
  }
  if (ahead.size() <= footerLines) {
    readFooter();
    return false;
  }
  line = BatchLine{};
  line.number = ++linesHandedOut;
  line.text = std::move(ahead.front());
  ahead.pop_front();
  if (!parseBatchBodyLine(line.text, line)) throw BatchFormatError(line.number, "not a line of a restoration batch file");
  return true;
}

void BatchFileReader::readFooter() {
  if (ahead.size() < footerLines) throw BatchFormatError(0, "it has no footer");
  footerLine = linesHandedOut + 1;
  const std::optional<std::int32_t> count = batchFooterCount(ahead[0]);
  if (!count) throw BatchFormatError(footerLine, "not the count line of the footer");
  if (ahead[1] != "pause") throw BatchFormatError(footerLine + 1, "\"pause\" expected");
  if (ahead[2] != ":END") throw BatchFormatError(footerLine + 2, "\":END\" expected");
  footerCount = *count;
}
