#include "mainwindow/ApplicationTitle.h"

std::string applicationTitle(const std::string& restorationListFileName, bool restorationListChanged) {
  std::string title = restorationListFileName;
  if (restorationListChanged) title += " (modified)";
  if (!title.empty()) title += " - ";
  return title + "Tarvex!";
}
