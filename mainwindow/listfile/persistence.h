#pragma once

#include "mainwindow/listfile/ByteStreams.h"
#include "mainwindow/listfile/Filer.h"
#include "mainwindow/RestorationList.h"

// The component a restoration list is stored as: class "TFilterList" with
// the one property "FilterList", whose body is the whole list. It keeps no
// data; writing takes the values from the window's list and reading puts
// them straight back. Made for one save or load.
class TFilterList {
 public:
  static constexpr const char* className = "TFilterList";
  static constexpr const char* propertyName = "FilterList";
  static constexpr int formatVersion = 3;

  explicit TFilterList(TRestorationList& MainForm) : MainForm(MainForm) {}

  // The whole stream; failures are EStreamError.
  void WriteComponent(OutputStream& stream);
  // Reads a whole stream into the grids and the flag. Rows read before a
  // failure stay where they were put.
  void ReadComponent(InputStream& stream);

  // The property body: version, flag, row list, exclude list.
  void writeData(TWriter& writer);
  // Rows go below each grid's current row, in file order, the last one
  // ending up current; no new-row event is raised.
  void readData(TReader& reader);

 private:
  TRestorationList& MainForm;
};
