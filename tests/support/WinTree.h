#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Real folder trees for the Windows tests, made and read through the Win32
// API. Paths are UTF-8, so names from any script can be made and compared.
namespace wintree {

// A new, empty folder under the temporary folder; its path ends in "\".
std::string makeScratchFolder(const std::string& purpose);
// Deletes a tree, clearing attributes that would stop it.
void removeTree(const std::string& folder);

void makeFolder(const std::string& path, std::uint32_t attributes = 0);
void makeFile(const std::string& path, const std::string& content = {}, std::uint32_t attributes = 0);
std::string readFile(const std::string& path);
// The 8.3 name of the entry name in folder, or name itself when it has none.
std::string shortName(const std::string& folder, const std::string& name);

struct Entry {
  std::string path;          // relative to the tree's root
  std::uint32_t attributes;  // hidden, system and folder bits only
  auto operator<=>(const Entry&) const = default;
};
// Every entry below folder, sorted by path.
std::vector<Entry> listTree(const std::string& folder);

// Copies a tree giving each entry its 8.3 name, as a disk that lost its long
// names would hold it; hidden and system attributes go along.
void copyWithShortNames(const std::string& from, const std::string& to);

// Runs a command line in folder with no input; returns the exit code.
unsigned long runCommand(const std::string& commandLine, const std::string& folder, const std::string& outputFile);

}  // namespace wintree
