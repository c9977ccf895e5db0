#pragma once

#include <string>
#include <vector>

#include "mainwindow/printing/TextMeasure.h"

// Where one piece of text goes: pages count from 0, Top from the page's top
// edge; every piece starts at the left edge.
struct PrintedLine {
  int page = 0;
  int Top = 0;
  std::string text{};

  bool operator==(const PrintedLine&) const = default;
};

struct PageSize {
  int Width = 0;
  int Height = 0;
};

// Lays lines out on pages as a text device prints them: each line is as high
// as its text plus 2 (an empty line as the font's character height); a new
// page begins once the position lies below the page height less twice the
// height of the line just finished (an empty line counting 0). A line wider
// than the page is broken before the first character that does not fit and
// goes on at the left edge below; at least one character goes on each line.
std::vector<PrintedLine> layOutPages(const std::vector<std::string>& lines, const TextMeasure& measure, PageSize page);
