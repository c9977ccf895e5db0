#pragma once

#include <string>

#include "tests/support/LinuxCommand_win.h"

// A tree of this machine's /tmp with a folder that a Windows program is run
// without the right to read: "tree\A long file name.txt" and
// "tree\Secret\Inside long name.txt", Secret denied. The program runs as
// the test's own user, unless that is root, who may read any folder; then
// without that right, and with a Wine server and prefix of its own (the
// shared server would open the folder for it).
class DeniedFolderTree {
 public:
  explicit DeniedFolderTree(const std::string& purpose);
  ~DeniedFolderTree();
  DeniedFolderTree(const DeniedFolderTree&) = delete;
  DeniedFolderTree& operator=(const DeniedFolderTree&) = delete;

  // The tree's Windows path, ending in "\".
  const std::string& tree() const { return treePath; }

  // Runs the Windows program (its Linux path, as tools/wine-run takes it,
  // named by TARVEX_WINE_RUN) with words, and environment ("NAME=value"
  // words) added to its own, while Secret is denied; waits with wait. Its
  // exit status; what it wrote goes to output.
  int run(const std::string& program, const std::string& words, const std::string& environment,
          const linuxcommand::Wait& wait, std::string& output) const;

 private:
  std::string unixFolder;
  std::string folder;  // Windows path, ending in "\"
  std::string treePath;
};

// The Linux path of a path Wine shows under Z:.
std::string linuxPathOf(const std::string& windowsPath);
