#include <gtest/gtest.h>

#include <algorithm>

#include "controls/Impstringgrid.h"
#include "controls/tests/ColumnReports.h"

namespace {

constexpr TColor red = 0x0000FF;
constexpr TColor blue = 0xFF0000;

TEST(ImpColumnFont, ImplicitFontsIgnoreAChangeOfTheGridFontsColourAlone) {
  TImpStringgrid grid;
  const TImpColumn& column = grid.Columns().Items(1);
  ColumnReports reports(grid.Columns());

  grid.Font().SetColor(red);

  EXPECT_EQ(column.Font().Color(), clWindowText);
  EXPECT_EQ(column.Title().Font().Color(), clWindowText);
  EXPECT_EQ(column.ExplicitValues(), 0);
  EXPECT_TRUE(reports.items.empty());
}

TEST(ImpColumnFont, ImplicitFontsTakeAFaceChangeOfTheGridFontWithItsColour) {
  TImpStringgrid grid;
  const TImpColumn& column = grid.Columns().Items(1);
  ColumnReports reports(grid.Columns());
  grid.Font().SetColor(red);

  grid.Font().SetName("Arial");

  EXPECT_EQ(column.Font(), grid.Font());
  EXPECT_EQ(column.Title().Font(), grid.Font());
  EXPECT_EQ(column.ExplicitValues(), 0);
  EXPECT_TRUE(reports.items.empty());
}

TEST(ImpColumnFont, AChangeOfTheColumnFontCarriesOverToAnImplicitTitleFont) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  TFont font;
  font.SetColor(blue);
  column.SetFont(font);
  column.Font().SetColor(red);

  EXPECT_EQ(column.Title().Font().Color(), red);
  EXPECT_FALSE(column.isExplicit(evTitleFont));
}

// The reset leaves the title with the old column font; the next read of the
// implicit title font must notice the colour difference from the column font.
TEST(ImpColumnFont, AfterAResetTheTitleFontDropsAColourTheColumnNoLongerHas) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  column.Font().SetColor(red);

  column.ResetToDefaults();

  EXPECT_EQ(column.Font().Color(), clWindowText);
  EXPECT_EQ(column.Title().Font().Color(), clWindowText);
}

TEST(ImpColumnFont, ChangingTheColumnFontMakesItExplicitAndReportsTheColumn) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  ColumnReports reports(grid.Columns());

  column.Font().SetSize(12);
  grid.Font().SetName("Arial");

  EXPECT_EQ(column.ExplicitValues(), evFont);
  EXPECT_EQ(column.Font().Size(), 12);
  EXPECT_EQ(column.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(column.Title().Font(), column.Font());
  EXPECT_EQ(reports.items, std::vector<const TImpColumn*>{&column});
}

TEST(ImpColumnFont, SetFontCopiesTheFontAndReportsOnlyTheColumn) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  ColumnReports reports(grid.Columns());
  TFont font;
  font.SetName("Courier New");
  font.SetColor(red);

  column.SetFont(font);
  font.SetName("Arial");

  EXPECT_EQ(column.Font().Name(), "Courier New");
  EXPECT_EQ(column.Font().Color(), red);
  EXPECT_EQ(column.ExplicitValues(), evFont);
  ASSERT_FALSE(reports.items.empty());
  EXPECT_TRUE(
      std::all_of(reports.items.begin(), reports.items.end(), [&](const TImpColumn* item) { return item == &column; }));
}

TEST(ImpColumnFont, ChangingTheTitleFontMakesItExplicitAndReportsAllColumns) {
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  ColumnReports reports(grid.Columns());

  column.Title().Font().SetStyle(fsBold);
  column.Font().SetSize(14);

  EXPECT_EQ(column.ExplicitValues(), evTitleFont | evFont);
  EXPECT_EQ(column.Title().Font().Style(), fsBold);
  EXPECT_NE(column.Title().Font().Size(), 14);
  EXPECT_EQ(column.Font().Style(), 0);
  EXPECT_EQ(reports.items, (std::vector<const TImpColumn*>{nullptr, &column}));
}

TEST(ImpColumnFont, ColumnFontWithoutAGridIsItsOwn) {
  TImpGridColumns columns(nullptr);
  TImpColumn& column = columns.Add();
  TFont changed;
  changed.SetName("Arial");
  column.SetFont(changed);
  column.ResetToDefaults();

  // Nothing to follow: the reset leaves the font object as it was.
  EXPECT_EQ(column.Font().Name(), "Arial");
  EXPECT_FALSE(column.isExplicit(evFont));
}

}  // namespace
