#include "controls/ImpColumns.h"

#include <stdexcept>
#include <utility>

#include "controls/StringGrid.h"

namespace {

constexpr int widthWithoutGrid = 64;
constexpr TImpColumnValues titleValues = evTitleColor | evTitleCaption | evTitleAlignment | evTitleFont;

// Following a default is no change of the setting, so it must not make the
// font explicit nor be reported.
void assignQuietly(TFont& target, const TFont& source) {
  auto handler = std::move(target.OnChange);
  target.OnChange = nullptr;
  target.Assign(source);
  target.OnChange = std::move(handler);
}

// Ends a collection update however the assignment leaves.
class UpdateScope {
 public:
  explicit UpdateScope(TImpGridColumns& columns) : columns(columns) { columns.BeginUpdate(); }
  ~UpdateScope() { columns.EndUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  TImpGridColumns& columns;
};

}  // namespace

// ---- TImpColumnTitle

TImpColumnTitle::TImpColumnTitle(TImpColumn& column) : column(column), font(column.Font()) {
  font.OnChange = [this](TObject*) { fontChanged(); };
}

void TImpColumnTitle::Assign(const TImpColumnTitle& source) {
  if (&source == this) return;
  const TImpColumn& from = source.column;
  if (from.isExplicit(evTitleAlignment)) SetAlignment(source.Alignment());
  if (from.isExplicit(evTitleColor)) SetColor(source.Color());
  if (from.isExplicit(evTitleCaption)) SetCaption(source.Caption());
  if (from.isExplicit(evTitleFont)) SetFont(source.Font());
}

TAlignment TImpColumnTitle::Alignment() const {
  return column.isExplicit(evTitleAlignment) ? alignment : taLeftJustify;
}

void TImpColumnTitle::SetAlignment(TAlignment value) { column.SetExplicit(alignment, value, evTitleAlignment); }

void TImpColumnTitle::SetCaption(const std::string& value) { column.SetExplicit(caption, value, evTitleCaption); }

TColor TImpColumnTitle::Color() const {
  if (column.isExplicit(evTitleColor)) return color;
  const TStringGrid* grid = column.Grid();
  return grid != nullptr ? grid->FixedColor() : clBtnFace;
}

void TImpColumnTitle::SetColor(TColor value) { column.SetExplicit(color, value, evTitleColor); }

TFont& TImpColumnTitle::Font() {
  refreshImplicitFont();
  return font;
}

const TFont& TImpColumnTitle::Font() const {
  refreshImplicitFont();
  return font;
}

void TImpColumnTitle::SetFont(const TFont& value) { font.Assign(value); }

bool TImpColumnTitle::isStored(TImpTitleProperty property) const {
  switch (property) {
    case TImpTitleProperty::Alignment:
      return column.isExplicit(evTitleAlignment) && alignment != taLeftJustify;
    case TImpTitleProperty::Caption:
      return column.isExplicit(evTitleCaption) && !caption.empty();
    case TImpTitleProperty::Color: {
      if (!column.isExplicit(evTitleColor)) return false;
      const TStringGrid* grid = column.Grid();
      return color != (grid != nullptr ? grid->FixedColor() : clBtnFace);
    }
    case TImpTitleProperty::Font:
      return column.isExplicit(evTitleFont);
  }
  return false;
}

void TImpColumnTitle::ResetToDefaults() {
  const bool fontWasExplicit = column.isExplicit(evTitleFont);
  column.explicitValues &= static_cast<TImpColumnValues>(~titleValues);
  caption.clear();
  SyncDefaultFont();
  column.changed(fontWasExplicit);
}

void TImpColumnTitle::SyncDefaultFont() {
  if (column.isExplicit(evTitleFont)) return;
  assignQuietly(font, column.Font());
}

void TImpColumnTitle::refreshImplicitFont() const {
  if (column.isExplicit(evTitleFont)) return;
  const TFont& columnFont = column.Font();
  if (!(font == columnFont)) assignQuietly(font, columnFont);
}

void TImpColumnTitle::fontChanged() {
  column.explicitValues |= evTitleFont;
  column.changed(true);
}

// ---- TImpColumn

TImpColumn::TImpColumn(TImpGridColumns& collection)
    : collection(collection),
      font(collection.Grid() != nullptr ? collection.Grid()->Font() : TFont()),
      imeName(collection.DefaultImeName()) {
  font.OnChange = [this](TObject*) { fontChanged(); };
  title = std::make_unique<TImpColumnTitle>(*this);
}

TImpColumn::~TImpColumn() = default;

const TStringGrid* TImpColumn::Grid() const { return collection.Grid(); }

void TImpColumn::Assign(const TImpColumn& source) {
  if (&source == this) return;
  UpdateScope update(collection);
  ResetToDefaults();
  if (source.isExplicit(evColor)) SetColor(source.Color());
  if (source.isExplicit(evWidth)) SetWidth(source.Width());
  if (source.isExplicit(evFont)) SetFont(source.Font());
  if (source.isExplicit(evImeMode)) SetImeMode(source.ImeMode());
  if (source.isExplicit(evImeName)) SetImeName(source.ImeName());
  if (source.isExplicit(evAlignment)) SetAlignment(source.Alignment());
  if (source.isExplicit(evReadOnly)) SetReadOnly(source.ReadOnly());
  title->Assign(source.Title());
  dropDownRows = source.dropDownRows;
  SetButtonStyle(source.buttonStyle);
  SetPickList(&source.PickList());
}

TAlignment TImpColumn::Alignment() const { return isExplicit(evAlignment) ? alignment : taLeftJustify; }

void TImpColumn::SetAlignment(TAlignment value) { SetExplicit(alignment, value, evAlignment); }

void TImpColumn::SetButtonStyle(TImpColumnButtonStyle value) {
  if (value == buttonStyle) return;
  buttonStyle = value;
  changed(false);
}

TColor TImpColumn::Color() const { return isExplicit(evColor) ? color : implicitColor(); }

void TImpColumn::SetColor(TColor value) { SetExplicit(color, value, evColor); }

TFont& TImpColumn::Font() {
  refreshImplicitFont();
  return font;
}

const TFont& TImpColumn::Font() const {
  refreshImplicitFont();
  return font;
}

void TImpColumn::SetFont(const TFont& value) {
  font.Assign(value);
  explicitValues |= evFont;
  changed(false);
}

TImeMode TImpColumn::ImeMode() const { return isExplicit(evImeMode) ? imeMode : implicitImeMode(); }

void TImpColumn::SetImeMode(TImeMode value) { SetDefaulted(imeMode, value, implicitImeMode(), evImeMode); }

const std::string& TImpColumn::ImeName() const { return isExplicit(evImeName) ? imeName : implicitImeName(); }

void TImpColumn::SetImeName(const std::string& value) { SetDefaulted(imeName, value, implicitImeName(), evImeName); }

std::vector<std::string>& TImpColumn::PickList() { return ensurePickList(); }

const std::vector<std::string>& TImpColumn::PickList() const { return ensurePickList(); }

void TImpColumn::SetPickList(const std::vector<std::string>* value) {
  if (value == nullptr) {
    pickList.reset();
  } else {
    ensurePickList() = *value;
  }
}

bool TImpColumn::ReadOnly() const { return isExplicit(evReadOnly) && readOnly; }

void TImpColumn::SetReadOnly(bool value) { SetExplicit(readOnly, value, evReadOnly); }

int TImpColumn::Width() const { return isExplicit(evWidth) ? width : implicitWidth(); }

void TImpColumn::SetWidth(int value) { SetDefaulted(width, value, implicitWidth(), evWidth); }

bool TImpColumn::isStored(TImpColumnProperty property) const {
  switch (property) {
    case TImpColumnProperty::Alignment:
      return isExplicit(evAlignment) && alignment != taLeftJustify;
    case TImpColumnProperty::ButtonStyle:
      return buttonStyle != cbsNone;
    case TImpColumnProperty::Color:
      return isExplicit(evColor) && color != implicitColor();
    case TImpColumnProperty::DropDownRows:
      return dropDownRows != 7;
    case TImpColumnProperty::Font:
      return isExplicit(evFont);
    case TImpColumnProperty::ImeMode:
      return isExplicit(evImeMode) && imeMode != implicitImeMode();
    case TImpColumnProperty::ImeName:
      return isExplicit(evImeName) && imeName != implicitImeName();
    case TImpColumnProperty::ReadOnly:
      return isExplicit(evReadOnly) && readOnly;
    case TImpColumnProperty::Width:
      return isExplicit(evWidth) && width != implicitWidth();
    case TImpColumnProperty::PickList:
    case TImpColumnProperty::Title:
      return true;
  }
  return false;
}

void TImpColumn::ResetToDefaults() {
  const bool fontWasExplicit = isExplicit(evFont);
  title->ResetToDefaults();
  explicitValues = 0;
  syncDefaultFont();
  pickList.reset();
  SetButtonStyle(cbsNone);
  changed(fontWasExplicit);
}

template <typename T>
void TImpColumn::SetExplicit(T& field, const T& value, TImpColumnValue flag) {
  if (isExplicit(flag) && field == value) return;
  field = value;
  explicitValues |= flag;
  changed(false);
}

template <typename T>
void TImpColumn::SetDefaulted(T& field, const T& value, const T& implicitValue, TImpColumnValue flag) {
  if (isExplicit(flag) || value != implicitValue) {
    field = value;
    explicitValues |= flag;
  }
  changed(false);
}

TColor TImpColumn::implicitColor() const { return Grid() != nullptr ? Grid()->Color() : clWindow; }

int TImpColumn::implicitWidth() const { return Grid() != nullptr ? Grid()->DefaultColWidth() : widthWithoutGrid; }

TImeMode TImpColumn::implicitImeMode() const { return Grid() != nullptr ? Grid()->ImeMode() : imeMode; }

const std::string& TImpColumn::implicitImeName() const { return Grid() != nullptr ? Grid()->ImeName() : imeName; }

const TFont& TImpColumn::implicitFont() const { return Grid() != nullptr ? Grid()->Font() : font; }

// The colour of the grid's font alone does not refresh the copy.
void TImpColumn::refreshImplicitFont() const {
  if (isExplicit(evFont)) return;
  const TFont& source = implicitFont();
  if (!font.sameFace(source)) assignQuietly(font, source);
}

void TImpColumn::syncDefaultFont() {
  if (isExplicit(evFont)) return;
  assignQuietly(font, implicitFont());
}

void TImpColumn::fontChanged() {
  explicitValues |= evFont;
  title->SyncDefaultFont();
  changed(false);
}

void TImpColumn::changed(bool allItems) { collection.Changed(allItems ? nullptr : this); }

std::vector<std::string>& TImpColumn::ensurePickList() const {
  if (!pickList) pickList = std::make_unique<std::vector<std::string>>();
  return *pickList;
}

// ---- TImpGridColumns

TImpGridColumns::TImpGridColumns(const TStringGrid* grid, std::string imeName)
    : grid(grid), defaultImeName(std::move(imeName)) {}

TImpColumn& TImpGridColumns::Add() {
  items.push_back(std::unique_ptr<TImpColumn>(new TImpColumn(*this)));
  Changed(nullptr);
  return *items.back();
}

void TImpGridColumns::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("TImpGridColumns::Delete");
  items.erase(items.begin() + index);
  Changed(nullptr);
}

void TImpGridColumns::EndUpdate() {
  --updateCount;
  Changed(nullptr);
}

// Nothing is repainted: the grid shows column changes when it next paints.
void TImpGridColumns::Changed(const TImpColumn* item) {
  if (updateCount == 0 && OnUpdate) OnUpdate(this, item);
}
