#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basics/Alignment.h"
#include "basics/TObject.h"
#include "controls/ImeMode.h"
#include "controls/SystemImeName.h"
#include "basics/Colors.h"
#include "basics/TFont.h"

class TStringGrid;
class TImpColumn;
class TImpGridColumns;

// What the cell editor shows at the right of a cell.
enum TImpColumnButtonStyle : std::uint8_t { cbsPicklist, cbsEllipsis, cbsNone };

// Flags of TImpColumn::ExplicitValues: which settings were assigned and keep
// their own value, rather than following the grid.
enum TImpColumnValue : std::uint16_t {
  evColor = 0x001,
  evWidth = 0x002,
  evFont = 0x004,
  evAlignment = 0x008,
  evReadOnly = 0x010,
  evTitleColor = 0x020,
  evTitleCaption = 0x040,
  evTitleAlignment = 0x080,
  evTitleFont = 0x100,
  evImeMode = 0x200,
  evImeName = 0x400,
};
using TImpColumnValues = std::uint16_t;

enum class TImpColumnProperty {
  Alignment,
  ButtonStyle,
  Color,
  DropDownRows,
  Font,
  ImeMode,
  ImeName,
  PickList,
  ReadOnly,
  Title,
  Width,
};

enum class TImpTitleProperty { Alignment, Caption, Color, Font };

// How a column's header cell is painted. Its explicit flags live in the
// column's ExplicitValues.
class TImpColumnTitle {
 public:
  explicit TImpColumnTitle(TImpColumn& column);
  TImpColumnTitle(const TImpColumnTitle&) = delete;
  TImpColumnTitle& operator=(const TImpColumnTitle&) = delete;

  TImpColumn& Column() const { return column; }

  // Copies the settings that are explicit in the source's column.
  void Assign(const TImpColumnTitle& source);

  TAlignment Alignment() const;
  void SetAlignment(TAlignment value);
  // Empty unless set; the header cell shows its own text when no caption was set.
  const std::string& Caption() const { return caption; }
  void SetCaption(const std::string& value);
  // The grid's FixedColor while implicit; clBtnFace without a grid.
  TColor Color() const;
  void SetColor(TColor value);
  // While implicit, a copy of the column's font, colour included. A change
  // made through the returned object makes the font explicit.
  TFont& Font();
  const TFont& Font() const;
  void SetFont(const TFont& value);

  // Whether the setting is written when the grid is stored.
  bool isStored(TImpTitleProperty property) const;
  void ResetToDefaults();
  // Copies the column's font into an implicit title font.
  void SyncDefaultFont();

 private:
  void refreshImplicitFont() const;
  void fontChanged();

  TImpColumn& column;
  std::string caption;
  // Reading an implicit font brings the copy up to date, also through const.
  mutable TFont font;
  TColor color = 0;
  TAlignment alignment = taLeftJustify;
};

// The settings of one grid column: how its cells are painted and what the
// cell editor offers in it. Each setting is explicit (assigned, keeps its
// value) or implicit (read from the grid at the time it is read).
class TImpColumn {
 public:
  ~TImpColumn();
  TImpColumn(const TImpColumn&) = delete;
  TImpColumn& operator=(const TImpColumn&) = delete;

  TImpGridColumns& Collection() const { return collection; }
  // The grid whose settings are the implicit values, or none.
  const TStringGrid* Grid() const;

  // Resets this column, then copies the source's explicit settings, its
  // title's, DropDownRows, ButtonStyle and PickList.
  void Assign(const TImpColumn& source);

