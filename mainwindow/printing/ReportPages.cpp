#include "mainwindow/printing/ReportPages.h"

namespace {

// The longest start of text that fits into width, at least one character.
std::size_t fittingLength(const std::string& text, const TextMeasure& measure, int width) {
  std::size_t fits = 1;
  std::size_t tooLong = text.size() + 1;
  while (tooLong - fits > 1) {
    const std::size_t middle = fits + (tooLong - fits) / 2;
    if (measure.TextWidth(text.substr(0, middle)) <= width) {
      fits = middle;
    } else {
      tooLong = middle;
    }
  }
  return fits;
}

std::vector<std::string> brokenToWidth(const std::string& line, const TextMeasure& measure, int width) {
  std::vector<std::string> pieces;
  std::string rest = line;
  while (rest.size() > 1 && measure.TextWidth(rest) > width) {
    const std::size_t length = fittingLength(rest, measure, width);
    pieces.push_back(rest.substr(0, length));
    rest.erase(0, length);
  }
  pieces.push_back(rest);
  return pieces;
}

}  // namespace

std::vector<PrintedLine> layOutPages(const std::vector<std::string>& lines, const TextMeasure& measure, PageSize page) {
  std::vector<PrintedLine> placed;
  int pageIndex = 0;
  int top = 0;
  for (const std::string& line : lines) {
    for (std::string& piece : brokenToWidth(line, measure, page.Width)) {
      const bool empty = piece.empty();
      const int height = empty ? measure.CharHeight() : measure.TextHeight(piece) + 2;
      placed.push_back({pageIndex, top, std::move(piece)});
      top += height;
      if (top > page.Height - 2 * (empty ? 0 : height)) {
        ++pageIndex;
        top = 0;
      }
    }
  }
  return placed;
}
