#include "mainwindow/listfile/persistence.h"

#include <string>
#include <vector>

#include "basics/AnsiUpperCase.h"
#include "mainwindow/listfile/StreamErrors.h"

namespace {

constexpr const char* legacyBatchFile = "(LFNrenew.bat in start dir)";

// Rows read for a grid, handed to it in one insertion: when the list read
// completes, or with whatever arrived when it fails.
class RowsBelow {
 public:
  explicit RowsBelow(TImpStringgrid& grid) : grid(grid) {}

  std::vector<std::string>& NewRow() { return rows.emplace_back(grid.ColCount()); }

  template <typename ReadRows>
  void Read(ReadRows readRows) {
    try {
      readRows(*this);
    } catch (const EStreamError&) {
      grid.InsertRowsBelow(std::move(rows));
      throw;
    }
    grid.InsertRowsBelow(std::move(rows));
  }

 private:
  TImpStringgrid& grid;
  std::vector<std::vector<std::string>> rows;
};

bool sameTextIgnoringCase(const std::string& a, const std::string& b) {
  return ansiUpperCase(a) == ansiUpperCase(b);
}

}  // namespace

void TFilterList::WriteComponent(OutputStream& stream) {
  TWriter writer(stream);
  writer.WriteSignature();
  writer.WriteStr(className);
  writer.WriteStr("");
  writer.WriteStr(propertyName);
  writeData(writer);
  writer.WriteListEnd();  // properties
  writer.WriteListEnd();  // child components
  writer.FlushBuffer();
}

void TFilterList::ReadComponent(InputStream& stream) {
  TReader reader(stream);
  reader.ReadSignature();
  reader.ReadPrefix();
  reader.ReadStr();  // class name
  reader.ReadStr();  // component name
  while (!reader.EndOfList()) {
    const std::string name = reader.ReadStr();
    try {
      if (!sameTextIgnoringCase(name, propertyName)) throw EReadError(SUnknownProperty);
      readData(reader);
    } catch (const EStreamError& failure) {
      throw propertyError(className, name, failure.what());
    }
  }
  reader.ReadListEnd();  // properties
  reader.ReadListEnd();  // child components
}

void TFilterList::writeData(TWriter& writer) {
  writer.WriteInteger(formatVersion);
  writer.WriteBoolean(MainForm.DebugFlag());
  const TImpStringgrid& rows = MainForm.stringgrid1;
  writer.WriteListBegin();
  for (int row = 1; row < rows.RowCount(); ++row) {
    for (int col = 1; col <= 3; ++col) writer.WriteString(rows.Cells(col, row));
  }
  writer.WriteListEnd();
  const TImpStringgrid& excluded = MainForm.excludeGrid;
  writer.WriteListBegin();
  for (int row = 1; row < excluded.RowCount(); ++row) {
    const std::string& folder = excluded.Cells(1, row);
    if (!folder.empty()) writer.WriteString(folder);
  }
  writer.WriteListEnd();
}

void TFilterList::readData(TReader& reader) {
  const std::int32_t version = reader.ReadInteger();
  // A body of another format would be read as something it is not.
  if (version < 1 || version > formatVersion) throw EReadError(SInvalidPropertyValue);
  MainForm.SetDebugFlag(version >= 2 && reader.ReadByte() == static_cast<std::uint8_t>(TValueType::vaTrue));
  reader.ReadListBegin();
  RowsBelow(MainForm.stringgrid1).Read([&](RowsBelow& rows) {
    while (!reader.EndOfList()) {
      std::vector<std::string>& row = rows.NewRow();
      row[1] = reader.ReadString();
      row[2] = reader.ReadString();
      if (row[2] == legacyBatchFile) row[2] = defaultBatchFileText;
      row[3] = reader.ReadString();
    }
  });
  reader.ReadListEnd();
  if (version < 3) return;
  reader.ReadListBegin();
  RowsBelow(MainForm.excludeGrid).Read([&](RowsBelow& rows) {
    while (!reader.EndOfList()) rows.NewRow()[1] = reader.ReadString();
  });
  reader.ReadListEnd();
}
