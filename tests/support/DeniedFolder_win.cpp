#include "tests/support/DeniedFolder_win.h"

#include <windows.h>

#include <stdexcept>

#include "tests/support/WinTree.h"

std::string linuxPathOf(const std::string& windowsPath) {
  if (windowsPath.size() < 2 || (windowsPath[0] != 'Z' && windowsPath[0] != 'z') || windowsPath[1] != ':') {
    throw std::runtime_error("not a path of Wine's drive Z: " + windowsPath);
  }
  std::string path = windowsPath.substr(2);
  for (char& c : path) c = c == '\\' ? '/' : c;
  return path;
}

DeniedFolderTree::DeniedFolderTree(const std::string& purpose)
    : unixFolder("/tmp/tarvex-" + purpose + "-" + std::to_string(GetCurrentProcessId())) {
  folder = "Z:" + unixFolder + "\\";
  for (char& c : folder) c = c == '/' ? '\\' : c;
  treePath = folder + "tree\\";
  linuxcommand::run("rm -rf " + unixFolder + " && mkdir -p " + unixFolder + "/tree/Secret");
  wintree::makeFile(treePath + "A long file name.txt");
  wintree::makeFile(treePath + "Secret\\Inside long name.txt");
}

DeniedFolderTree::~DeniedFolderTree() { linuxcommand::run("chmod -R u+rwx " + unixFolder + "; rm -rf " + unixFolder); }

int DeniedFolderTree::run(const std::string& program, const std::string& words, const std::string& environment,
                          const linuxcommand::Wait& wait, std::string& output) const {
  wintree::makeFile(folder + "run.sh",
                    "cd " + unixFolder +
                        "\n"
                        "chmod 000 tree/Secret\n"
                        "drop=\n"
                        "[ \"$(id -u)\" = 0 ] && drop='setpriv --bounding-set=-dac_override,-dac_read_search --'\n"
                        "env -u TARVEX_WINE_PREFIXES TMPDIR=" +
                        unixFolder + " " + environment + " $drop \"$TARVEX_WINE_RUN\" '" + program + "' " + words +
                        " > run.log 2>&1\n"
                        "echo $? > status\n"
                        "for prefix in tarvex-wine-*/*/; do WINEPREFIX=$PWD/$prefix /usr/lib/wine/wineserver -k; done\n"
                        "chmod 755 tree/Secret\n");
  // A new Wine prefix first, then the program.
  linuxcommand::run("/bin/sh " + unixFolder + "/run.sh", wait);
  output = wintree::readFile(folder + "run.log");
  const std::string status = wintree::readFile(folder + "status");
  return status.empty() ? -1 : std::stoi(status);
}
