/*
 * Runs keyMovesGrid over a table of keys, shift states and editor selections, and checks whether
 * the grid moves or the key stays with the text editor. Each row of keyCases becomes a test of its
 * own. In the table the vertical keys and Tab go to the grid from inside the text, while Left,
 * Right, Home and End first have to run out of text in their direction or be pressed with Ctrl.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/InplaceEditKeys.h"

namespace {

// A letter key has the code of its capital letter, so the character itself serves as the key.
constexpr TKey vkA = 'A';

struct KeyCase {
  const char* name;
  TKey key;
  TShiftState shift;
  TEditSelection selection;  // in a text of 6 characters
  bool movesGrid;
};

class InplaceEditKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(InplaceEditKeys, DecidesWhetherTheGridOrTheEditorTakesTheKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(keyMovesGrid(c.key, c.shift, c.selection), c.movesGrid);
}

// The values are selection start, selection end and text length. Equal start and end make a bare
// caret, so {3, 6, 6} selects the last three of six characters.
constexpr TEditSelection caretAtStart{0, 0, 6};
constexpr TEditSelection caretInside{3, 3, 6};
constexpr TEditSelection caretAtEnd{6, 6, 6};
constexpr TEditSelection allSelected{0, 6, 6};
constexpr TEditSelection partFromStart{0, 3, 6};
constexpr TEditSelection partToEnd{3, 6, 6};
// At length 0 the caret is at the start and at the end at once, so both Left and Right leave the
// cell.
constexpr TEditSelection emptyText{0, 0, 0};

// Touching the edge isn't enough: with {0, 3, 6} Left stays in the editor although the selection
// starts at 0. The caret must be bare there, or the whole text selected.
const KeyCase keyCases[] = {
    {"UpInsideTheText", vkUp, 0, caretInside, true},
    {"DownInsideTheText", vkDown, 0, caretInside, true},
    {"PageUp", vkPrior, 0, caretInside, true},
    {"PageDown", vkNext, 0, caretInside, true},
    {"LeftInsideTheText", vkLeft, 0, caretInside, false},
    {"LeftAtTheStart", vkLeft, 0, caretAtStart, true},
    {"LeftWithCtrl", vkLeft, ssCtrl, caretInside, true},
    {"LeftWithAllSelected", vkLeft, 0, allSelected, true},
    {"LeftWithThePartFromTheStartSelected", vkLeft, 0, partFromStart, false},
    {"HomeAtTheEnd", vkHome, 0, caretAtEnd, false},
    {"HomeAtTheStart", vkHome, 0, caretAtStart, true},
    {"RightInsideTheText", vkRight, 0, caretInside, false},
    {"RightAtTheEnd", vkRight, 0, caretAtEnd, true},
    {"RightWithShiftAtTheEnd", vkRight, ssShift, caretAtEnd, true},
    {"RightWithAllSelected", vkRight, 0, allSelected, true},
    {"RightWithThePartToTheEndSelected", vkRight, 0, partToEnd, false},
    {"EndWithCtrlAtTheStart", vkEnd, ssCtrl, caretAtStart, true},
    {"EndAtTheStart", vkEnd, 0, caretAtStart, false},
    {"LeftInAnEmptyCell", vkLeft, 0, emptyText, true},
    {"RightInAnEmptyCell", vkRight, 0, emptyText, true},
    {"Tab", vkTab, 0, caretInside, true},
    {"ShiftTab", vkTab, ssShift, caretInside, true},
    {"CtrlTab", vkTab, ssCtrl, caretInside, true},
    {"AltTab", vkTab, ssAlt, caretInside, false},
    {"Enter", vkReturn, 0, caretInside, false},
    {"ALetter", vkA, 0, caretAtEnd, false},
};

INSTANTIATE_TEST_SUITE_P(Keys, InplaceEditKeys, testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
