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
  grid.SetDefaultColWidth(80);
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
  grid.SetColor(clWhite);
  grid.SetFixedColor(clBlack);
  grid.SetDefaultColWidth(100);
  grid.SetImeMode(imOpen);
  grid.SetImeName("Kana");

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
  column.SetImeMode(imOpen);
  EXPECT_EQ(column.ImeMode(), imOpen);
  EXPECT_TRUE(column.isExplicit(evImeMode));
}

// Without a grid a column reads its own ImeName, which starts as the system's
// default; setting that same name leaves the setting implicit.
TEST(ImpColumnDefaults, ANewColumnsInputMethodNameIsTheSystemsDefault) {
  TImpGridColumns columns(nullptr, "Japanese IME");
  TImpColumn& column = columns.Add();
  EXPECT_EQ(column.ImeName(), "Japanese IME");

  column.SetImeName("Japanese IME");
  EXPECT_FALSE(column.isExplicit(evImeName));
  EXPECT_FALSE(column.isStored(TImpColumnProperty::ImeName));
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
    {"Color", evColor, [](TImpColumn& col) { col.SetColor(clWhite); }, [](TImpStringgrid& g) { g.SetColor(clBlack); },
     [](const TImpColumn& col) { EXPECT_EQ(col.Color(), clWhite); }},
    {"Width", evWidth, [](TImpColumn& col) { col.SetWidth(100); }, [](TImpStringgrid& g) { g.SetDefaultColWidth(30); },
     [](const TImpColumn& col) { EXPECT_EQ(col.Width(), 100); }},
    {"ImeMode", evImeMode, [](TImpColumn& col) { col.SetImeMode(imOpen); },
     [](TImpStringgrid& g) { g.SetImeMode(imClose); }, [](const TImpColumn& col) { EXPECT_EQ(col.ImeMode(), imOpen); }},
    {"ImeName", evImeName, [](TImpColumn& col) { col.SetImeName("Kana"); },
     [](TImpStringgrid& g) { g.SetImeName("Hangul"); },
     [](const TImpColumn& col) { EXPECT_EQ(col.ImeName(), "Kana"); }},
    {"Alignment", evAlignment, [](TImpColumn& col) { col.SetAlignment(taRightJustify); }, [](TImpStringgrid&) {},
     [](const TImpColumn& col) { EXPECT_EQ(col.Alignment(), taRightJustify); }},
    {"ReadOnly", evReadOnly, [](TImpColumn& col) { col.SetReadOnly(true); }, [](TImpStringgrid&) {},
     [](const TImpColumn& col) { EXPECT_TRUE(col.ReadOnly()); }},
    {"TitleColor", evTitleColor, [](TImpColumn& col) { col.Title().SetColor(clWhite); },
     [](TImpStringgrid& g) { g.SetFixedColor(clBlack); },
     [](const TImpColumn& col) { EXPECT_EQ(col.Title().Color(), clWhite); }},
    {"TitleCaption", evTitleCaption, [](TImpColumn& col) { col.Title().SetCaption("Subfolders"); },
     [](TImpStringgrid&) {}, [](const TImpColumn& col) { EXPECT_EQ(col.Title().Caption(), "Subfolders"); }},
    {"TitleAlignment", evTitleAlignment, [](TImpColumn& col) { col.Title().SetAlignment(taCenter); },
     [](TImpStringgrid&) {}, [](const TImpColumn& col) { EXPECT_EQ(col.Title().Alignment(), taCenter); }},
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
    {"ColorToTheGridsValueBecomesExplicit", nothing, [](TImpColumn& c) { c.SetColor(clWindow); }, 1, evColor},
    {"ColorToTheValueItHolds", [](TImpColumn& c) { c.SetColor(clWhite); }, [](TImpColumn& c) { c.SetColor(clWhite); },
     0, evColor},
    {"ColorToAnotherValue", [](TImpColumn& c) { c.SetColor(clWhite); }, [](TImpColumn& c) { c.SetColor(clBlack); }, 1,
     evColor},
    {"AlignmentToTheValueItHolds", [](TImpColumn& c) { c.SetAlignment(taCenter); },
     [](TImpColumn& c) { c.SetAlignment(taCenter); }, 0, evAlignment},
    {"ReadOnlyFalseOnAnImplicitSetting", nothing, [](TImpColumn& c) { c.SetReadOnly(false); }, 1, evReadOnly},
    {"WidthToTheImplicitValueStaysImplicit", nothing, [](TImpColumn& c) { c.SetWidth(64); }, 1, 0},
    {"WidthToAnotherValue", nothing, [](TImpColumn& c) { c.SetWidth(100); }, 1, evWidth},
    {"WidthToTheValueItHoldsIsReported", [](TImpColumn& c) { c.SetWidth(100); }, [](TImpColumn& c) { c.SetWidth(100); },
     1, evWidth},
    {"WidthBackToTheImplicitValueStaysExplicit", [](TImpColumn& c) { c.SetWidth(100); },
     [](TImpColumn& c) { c.SetWidth(64); }, 1, evWidth},
    {"ImeModeToTheImplicitValue", nothing, [](TImpColumn& c) { c.SetImeMode(imDontCare); }, 1, 0},
    {"ImeNameToTheImplicitValue", nothing, [](TImpColumn& c) { c.SetImeName(""); }, 1, 0},
    {"TitleCaptionEmptyBecomesExplicit", nothing, [](TImpColumn& c) { c.Title().SetCaption(""); }, 1, evTitleCaption},
    {"TitleCaptionToTheValueItHolds", [](TImpColumn& c) { c.Title().SetCaption("All"); },
     [](TImpColumn& c) { c.Title().SetCaption("All"); }, 0, evTitleCaption},
    {"TitleColorToTheGridsValue", nothing, [](TImpColumn& c) { c.Title().SetColor(clBtnFace); }, 1, evTitleColor},
    {"TitleAlignmentToTheValueItHolds", [](TImpColumn& c) { c.Title().SetAlignment(taCenter); },
     [](TImpColumn& c) { c.Title().SetAlignment(taCenter); }, 0, evTitleAlignment},
    {"ButtonStyleUnchanged", nothing, [](TImpColumn& c) { c.SetButtonStyle(cbsNone); }, 0, 0},
    {"ButtonStyleChanged", nothing, [](TImpColumn& c) { c.SetButtonStyle(cbsEllipsis); }, 1, 0},
    {"DropDownRows", nothing, [](TImpColumn& c) { c.SetDropDownRows(3); }, 0, 0},
    {"PickList", nothing, [](TImpColumn& c) { c.SetPickList(&twoEntries); }, 0, 0},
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
    {"AlignmentExplicitLeft", [](TImpStringgrid&, TImpColumn& c) { c.SetAlignment(taLeftJustify); },
     columnStored(P::Alignment), false},
    {"AlignmentExplicitCentred", [](TImpStringgrid&, TImpColumn& c) { c.SetAlignment(taCenter); },
     columnStored(P::Alignment), true},
    {"ButtonStyleNone", asIs, columnStored(P::ButtonStyle), false},
    {"ButtonStyleEllipsis", [](TImpStringgrid&, TImpColumn& c) { c.SetButtonStyle(cbsEllipsis); },
     columnStored(P::ButtonStyle), true},
    {"ColorImplicit", asIs, columnStored(P::Color), false},
    {"ColorExplicitAsTheGrids", [](TImpStringgrid&, TImpColumn& c) { c.SetColor(clWindow); }, columnStored(P::Color),
     false},
    {"ColorExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.SetColor(clWhite); }, columnStored(P::Color), true},
    {"ColorExplicitThatTheGridTookOver",
     [](TImpStringgrid& g, TImpColumn& c) {
       c.SetColor(clWhite);
       g.SetColor(clWhite);
     },
     columnStored(P::Color), false},
    {"DropDownRowsSeven", asIs, columnStored(P::DropDownRows), false},
    {"DropDownRowsOther", [](TImpStringgrid&, TImpColumn& c) { c.SetDropDownRows(12); }, columnStored(P::DropDownRows),
     true},
    {"FontImplicit", asIs, columnStored(P::Font), false},
    {"FontExplicitEqualToTheGrids", [](TImpStringgrid& g, TImpColumn& c) { c.SetFont(g.Font()); },
     columnStored(P::Font), true},
    {"ImeModeExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.SetImeMode(imOpen); }, columnStored(P::ImeMode),
     true},
    {"ImeModeExplicitThatTheGridTookOver",
     [](TImpStringgrid& g, TImpColumn& c) {
       c.SetImeMode(imOpen);
       g.SetImeMode(imOpen);
     },
     columnStored(P::ImeMode), false},
    {"ImeNameExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.SetImeName("Kana"); }, columnStored(P::ImeName),
     true},
    {"PickListAbsent", asIs, columnStored(P::PickList), true},
    {"ReadOnlyExplicitFalse", [](TImpStringgrid&, TImpColumn& c) { c.SetReadOnly(false); }, columnStored(P::ReadOnly),
     false},
    {"ReadOnlyExplicitTrue", [](TImpStringgrid&, TImpColumn& c) { c.SetReadOnly(true); }, columnStored(P::ReadOnly),
     true},
    {"Title", asIs, columnStored(P::Title), true},
    {"WidthExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.SetWidth(248); }, columnStored(P::Width), true},
    {"WidthExplicitBackAtTheGrids",
     [](TImpStringgrid&, TImpColumn& c) {
       c.SetWidth(248);
       c.SetWidth(64);
     },
     columnStored(P::Width), false},
    {"TitleAlignmentExplicitCentred", [](TImpStringgrid&, TImpColumn& c) { c.Title().SetAlignment(taCenter); },
     titleStored(T::Alignment), true},
    {"TitleAlignmentExplicitLeft", [](TImpStringgrid&, TImpColumn& c) { c.Title().SetAlignment(taLeftJustify); },
     titleStored(T::Alignment), false},
    {"TitleCaptionImplicit", asIs, titleStored(T::Caption), false},
    {"TitleCaptionExplicitEmpty", [](TImpStringgrid&, TImpColumn& c) { c.Title().SetCaption(""); },
     titleStored(T::Caption), false},
    {"TitleCaptionExplicit", [](TImpStringgrid&, TImpColumn& c) { c.Title().SetCaption("Subfolders"); },
     titleStored(T::Caption), true},
    {"TitleColorExplicitAsTheGrids", [](TImpStringgrid&, TImpColumn& c) { c.Title().SetColor(clBtnFace); },
     titleStored(T::Color), false},
    {"TitleColorExplicitOwn", [](TImpStringgrid&, TImpColumn& c) { c.Title().SetColor(clWhite); },
     titleStored(T::Color), true},
    {"TitleFontImplicit", asIs, titleStored(T::Font), false},
    {"TitleFontExplicit", [](TImpStringgrid&, TImpColumn& c) { c.Title().Font().SetStyle(fsBold); },
     titleStored(T::Font), true},
};

INSTANTIATE_TEST_SUITE_P(Rules, ImpColumnStored, testing::ValuesIn(storedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
