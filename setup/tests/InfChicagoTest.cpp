// tarvex.inf as the installer of Windows 95, 98 and ME reads it (Wine runs
// the NT sections; this reads the others): only what that installer knows,
// 8.3 names, and an entry in the Start menu and in the list of installed
// programs that the uninstall section takes away again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The INF's sections, by name in capitals, each its lines without comments.
using Sections = std::map<std::string, std::vector<std::string>>;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

Sections readInf() {
  std::ifstream file(TARVEX_INF_FILE, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  Sections sections;
  std::vector<std::string>* current = nullptr;
  for (std::string line; std::getline(bytes, line);) {
    EXPECT_TRUE(line.ends_with('\r')) << "not CR LF: " << line;
    bool quoted = false;
    std::size_t end = 0;
    for (; end < line.size() && (quoted || line[end] != ';'); ++end) quoted ^= line[end] == '"';
    line = trimmed(line.substr(0, end));
    if (line.empty()) continue;
    if (line.starts_with('[')) {
      current = &sections[upper(line.substr(1, line.find(']') - 1))];
    } else if (current) {
      current->push_back(line);
    }
  }
  return sections;
}

// key=value lines of a section, keys in capitals.
std::multimap<std::string, std::string> entries(const std::vector<std::string>& lines) {
  std::multimap<std::string, std::string> found;
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos)
      found.emplace(upper(trimmed(line.substr(0, equals))), trimmed(line.substr(equals + 1)));
  }
  return found;
}

std::vector<std::string> listOf(const std::string& value) {
  std::vector<std::string> items;
  std::stringstream list(value);
  for (std::string item; std::getline(list, item, ',');) items.push_back(upper(trimmed(item)));
  return items;
}

bool isShortName(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  const auto allowed = [](const std::string& part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '~'; });
  };
  return !base.empty() && base.size() <= 8 && extension.size() <= 3 && allowed(base) && allowed(extension);
}

// The logical disk identifiers of the Windows 95 installer.
const std::set<int> chicagoLdids = {0,  1,  2,  3,  4,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33};

class InfForWindows95 : public testing::Test {
 protected:
  Sections inf = readInf();
  std::multimap<std::string, std::string> install = entries(inf["DEFAULTINSTALL"]);
  std::multimap<std::string, std::string> uninstall = entries(inf["DEFAULTUNINSTALL"]);

  std::string only(const std::multimap<std::string, std::string>& section, const std::string& key) {
    EXPECT_EQ(section.count(key), 1u) << key;
    const auto found = section.find(key);
    return found == section.end() ? std::string() : found->second;
  }
};

TEST_F(InfForWindows95, HasTheSignatureBothFamiliesTakeAndOnlyDirectivesWindows95Knows) {
  EXPECT_EQ(only(entries(inf["VERSION"]), "SIGNATURE"), "\"$Chicago$\"");
  const std::set<std::string> known = {"COPYFILES",  "RENFILES",        "DELFILES", "ADDREG",       "DELREG",
                                       "UPDATEINIS", "UPDATEINIFIELDS", "INI2REG",  "UPDATECFGSYS", "UPDATEAUTOBAT"};
  for (const auto& section : {install, uninstall}) {
    for (const auto& [directive, value] : section) EXPECT_TRUE(known.contains(directive)) << directive;
  }
  EXPECT_TRUE(install.contains("COPYFILES"));
  EXPECT_TRUE(install.contains("ADDREG"));
  EXPECT_TRUE(install.contains("UPDATEINIS"));
}

TEST_F(InfForWindows95, CopiesEveryFileUnderAnEightDotThreeNameToADestinationWindows95Knows) {
  const std::multimap<std::string, std::string> destinations = entries(inf["DESTINATIONDIRS"]);
  const std::multimap<std::string, std::string> sourceFiles = entries(inf["SOURCEDISKSFILES"]);
  std::set<std::string> copied;
  for (const std::string& list : listOf(only(install, "COPYFILES"))) {
    ASSERT_TRUE(inf.contains(list)) << list;
    const std::vector<std::string> destination = listOf(only(destinations, list));
    ASSERT_FALSE(destination.empty()) << list;
    EXPECT_TRUE(chicagoLdids.contains(std::stoi(destination[0]))) << list << " goes to LDID " << destination[0];
    if (destination.size() > 1) {
      std::stringstream folders(destination[1]);
      for (std::string folder; std::getline(folders, folder, '\\');) EXPECT_TRUE(isShortName(folder)) << folder;
    }
    for (const std::string& file : inf[list]) {
      EXPECT_TRUE(isShortName(file)) << file;
      EXPECT_TRUE(sourceFiles.contains(upper(file))) << file;
      copied.insert(upper(file));
    }
  }
  EXPECT_EQ(copied, (std::set<std::string>{"TARVEX.EXE", "TARVEX.CHM", "WHATSNEW.TXT", "PRODUCTS.TXT", "TARVEX.INF"}));
  EXPECT_EQ(only(destinations, "TARVEX.INF"), "17");
  // The uninstall section deletes what was copied.
  EXPECT_EQ(listOf(only(uninstall, "DELFILES")), listOf(only(install, "COPYFILES")));
}

TEST_F(InfForWindows95, PutsTarvexInTheStartMenuAndTakesItOutAgain) {
  const std::vector<std::string> links = inf[upper(only(install, "UPDATEINIS"))];
  const std::vector<std::string> unlinks = inf[upper(only(uninstall, "UPDATEINIS"))];
  const std::string program = listOf(only(entries(inf["DESTINATIONDIRS"]), "TARVEX.PROGRAM"))[1] + "\\TARVEX.EXE";
  EXPECT_EQ(links,
            (std::vector<std::string>{"setup.ini, progman.groups,, \"Tarvex=Tarvex\"",
                                      "setup.ini, Tarvex,, \"\"\"%ShortcutName%\"\",\"\"%24%\\" + program + "\"\"\""}));
  EXPECT_EQ(unlinks, (std::vector<std::string>{"setup.ini, progman.groups,, \"Tarvex=Tarvex\"",
                                               "setup.ini, Tarvex,, \"\"\"%ShortcutName%\"\"\""}));
  EXPECT_EQ(only(entries(inf["STRINGS"]), "SHORTCUTNAME"), "\"Tarvex!\"");
}

TEST_F(InfForWindows95, RegistersAnUninstallEntryThatRunsTheUninstallSection) {
  const std::string key = "HKLM,Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvex";
  EXPECT_EQ(inf[upper(only(install, "ADDREG"))],
            (std::vector<std::string>{
                key + ",DisplayName,,\"%Product%\"",
                key + ",UninstallString,,\"RunDll setupx.dll,InstallHinfSection DefaultUninstall 4 tarvex.inf\""}));
  EXPECT_EQ(inf[upper(only(uninstall, "DELREG"))], std::vector<std::string>{key});
}

}  // namespace
