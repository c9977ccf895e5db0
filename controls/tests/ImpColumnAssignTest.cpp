/*
 * Checks how a grid column takes over another column's settings, how it returns to its defaults,
 * and how it holds its pick list. The tests give columns explicit settings, run one Assign,
 * SetTitle or ResetToDefaults, then compare the explicit flags and the values read back. Where
 * change reports matter, a ColumnReports recorder is attached after the setup, so that it holds
 * only what the tested call reports. A null entry in it stands for all columns, any other entry
 * for that one column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/Impstringgrid.h"
#include "controls/tests/ColumnReports.h"

namespace {

const std::vector<std::string> depths{"All", "None", "Up to 1"};

// A column with explicit colour, alignment, title caption and alignment,
// and a pick list; width, font and the rest implicit.
void makeSubfolderColumn(TImpColumn& column) {
  // Of these settings only colour, alignment, title caption and title alignment have a flag in
  // ExplicitValues. Button style, row count and pick list are plain values, so the tests compare
  // them separately.
  column.SetColor(clWhite);
  column.SetAlignment(taCenter);
  column.Title().SetCaption("Subfolders");
  column.Title().SetAlignment(taCenter);
  column.SetButtonStyle(cbsPicklist);
  column.SetDropDownRows(3);
  column.SetPickList(&depths);
}

// A column whose explicit settings are all ones the source above leaves implicit.
void makeOtherColumn(TImpColumn& column) {
  column.SetWidth(248);
  column.SetReadOnly(true);
  column.SetImeMode(imOpen);
  column.SetImeName("Kana");
  column.Font().SetSize(12);
  column.Title().SetColor(clBlack);
  column.Title().Font().SetStyle(fsBold);
}

// The two helpers set disjoint groups of flags, so the target shows both effects at once: it gains
// what the source has explicit and loses what only the target had explicit.
TEST(ImpColumnAssign, CopiesOnlyTheSourcesExplicitSettings) {
  TImpStringgrid grid;
  TImpColumn& source = grid.Columns().Items(3);
  TImpColumn& target = grid.Columns().Items(1);
  makeSubfolderColumn(source);
  makeOtherColumn(target);

  target.Assign(source);

  EXPECT_EQ(target.ExplicitValues(), source.ExplicitValues());
  EXPECT_EQ(target.Color(), clWhite);
  EXPECT_EQ(target.Alignment(), taCenter);
  EXPECT_EQ(target.Title().Caption(), "Subfolders");
  EXPECT_EQ(target.Title().Alignment(), taCenter);
  EXPECT_EQ(target.ButtonStyle(), cbsPicklist);
  EXPECT_EQ(target.DropDownRows(), 3u);
  EXPECT_EQ(target.PickList(), depths);
  // What the source left implicit follows the grid again.
  EXPECT_EQ(target.Width(), grid.DefaultColWidth());
  EXPECT_FALSE(target.ReadOnly());
  EXPECT_EQ(target.ImeMode(), grid.ImeMode());
  EXPECT_EQ(target.ImeName(), grid.ImeName());
  EXPECT_EQ(target.Font(), grid.Font());
  EXPECT_EQ(target.Title().Color(), grid.FixedColor());
  EXPECT_EQ(target.Title().Font(), grid.Font());
}

TEST(ImpColumnAssign, CopiesExplicitFontsAndTheOtherExplicitSettings) {
  TImpStringgrid grid;
  TImpColumn& source = grid.Columns().Items(1);
  TImpColumn& target = grid.Columns().Items(2);
  makeOtherColumn(source);

  target.Assign(source);

  EXPECT_EQ(target.ExplicitValues(), source.ExplicitValues());
  EXPECT_EQ(target.Width(), 248);
  EXPECT_TRUE(target.ReadOnly());
  EXPECT_EQ(target.ImeMode(), imOpen);
  EXPECT_EQ(target.ImeName(), "Kana");
  EXPECT_EQ(target.Font(), source.Font());
  EXPECT_EQ(target.Title().Color(), clBlack);
  EXPECT_EQ(target.Title().Font(), source.Title().Font());
}

// The target's old list must not survive. The source had no list before the call but has an empty
// one afterwards, just as reading PickList on a column without a list creates one.
TEST(ImpColumnAssign, ASourceWithoutPickListGivesBothAnEmptyList) {
  TImpStringgrid grid;
  TImpColumn& source = grid.Columns().Items(1);
  TImpColumn& target = grid.Columns().Items(2);
  target.SetPickList(&depths);

  target.Assign(source);

  EXPECT_TRUE(source.hasPickList());
  EXPECT_TRUE(target.hasPickList());
  EXPECT_TRUE(target.PickList().empty());
}

TEST(ImpColumnAssign, ReportsOneChangeOfAllColumnsAtTheEnd) {
  TImpStringgrid grid;
  TImpColumn& source = grid.Columns().Items(3);
  makeSubfolderColumn(source);
  ColumnReports reports(grid.Columns());

  grid.Columns().Items(1).Assign(source);

  // The source has several explicit settings, yet one null entry is expected: the copying is
  // reported as a whole, not setting by setting.
  EXPECT_EQ(reports.items, std::vector<const TImpColumn*>{nullptr});
}

// Unlike Assign on a column, SetTitle merges: the target's own title colour stays explicit
// although the source title has none. The source's column colour is no title setting, so evColor
// must be missing from the final flags.
TEST(ImpColumnAssign, ATitleTakesTheSourcesExplicitTitleSettingsAndKeepsItsOwnOthers) {
  TImpStringgrid grid;
  TImpColumn& source = grid.Columns().Items(1);
  TImpColumn& target = grid.Columns().Items(2);
  source.Title().SetCaption("Start folder");
  source.Title().Font().SetStyle(fsItalic);
  source.SetColor(clBlack);
  target.Title().SetColor(clWhite);
  target.Title().SetCaption("Old");

  target.SetTitle(source.Title());

  EXPECT_EQ(target.Title().Caption(), "Start folder");
  EXPECT_EQ(target.Title().Font().Style(), fsItalic);
  EXPECT_EQ(target.Title().Color(), clWhite);
  EXPECT_EQ(target.ExplicitValues(), evTitleCaption | evTitleColor | evTitleFont);
}

// Running both helpers on one column makes both groups of flags explicit, so a flag that the reset
// forgets shows up in the comparison with 0.
TEST(ImpColumnReset, MakesEverythingImplicitKeepingDropDownRows) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(3);
  makeSubfolderColumn(column);
  makeOtherColumn(column);

  column.ResetToDefaults();

  EXPECT_EQ(column.ExplicitValues(), 0);
  // The 3 from the helper stays; a reset does not bring back the 7 of a new column.
  EXPECT_EQ(column.DropDownRows(), 3u);
  EXPECT_EQ(column.ButtonStyle(), cbsNone);
  EXPECT_FALSE(column.hasPickList());
  EXPECT_EQ(column.Title().Caption(), "");
  EXPECT_EQ(column.Color(), grid.Color());
  EXPECT_EQ(column.Width(), grid.DefaultColWidth());
  EXPECT_EQ(column.Alignment(), taLeftJustify);
  EXPECT_EQ(column.Title().Alignment(), taLeftJustify);
  EXPECT_EQ(column.Title().Color(), grid.FixedColor());
  EXPECT_EQ(column.Font(), grid.Font());
  EXPECT_EQ(column.Title().Font(), grid.Font());
}

// A reset reports all columns when an explicit font had to go.
struct ResetReportCase {
  const char* name;
  bool columnFont;
  bool titleFont;
  // Whether the final report is the one for all columns; anyReportsAll asks only whether such a
  // report occurs somewhere in the sequence.
  bool lastReportsAll;
  bool anyReportsAll;
};

class ImpColumnResetReports : public testing::TestWithParam<ResetReportCase> {};

TEST_P(ImpColumnResetReports, NameAllColumnsOnlyForAnExplicitFont) {
  const ResetReportCase& c = GetParam();
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  column.SetColor(clWhite);
  if (c.columnFont) column.Font().SetSize(12);
  if (c.titleFont) column.Title().Font().SetSize(12);
  ColumnReports reports(grid.Columns());

  column.ResetToDefaults();

  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(reports.items.empty());
  EXPECT_EQ(reports.items.back() == nullptr, c.lastReportsAll);
  EXPECT_EQ(std::count(reports.items.begin(), reports.items.end(), nullptr) > 0, c.anyReportsAll);
}

// An explicit title font alone gives a report for all columns that is followed by one for the
// single column, hence false and true. With an explicit column font the report for all columns
// comes last.
const ResetReportCase resetReportCases[] = {
    {"NoExplicitFont", false, false, false, false},
    {"ExplicitColumnFont", true, false, true, true},
    {"ExplicitTitleFont", false, true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Fonts, ImpColumnResetReports, testing::ValuesIn(resetReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImpColumnTitleReset, ClearsOnlyTheTitleSettings) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  column.SetColor(clWhite);
  column.Title().SetCaption("Subfolders");
  column.Title().SetColor(clBlack);
  column.Title().Font().SetStyle(fsBold);

  column.Title().ResetToDefaults();

  EXPECT_EQ(column.ExplicitValues(), evColor);
  EXPECT_EQ(column.Title().Caption(), "");
  // An implicit title font follows the column's font, not the grid's directly.
  EXPECT_EQ(column.Title().Font(), column.Font());
}

TEST(ImpColumnPickList, AssigningNoListReleasesItAndTheNextReadMakesAnEmptyOne) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(2);
  std::vector<std::string> entries{"(LFNrenew.bat in start folder)"};
  column.SetPickList(&entries);
  // The column holds its own copy of the list, so an entry added to the caller's vector afterwards
  // must not appear in it.
  entries.push_back("later");
  EXPECT_EQ(column.PickList(), std::vector<std::string>{"(LFNrenew.bat in start folder)"});

  column.SetPickList(nullptr);
  EXPECT_FALSE(column.hasPickList());
  EXPECT_TRUE(column.PickList().empty());
}

}  // namespace
