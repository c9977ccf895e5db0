// Every truncation and many single-byte replacements of two list files:
// the reader must fail only with its own texts, and every row that lies
// wholly before the damage must be in the grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/listfile/StreamErrors.h"
#include "mainwindow/listfile/persistence.h"
#include "mainwindow/tests/ListFixture.h"
#include "tests/support/MemoryStreams.h"

namespace {

using namespace lfn;

// A file with the offset just past each of its rows and excluded folders.
struct Sample {
  const char* name;
  std::string bytes;
  Rows rows;
  std::vector<std::size_t> rowEnds;
  Rows excluded;
  std::vector<std::size_t> excludedEnds;
};

Sample makeSample(const char* name, const std::string& flag, const Rows& rows, const Rows& excluded) {
  Sample sample{name, header() + v3 + flag + "\x01", rows, {}, excluded, {}};
  for (const auto& texts : rows) {
    sample.bytes += row(texts[0], texts[1], texts[2]);
    sample.rowEnds.push_back(sample.bytes.size());
  }
  sample.bytes += std::string(1, '\0') + "\x01";
  for (const auto& texts : excluded) {
    sample.bytes += shortString(texts[0]);
    sample.excludedEnds.push_back(sample.bytes.size());
  }
  sample.bytes += std::string(1, '\0') + end;
  return sample;
}

const std::vector<Sample>& samples() {
  static const std::vector<Sample> all{
      makeSample("default list", off, defaultRows, {}),
      makeSample("three rows", on,
                 {{"C:\\Data", "C:\\Data\\R.BAT", "Up to 2"},
                  {"D:\\", "(LFNrenew.bat in start folder)", "All"},
                  {"E:\\Old", "", "None"}},
                 {{"C:\\Data\\Temp"}, {"E:\\Old\\Cache"}}),
  };
  return all;
}

bool isReaderText(const std::string& text) {
  static const std::vector<std::string> inner{SReadError, SInvalidImage, SInvalidPropertyValue, SUnknownProperty};
  for (const std::string& plain : inner) {
    if (text == plain) return true;
    const std::string prefix = "Error reading TFilterList.";
    const std::string suffix = ": " + plain;
    if (text.size() >= prefix.size() + suffix.size() && text.starts_with(prefix) && text.ends_with(suffix)) return true;
  }
  return false;
}

class ListFileSweepTest : public testing::Test {
 public:
  // Reads bytes damaged from offset damagedAt on into a default list and
  // checks what the reader left.
  static void readDamaged(const Sample& sample, const std::string& bytes, std::size_t damagedAt, bool mustFail) {
    ListFixture grids;
    MemoryInputStream stream(bytes);
    try {
      TFilterList(grids.list).ReadComponent(stream);
      EXPECT_FALSE(mustFail);
    } catch (const EStreamError& failure) {
      EXPECT_TRUE(isReaderText(failure.what())) << failure.what();
    }
    expectKept(ListFixture::dataRows(grids.restoration), sample.rows, sample.rowEnds, damagedAt);
    expectKept(ListFixture::dataRows(grids.exclude), sample.excluded, sample.excludedEnds, damagedAt);
  }

  // Below the one default row, the sample's rows that end before the damage.
  static void expectKept(const Rows& got, const Rows& rows, const std::vector<std::size_t>& ends,
                         std::size_t damagedAt) {
    for (std::size_t i = 0; i < rows.size() && ends[i] <= damagedAt; ++i) {
      ASSERT_GT(got.size(), i + 1);
      EXPECT_EQ(got[i + 1], rows[i]);
    }
  }
};

TEST_F(ListFileSweepTest, EveryTruncation) {
  for (const Sample& sample : samples()) {
    for (std::size_t length = 0; length < sample.bytes.size(); ++length) {
      SCOPED_TRACE(std::string(sample.name) + " cut to " + std::to_string(length));
      readDamaged(sample, sample.bytes.substr(0, length), length, true);
    }
  }
}

TEST_F(ListFileSweepTest, EverySingleByteReplaced) {
  for (const Sample& sample : samples()) {
    for (std::size_t at = 0; at < sample.bytes.size(); ++at) {
      for (const unsigned char value : {0x00, 0x01, 0x02, 0x06, 0x0C, 0x7F, 0xFF}) {
        SCOPED_TRACE(std::string(sample.name) + " byte " + std::to_string(at) + " = " + std::to_string(value));
        std::string bytes = sample.bytes;
        bytes[at] = static_cast<char>(value);
        readDamaged(sample, bytes, at, false);
      }
    }
  }
}

}  // namespace
