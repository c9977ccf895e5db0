#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/Impstringgrid.h"
#include "controls/tests/ColumnReports.h"

namespace {

TEST(ImpColumnDefaults, NewColumnReadsTheGridsSettings) {
  TImpStringgrid grid;
  ASSERT_EQ(grid.Color(), clWindow);
  ASSERT_EQ(grid.FixedColor(), clBtnFace);
  grid.setDefaultColWidth(80);
  const TImpColumn& column = grid.Columns().Add();

  EXPECT_EQ(column.Color(), clWindow);
  EXPECT_EQ(column.Title().Color(), clBtnFace);
  EXPECT_EQ(column.Alignment(), taLeftJustify);
  EXPECT_EQ(column.Title().Alignment(), taLeftJustify);
  EXPECT_EQ(column.ButtonStyle(), cbsNone);
  EXPECT_EQ(column.DropDownRows(), 7u);
  EXPECT_FALSE(column.ReadOnly());
  EXPECT_EQ(column.Width(), 80);
  EXPECT_EQ(column.Title().Caption(), "");
  EXPECT_EQ(column.Font(), grid.Font());
  EXPECT_EQ(column.ExplicitValues(), 0);
  EXPECT_FALSE(column.hasPickList());

  EXPECT_TRUE(column.PickList().empty());
  EXPECT_TRUE(column.hasPickList());
}

TEST(ImpColumnDefaults, ImplicitValuesAreReadFromTheGridWhenRead) {
  TImpStringgrid grid;
  const TImpColumn& column = grid.Columns().Items(1);
  grid.setColor(clWhite);
  grid.setFixedColor(clBlack);
  grid.setDefaultColWidth(100);
  grid.setImeMode(imOpen);
  grid.setImeName("Kana");

  EXPECT_EQ(column.Color(), clWhite);
  EXPECT_EQ(column.Title().Color(), clBlack);
  EXPECT_EQ(column.Width(), 100);
  EXPECT_EQ(column.ImeMode(), imOpen);
  EXPECT_EQ(column.ImeName(), "Kana");
}

TEST(ImpColumnDefaults, WithoutAGridTheColumnUsesFixedDefaultsAndItsOwnValues) {
  TImpGridColumns columns(nullptr);
  TImpColumn& column = columns.Add();

  EXPECT_EQ(column.Grid(), nullptr);
  EXPECT_EQ(column.Color(), clWindow);
  EXPECT_EQ(column.Title().Color(), clBtnFace);
  EXPECT_EQ(column.Width(), 64);
  EXPECT_EQ(column.ImeMode(), imDontCare);
  EXPECT_EQ(column.ImeName(), "");
  EXPECT_EQ(column.Font(), TFont());

  // The column's own value is the implicit one: a different value becomes explicit.
  column.setImeMode(imOpen);
  EXPECT_EQ(column.ImeMode(), imOpen);
  EXPECT_TRUE(column.isExplicit(evImeMode));
}

// An explicit setting keeps its value when the grid's setting changes.
struct ExplicitCase {
  const char* name;
  TImpColumnValue flag;
  std::function<void(TImpColumn&)> assign;
  std::function<void(TImpStringgrid&)> changeGrid;
  std::function<void(const TImpColumn&)> expectAssigned;
};

class ImpColumnExplicit : public testing::TestWithParam<ExplicitCase> {};

TEST_P(ImpColumnExplicit, KeepsItsValueWhateverTheGridSays) {
  const ExplicitCase& c = GetParam();
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(2);

  c.assign(column);
  c.changeGrid(grid);

  EXPECT_EQ(column.ExplicitValues(), c.flag);
  c.expectAssigned(column);
}

const ExplicitCase explicitCases[] = {
    {"Color", evColor, [](TImpColumn& col) { col.setColor(clWhite); },
     [](TImpStringgrid& g) { g.setColor(clBlack); },
     [](const TImpColumn& col) { EXPECT_EQ(col.Color(), clWhite); }},
    {"Width", evWidth, [](TImpColumn& col) { col.setWidth(100); },
     [](TImpStringgrid& g) { g.setDefaultColWidth(30); },
     [](const TImpColumn& col) { EXPECT_EQ(col.Width(), 100); }},
    {"ImeMode", evImeMode, [](TImpColumn& col) { col.setImeMode(imOpen); },
     [](TImpStringgrid& g) { g.setImeMode(imClose); },
     [](const TImpColumn& col) { EXPECT_EQ(col.ImeMode(), imOpen); }},
    {"ImeName", evImeName, [](TImpColumn& col) { col.setImeName("Kana"); },
     [](TImpStringgrid& g) { g.setImeName("Hangul"); },
     [](const TImpColumn& col) { EXPECT_EQ(col.ImeName(), "Kana"); }},
    {"Alignment", evAlignment, [](TImpColumn& col) { col.setAlignment(taRightJustify); },
     [](TImpStringgrid&) {},
     [](const TImpColumn& col) { EXPECT_EQ(col.Alignment(), taRightJustify); }},
    {"ReadOnly", evReadOnly, [](TImpColumn& col) { col.setReadOnly(true); }, [](TImpStringgrid&) {},
     [](const TImpColumn& col) { EXPECT_TRUE(col.ReadOnly()); }},
    {"TitleColor", evTitleColor, [](TImpColumn& col) { col.Title().setColor(clWhite); },
     [](TImpStringgrid& g) { g.setFixedColor(clBlack); },
     [](const TImpColumn& col) { EXPECT_EQ(col.Title().Color(), clWhite); }},
    {"TitleCaption", evTitleCaption, [](TImpColumn& col) { col.Title().setCaption("Subfolders"); },
     [](TImpStringgrid&) {},
     [](const TImpColumn& col) { EXPECT_EQ(col.Title().Caption(), "Subfolders"); }},
    {"TitleAlignment", evTitleAlignment,
     [](TImpColumn& col) { col.Title().setAlignment(taCenter); }, [](TImpStringgrid&) {},
     [](const TImpColumn& col) { EXPECT_EQ(col.Title().Alignment(), taCenter); }},
};

INSTANTIATE_TEST_SUITE_P(Settings, ImpColumnExplicit, testing::ValuesIn(explicitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which assignments are reported, and whether the setting ends explicit. The
// grid has its defaults: Color clWindow, DefaultColWidth 64, ImeMode
// imDontCare, ImeName empty.
struct SetterCase {
  const char* name;
  std::function<void(TImpColumn&)> before;
  std::function<void(TImpColumn&)> assign;
  int reports;
  TImpColumnValues explicitAfter;
};

class ImpColumnSetter : public testing::TestWithParam<SetterCase> {};

TEST_P(ImpColumnSetter, ReportsAndMarksAsTheRulesSay) {
  const SetterCase& c = GetParam();
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  c.before(column);
  ColumnReports reports(grid.Columns());

  c.assign(column);

  EXPECT_EQ(reports.items, std::vector<const TImpColumn*>(c.reports, &column));
  EXPECT_EQ(column.ExplicitValues(), c.explicitAfter);
}

const auto nothing = [](TImpColumn&) {};
const std::vector<std::string> twoEntries{"All", "None"};

const SetterCase setterCases[] = {
    {"ColorToTheGridsValueBecomesExplicit", nothing, [](TImpColumn& c) { c.setColor(clWindow); }, 1,
     evColor},
    {"ColorToTheValueItHolds", [](TImpColumn& c) { c.setColor(clWhite); },
     [](TImpColumn& c) { c.setColor(clWhite); }, 0, evColor},
    {"ColorToAnotherValue", [](TImpColumn& c) { c.setColor(clWhite); },
     [](TImpColumn& c) { c.setColor(clBlack); }, 1, evColor},
    {"AlignmentToTheValueItHolds", [](TImpColumn& c) { c.setAlignment(taCenter); },
     [](TImpColumn& c) { c.setAlignment(taCenter); }, 0, evAlignment},
    {"ReadOnlyFalseOnAnImplicitSetting", nothing, [](TImpColumn& c) { c.setReadOnly(false); }, 1,
     evReadOnly},
    {"WidthToTheImplicitValueStaysImplicit", nothing, [](TImpColumn& c) { c.setWidth(64); }, 1, 0},
    {"WidthToAnotherValue", nothing, [](TImpColumn& c) { c.setWidth(100); }, 1, evWidth},
    {"WidthToTheValueItHoldsIsReported", [](TImpColumn& c) { c.setWidth(100); },
     [](TImpColumn& c) { c.setWidth(100); }, 1, evWidth},
    {"WidthBackToTheImplicitValueStaysExplicit", [](TImpColumn& c) { c.setWidth(100); },
     [](TImpColumn& c) { c.setWidth(64); }, 1, evWidth},
    {"ImeModeToTheImplicitValue", nothing, [](TImpColumn& c) { c.setImeMode(imDontCare); }, 1, 0},
    {"ImeNameToTheImplicitValue", nothing, [](TImpColumn& c) { c.setImeName(""); }, 1, 0},
    {"TitleCaptionEmptyBecomesExplicit", nothing, [](TImpColumn& c) { c.Title().setCaption(""); },
     1, evTitleCaption},
    {"TitleCaptionToTheValueItHolds", [](TImpColumn& c) { c.Title().setCaption("All"); },
     [](TImpColumn& c) { c.Title().setCaption("All"); }, 0, evTitleCaption},
    {"TitleColorToTheGridsValue", nothing, [](TImpColumn& c) { c.Title().setColor(clBtnFace); }, 1,
     evTitleColor},
    {"TitleAlignmentToTheValueItHolds", [](TImpColumn& c) { c.Title().setAlignment(taCenter); },
     [](TImpColumn& c) { c.Title().setAlignment(taCenter); }, 0, evTitleAlignment},
    {"ButtonStyleUnchanged", nothing, [](TImpColumn& c) { c.setButtonStyle(cbsNone); }, 0, 0},
    {"ButtonStyleChanged", nothing, [](TImpColumn& c) { c.setButtonStyle(cbsEllipsis); }, 1, 0},
    {"DropDownRows", nothing, [](TImpColumn& c) { c.setDropDownRows(3); }, 0, 0},
    {"PickList", nothing, [](TImpColumn& c) { c.setPickList(&twoEntries); }, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rules, ImpColumnSetter, testing::ValuesIn(setterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether a setting is written when the grid is stored.
struct StoredCase {
  const char* name;
  std::function<void(TImpStringgrid&, TImpColumn&)> prepare;
  std::function<bool(const TImpColumn&)> stored;
  bool expected;
};

class ImpColumnStored : public testing::TestWithParam<StoredCase> {};

TEST_P(ImpColumnStored, FollowsTheStorageRule) {
  const StoredCase& c = GetParam();
  TImpStringgrid grid;
  TImpColumn& column = grid.Columns().Items(1);
  c.prepare(grid, column);
  EXPECT_EQ(c.stored(column), c.expected);
}

const auto asIs = [](TImpStringgrid&, TImpColumn&) {};
const auto columnStored = [](TImpColumnProperty property) {
  return [property](const TImpColumn& column) { return column.isStored(property); };
};
const auto titleStored = [](TImpTitleProperty property) {
  return [property](const TImpColumn& column) { return column.Title().isStored(property); };
};
using P = TImpColumnProperty;
using T = TImpTitleProperty;

const StoredCase storedCases[] = {
    {"AlignmentImplicit", asIs, columnStored(P::Alignment), false},
    {"AlignmentExplicitLeft", [](TImpStringgrid&, TImpColumn& c) { c.setAlignment(taLeftJustify); },
     columnStored(P::Alignment), false},
    {"AlignmentExplicitCentred", [](TImpStringgrid&, TImpColumn& c) { c.setAlignment(taCenter); },
     columnStored(P::Alignment), true},
    {"ButtonStyleNone", asIs, columnStored(P::ButtonStyle), false},
    {"ButtonStyleEllipsis", [](TImpStringgrid&, TImpColumn& c) { c.setButtonStyle(cbsEllipsis); },
     columnStored(P::ButtonStyle), true},
    {"ColorImplicit", asIs, columnStored(P::Color), false},
    {"ColorExplicitAsTheGrids", [](TImpStringgrid&, TImpColumn& c) { c.setColor(clWindow); },
     columnStored(P::Color), false},
    {"ColorExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.setColor(clWhite); },
     columnStored(P::Color), true},
    {"ColorExplicitThatTheGridTookOver",
     [](TImpStringgrid& g, TImpColumn& c) {
       c.setColor(clWhite);
       g.setColor(clWhite);
     },
     columnStored(P::Color), false},
    {"DropDownRowsSeven", asIs, columnStored(P::DropDownRows), false},
    {"DropDownRowsOther", [](TImpStringgrid&, TImpColumn& c) { c.setDropDownRows(12); },
     columnStored(P::DropDownRows), true},
    {"FontImplicit", asIs, columnStored(P::Font), false},
    {"FontExplicitEqualToTheGrids", [](TImpStringgrid& g, TImpColumn& c) { c.setFont(g.Font()); },
     columnStored(P::Font), true},
    {"ImeModeExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.setImeMode(imOpen); },
     columnStored(P::ImeMode), true},
    {"ImeModeExplicitThatTheGridTookOver",
     [](TImpStringgrid& g, TImpColumn& c) {
       c.setImeMode(imOpen);
       g.setImeMode(imOpen);
     },
     columnStored(P::ImeMode), false},
    {"ImeNameExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.setImeName("Kana"); },
     columnStored(P::ImeName), true},
    {"PickListAbsent", asIs, columnStored(P::PickList), true},
    {"ReadOnlyExplicitFalse", [](TImpStringgrid&, TImpColumn& c) { c.setReadOnly(false); },
     columnStored(P::ReadOnly), false},
    {"ReadOnlyExplicitTrue", [](TImpStringgrid&, TImpColumn& c) { c.setReadOnly(true); },
     columnStored(P::ReadOnly), true},
    {"Title", asIs, columnStored(P::Title), true},
    {"WidthExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.setWidth(248); },
     columnStored(P::Width), true},
    {"WidthExplicitBackAtTheGrids",
     [](TImpStringgrid&, TImpColumn& c) {
       c.setWidth(248);
       c.setWidth(64);
     },
     columnStored(P::Width), false},
    {"TitleAlignmentExplicitCentred",
     [](TImpStringgrid&, TImpColumn& c) { c.Title().setAlignment(taCenter); },
     titleStored(T::Alignment), true},
    {"TitleAlignmentExplicitLeft",
     [](TImpStringgrid&, TImpColumn& c) { c.Title().setAlignment(taLeftJustify); },
     titleStored(T::Alignment), false},
    {"TitleCaptionImplicit", asIs, titleStored(T::Caption), false},
    {"TitleCaptionExplicitEmpty", [](TImpStringgrid&, TImpColumn& c) { c.Title().setCaption(""); },
     titleStored(T::Caption), false},
    {"TitleCaptionExplicit",
     [](TImpStringgrid&, TImpColumn& c) { c.Title().setCaption("Subfolders"); },
     titleStored(T::Caption), true},
    {"TitleColorExplicitAsTheGrids",
     [](TImpStringgrid&, TImpColumn& c) { c.Title().setColor(clBtnFace); }, titleStored(T::Color),
     false},
    {"TitleColorExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.Title().setColor(clWhite); },
     titleStored(T::Color), true},
    {"TitleFontImplicit", asIs, titleStored(T::Font), false},
    {"TitleFontExplicit", [](TImpStringgrid&, TImpColumn& c) { c.Title().Font().setStyle(fsBold); },
     titleStored(T::Font), true},
};

INSTANTIATE_TEST_SUITE_P(Rules, ImpColumnStored, testing::ValuesIn(storedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
