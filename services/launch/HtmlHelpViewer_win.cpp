#include "services/launch/HtmlHelpViewer_win.h"

#include "services/launch/HtmlHelpAPI_win.h"

bool HtmlHelpViewer::helpShowContents() { return ::helpShowContents() != nullptr; }

bool HtmlHelpViewer::helpShowIndex() { return ::helpShowIndex() != nullptr; }

bool HtmlHelpViewer::helpShowContext(int context) { return ::helpShowContext(context) != nullptr; }
