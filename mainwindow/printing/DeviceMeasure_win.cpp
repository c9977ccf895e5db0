#include "mainwindow/printing/DeviceMeasure_win.h"

int DeviceMeasure::CharHeight() const {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

SIZE DeviceMeasure::extent(const std::string& text) const {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}
