#include "image/fat/tests/ShortNameTable.h"

namespace {

std::string threeDigits(int number) {
  const std::string digits = std::to_string(number);
  return std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

const std::vector<ShortNameRow>& windows95ShortNames() {
  static const std::vector<ShortNameRow> rows = [] {
    std::vector<ShortNameRow> table = {
        {"Project notes.txt", "PROJEC~1.TXT"},
        {"Project plans.txt", "PROJEC~2.TXT"},
        // A valid 8.3 name in other letters keeps them as its short name.
        {"Readme.txt", "README.TXT"},
        // mtools marks an all-lower-case 8.3 name with the letter-case flags
        // of Windows NT instead of a long name, and lists it in lower case;
        // Windows 95 writes a long name.
        {"readme.doc", "README.DOC", false},
        {"x", "X", false},
        {"TEXTFILE.TXT", "TEXTFILE.TXT"},
        {"LFN00000", "LFN00000"},
        {"Mixed.Ext", "MIXED.EXT"},
        // Every dot but the last goes; so do blanks and leading dots.
        {"x.y.z", "XY~1.Z"},
        {"my.long.file.name.txt", "MYLONG~1.TXT"},
        {"name.with.dots.txt", "NAMEWI~1.TXT"},
        {"a..b", "A~1.B"},
        {"ab.cdef.gh", "ABCDEF~1.GH"},
        {".profile", "PROFIL~1"},
        {"...dots", "DOTS~1"},
        {".txt", "TXT~1"},
        {"  leading.txt", "LEADIN~1.TXT"},
        {"trailing .txt", "TRAILI~1.TXT"},
        {"two  spaces.doc", "TWOSPA~1.DOC"},
        // Extensions longer than three characters are cut.
        {"file.html", "FILE~1.HTM"},
        {"Document.text", "DOCUME~1.TEX"},
        {"Document.texture", "DOCUME~2.TEX"},
        // Characters an 8.3 name cannot hold become "_"; others stay.
        {"a+b=c.txt", "A_B_C~1.TXT"},
        {"a;b,c.txt", "A_B_C~2.TXT"},
        {"[x].txt", "_X_~1.TXT"},
        {"ver +1.2.text", "VER_12~1.TEX"},
        {"Salt & Pepper.txt", "SALT&P~1.TXT"},
        {"100% sure.txt", "100%SU~1.TXT"},
        {"a^b c.txt", "A^BC~1.TXT"},
        // Names that are the same after shortening.
        {"abc def", "ABCDEF~1"},
        {"ABCDEFGHI", "ABCDEF~2"},
        {"Annual report 1998.doc", "ANNUAL~1.DOC"},
        {"Annual report 1999.doc", "ANNUAL~2.DOC"},
        // Letters of code page 437 in capitals; one without a capital there
        // (a grave, i diaeresis) becomes "_". mtools works in code page 850,
        // which has those capitals.
        {"Caf\x82.txt", "CAF\x90.TXT", false},
        {"\x8E\x99\x9A.TXT", "\x8E\x99\x9A.TXT", false},
        {"\x85la carte.txt", "_LACAR~1.TXT", false},
        {"\x81n\x8B"
         "c\x94"
         "d\x82 name.txt",
         "\x9AN_C\x99"
         "D~1.TXT",
         false},
    };
    // ~1 to ~9 after six characters, ~10 to ~99 after five, ~100 on after
    // four. From the 77th, mtools passes over some free tails (its test for
    // a taken name is a quick, approximate one) and Windows 95 does not.
    for (int number = 1; number <= 105; ++number) {
      const std::string tail = "~" + std::to_string(number);
      table.push_back({"Report " + threeDigits(number) + ".txt",
                       std::string("REPORT").substr(0, 8 - tail.size()) + tail + ".TXT", number < 77});
    }
    return table;
  }();
  return rows;
}
