#include "services/launch/SpawnApp.h"

namespace {

constexpr const char* openingDocument = "Opening document ";
constexpr const char* openingWebPage = "Opening web page ";
constexpr const char* startingApplication = "Starting application ";

}  // namespace

void SpawnApp(Launcher& launcher, const std::string& statusPrefix, const std::string& target) {
  launcher.statusBarText(statusPrefix + target);
  if (!launcher.shellOpen(target)) launcher.statusBarText("Error: " + target + " - " + launcher.shellErrorText());
}

void SpawnAppEvent(Launcher& launcher, HelpViewer& help, int Tag) {
  switch (Tag) {
    case tagHelpContents:
      help.helpShowContents();
      break;
    case tagWhatsNew:
      SpawnApp(launcher, openingDocument, launcher.programFolder() + "WhatsNew.Txt");
      break;
    case tagOtherProducts:
      SpawnApp(launcher, openingDocument, launcher.programFolder() + "Products.Txt");
      break;
    case tagHomePage:
      SpawnApp(launcher, openingWebPage, productHomePage);
      break;
    case tagWebSite:
      SpawnApp(launcher, openingWebPage, makerWebSite);
      break;
    case tagSendMail:
      SpawnApp(launcher, "Sending mail to ", std::string("mailto:") + feedbackAddress + "?Subject=Tarvex");
      break;
    case tagExplorer:
      SpawnApp(launcher, startingApplication, launcher.windowsFolder() + "explorer.exe");
      break;
    case tagNotepad:
      SpawnApp(launcher, startingApplication, launcher.notepadPath());
      break;
    case tagWordpad:
      SpawnApp(launcher, startingApplication, launcher.wordPadPath());
      break;
    case tagHelpIndex:
      help.helpShowIndex();
      break;
    default:
      break;
  }
}