  TAlignment Alignment() const;
  void SetAlignment(TAlignment value);
  TImpColumnButtonStyle ButtonStyle() const { return buttonStyle; }
  void SetButtonStyle(TImpColumnButtonStyle value);
  // The grid's Color while implicit; clWindow without a grid.
  TColor Color() const;
  void SetColor(TColor value);
  std::uint32_t DropDownRows() const { return dropDownRows; }
  void SetDropDownRows(std::uint32_t value) { dropDownRows = value; }
  // While implicit, a copy of the grid's font whose colour is refreshed
  // only together with a face change. A change made through the returned
  // object makes the font explicit.
  TFont& Font();
  const TFont& Font() const;
  void SetFont(const TFont& value);
  TImeMode ImeMode() const;
  void SetImeMode(TImeMode value);
  const std::string& ImeName() const;
  void SetImeName(const std::string& value);
  // Reading creates an empty list when the column has none.
  std::vector<std::string>& PickList();
  const std::vector<std::string>& PickList() const;
  // Copies the list's entries; no list (nullptr) releases the column's list.
  void SetPickList(const std::vector<std::string>* value);
  bool hasPickList() const { return pickList != nullptr; }
  bool ReadOnly() const;
  void SetReadOnly(bool value);
  TImpColumnTitle& Title() { return *title; }
  const TImpColumnTitle& Title() const { return *title; }
  void SetTitle(const TImpColumnTitle& value) { title->Assign(value); }
  // The grid's DefaultColWidth while implicit; 64 without a grid.
  int Width() const;
  void SetWidth(int value);

  TImpColumnValues ExplicitValues() const { return explicitValues; }
  bool isExplicit(TImpColumnValue flag) const { return (explicitValues & flag) != 0; }
  // Whether the setting is written when the grid is stored.
  bool isStored(TImpColumnProperty property) const;
  // Makes every setting implicit, drops the pick list and the button.
  void ResetToDefaults();

 private:
  friend class TImpColumnTitle;
  friend class TImpGridColumns;

  explicit TImpColumn(TImpGridColumns& collection);

  // Assigning the value a setting explicitly holds changes nothing.
  template <typename T>
  void SetExplicit(T& field, const T& value, TImpColumnValue flag);
  // A value equal to the grid's leaves an implicit setting implicit, but
  // the change is reported all the same.
  template <typename T>
  void SetDefaulted(T& field, const T& value, const T& implicitValue, TImpColumnValue flag);

  TColor implicitColor() const;
  int implicitWidth() const;
  TImeMode implicitImeMode() const;
  const std::string& implicitImeName() const;
  const TFont& implicitFont() const;
  void refreshImplicitFont() const;
  void syncDefaultFont();
  void fontChanged();
  // Tells the collection that this column, or with allItems every column, changed.
  void changed(bool allItems);
  std::vector<std::string>& ensurePickList() const;

  TImpGridColumns& collection;
  TColor color = 0;
  int width = 0;
  std::unique_ptr<TImpColumnTitle> title;
  // Reading an implicit font brings the copy up to date, also through const.
  mutable TFont font;
  TImeMode imeMode = imDontCare;
  std::string imeName;
  // Created by the first read, also through const.
  mutable std::unique_ptr<std::vector<std::string>> pickList;
  std::uint32_t dropDownRows = 7;
  TImpColumnButtonStyle buttonStyle = cbsNone;
  TAlignment alignment = taLeftJustify;
  bool readOnly = false;
  TImpColumnValues explicitValues = 0;
};

// The columns of a grid, one per grid column, the fixed one included.
class TImpGridColumns : public TObject {
 public:
  // New columns start with imeName as their own ImeName.
  explicit TImpGridColumns(const TStringGrid* grid, std::string imeName = systemImeName());
  TImpGridColumns(const TImpGridColumns&) = delete;
  TImpGridColumns& operator=(const TImpGridColumns&) = delete;

  const TStringGrid* Grid() const { return grid; }
  const std::string& DefaultImeName() const { return defaultImeName; }

  TImpColumn& Add();
  void Delete(int index);
  int Count() const { return static_cast<int>(items.size()); }
  TImpColumn& Items(int index) { return *items.at(index); }
  const TImpColumn& Items(int index) const { return *items.at(index); }

  // Changes reported between these calls are held back and told as one
  // change of every column when the last update ends.
  void BeginUpdate() { ++updateCount; }
  void EndUpdate();

  // Told of every reported change: the column, or nullptr for all columns
  // (adding and deleting a column report all). The grid leaves it
  // unassigned, so a column change shows at the next paint.
  std::function<void(TObject* Sender, const TImpColumn* item)> OnUpdate;

 private:
  friend class TImpColumn;

  void Changed(const TImpColumn* item);

  const TStringGrid* grid;
  std::string defaultImeName;
  std::vector<std::unique_ptr<TImpColumn>> items;
  int updateCount = 0;
};
