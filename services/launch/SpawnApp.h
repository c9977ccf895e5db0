#pragma once

#include <string>

#include "services/launch/HelpViewer.h"
#include "services/launch/Launcher.h"

// What a Tools or Help entry (or tool button) does, by its Tag.
enum TLaunchTag : int {
  tagHelpContents = 0,
  tagWhatsNew = 1,
  tagOtherProducts = 4,
  tagHomePage = 6,
  tagWebSite = 7,
  tagSendMail = 8,
  tagExplorer = 10,
  tagNotepad = 11,
  tagWordpad = 12,
  tagHelpIndex = 13,
};

// The maker's addresses, under a domain reserved for examples.
inline constexpr const char* makerWebSite = "https://www.example.com/";
inline constexpr const char* productHomePage = "https://www.example.com/tarvex.html";
inline constexpr const char* feedbackAddress = "feedback@example.com";
inline constexpr const char* feedbackName = "Velkor Support";

// Shows statusPrefix + target, opens target, and on failure shows
// "Error: " + target + " - " + the shell's description.
void SpawnApp(Launcher& launcher, const std::string& statusPrefix, const std::string& target);

// The click of every launching entry: acts on Tag; other tags do nothing.
// Programs are started from where the system keeps them, never found by a
// search that a file planted in the current folder could win.
void SpawnAppEvent(Launcher& launcher, HelpViewer& help, int Tag);
