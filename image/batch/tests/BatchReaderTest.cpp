#include <gtest/gtest.h>

#include "engine/tests/BatchText.h"
#include "image/batch/BatchReader.h"

namespace {

const std::string entering = "echo Entering folder C:\\Work\\";

// The problem the reader throws for bytes, with its line; empty when it takes them.
std::string refusal(const std::string& bytes) {
  try {
    parseBatchScript(bytes);
    return {};
  } catch (const BatchFormatError& error) {
    return "line " + std::to_string(error.line) + ": " + error.what();
  }
}

// Lines of every length up to a few hundred bytes, over several of the
// blocks the reader takes the file in: each read as it was written.
TEST(BatchReader, ReadsLinesAcrossTheBlocksItTakesTheFileIn) {
  std::vector<std::string> body = {entering};
  std::vector<std::string> names;
  for (int line = 0; line < 3000; ++line) {
    names.push_back(std::string(static_cast<std::size_t>(1 + line % 200), static_cast<char>('a' + line % 26)));
    body.push_back("ren \"" + names.back() + "\" \"" + std::to_string(line) + "\"");
  }
  const BatchScript script = parseBatchScript(batchFile(body, "3,000"));

  ASSERT_EQ(script.body.size(), body.size());
  for (std::size_t line = 0; line < names.size(); ++line) {
    const BatchLine& read = script.body[line + 1];
    EXPECT_EQ(read.kind, BatchLine::Kind::ren);
    EXPECT_EQ(read.number, static_cast<int>(line) + 15);
    EXPECT_EQ(read.path, names[line]);
    EXPECT_EQ(read.target, std::to_string(line));
    EXPECT_EQ(read.text, body[line + 1]);
  }
  EXPECT_EQ(script.footerCount, 3000);
}

// A line may be as long as the longest this program writes, its CR
// included, and not a byte longer; a NUL byte is refused before the length.
TEST(BatchReader, TakesTheLongestLineItWritesAndNoLonger) {
  const std::string start = "echo Entering folder C:\\";
  const auto folderLine = [&](std::size_t length) {
    return start + std::string(length - start.size() - 1, 'a') + "\\";
  };

  const BatchScript longest = parseBatchScript(batchFile({folderLine(longestBatchLine)}, "0"));
  ASSERT_EQ(longest.body.size(), 1u);
  EXPECT_EQ(longest.body[0].path.size(), longestBatchLine - start.size() + 3);

  EXPECT_EQ(refusal(batchFile({folderLine(longestBatchLine + 1)}, "0")),
            "line 14: a line is longer than any this program writes");
  EXPECT_EQ(refusal(batchFile({folderLine(longestBatchLine) + '\0'}, "0")), "line 14: it holds a NUL byte");
}

// Steps into a folder and back name the entries of their lines by the
// whole path below the start folder, as lines without steps do.
TEST(BatchReader, GivesTheLinesOfAStepTheirWholePath) {
  const BatchScript script = parseBatchScript(batchFile(
      {entering, "echo Entering folder C:\\Work\\Long one\\Deeper\\",
       "if not exist \"Long one\\Deeper\\A.TXT\" goto T0000001", "cd \"Long one\\Deeper\"", "attrib -H \"X.TXT\"",
       "ren \"DEEPNA~1.TXT\" \"Deep name.txt\"", "cd ..\\..", ":T0000001", "ren \"Long one\\Y.TXT\" \"Why.txt\"",
       "echo Leaving folder C:\\Work\\Long one\\Deeper\\", "echo Leaving folder C:\\Work\\"},
      "2"));

  std::vector<std::string> paths;
  for (const BatchLine& line : script.body) paths.push_back(std::to_string(line.number) + " " + line.path);
  EXPECT_EQ(paths,
            (std::vector<std::string>{"14 C:\\Work\\", "15 C:\\Work\\Long one\\Deeper\\", "18 Long one\\Deeper\\X.TXT",
                                      "19 Long one\\Deeper\\DEEPNA~1.TXT", "22 Long one\\Y.TXT",
                                      "23 C:\\Work\\Long one\\Deeper\\", "24 C:\\Work\\"}));
}

}  // namespace
