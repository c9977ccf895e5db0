#include "services/launch/FormHelp.h"

bool FormHelp(HelpViewer& help, std::uint16_t Command, int Data, bool& CallHelp) {
  if (Command == helpCommandContext || Command == helpCommandContextPopup) {
    CallHelp = false;
    return help.helpShowContext(Data);
  }
  CallHelp = true;
  return true;
}
