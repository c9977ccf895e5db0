#include "mainwindow/listfile/persistence.h"

#include <span>
#include <string>

#include "basics/AnsiUpperCase.h"
#include "mainwindow/listfile/StreamErrors.h"

namespace {

constexpr const char* legacyBatchFile = "(LFNrenew.bat in start dir)";

bool sameTextIgnoringCase(const std::string& a, const std::string& b) { return ansiUpperCase(a) == ansiUpperCase(b); }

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
  MainForm.stringgrid1.ReadRowsBelow([&](const TStringGrid::TNewRow& newRow) {
    while (!reader.EndOfList()) {
      const std::span<std::string> row = newRow();
      row[1] = reader.ReadString();
      row[2] = reader.ReadString();
      if (row[2] == legacyBatchFile) row[2] = defaultBatchFileText;
      row[3] = reader.ReadString();
    }
  });
  reader.ReadListEnd();
  if (version < 3) return;
  reader.ReadListBegin();
  MainForm.excludeGrid.ReadRowsBelow([&](const TStringGrid::TNewRow& newRow) {
    while (!reader.EndOfList()) newRow()[1] = reader.ReadString();
  });
  reader.ReadListEnd();
}
