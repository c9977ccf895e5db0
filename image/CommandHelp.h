#pragma once

#include <span>
#include <string>
#include <string_view>

// The help of one command: its usage lines and what it does, one block each,
// so that --help, COMMAND --help and help COMMAND say the same words.
struct CommandHelp {
  std::string_view name;
  std::string_view usage;        // its usage lines, each "  tarvex-image NAME ..."
  std::string_view description;  // what it does and what its options do
};

// Every command's help, in the order --help shows them.
std::span<const CommandHelp> commandHelps();
// Null for a word that names no command.
const CommandHelp* findCommandHelp(std::string_view name);

// The text of --help: every command's usage and description, then what they share.
std::string programHelp();
// The text of COMMAND --help and help COMMAND.
std::string commandHelpText(const CommandHelp& help);
// The text of --version.
std::string versionText();
