#include "store/commit_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/crc32.h"

namespace zorvand::store {
namespace {

const std::vector<CommitEntry> PAIR = {{"ZORVAND.DAT", 8181, 0x1A2B3C4D, std::nullopt},
                                       {"ZORVIST.DAT", 0, 0xFFFFFFFF, std::nullopt}};

TEST(CommitRecordTest, EncodesTheExactBytes) {
  EXPECT_EQ(EncodeCommitRecord(PAIR),
            "ZORVAND COMMIT\r\n"
            "8181 1A2B3C4D ZORVAND.DAT\r\n"
            "0 FFFFFFFF ZORVIST.DAT\r\n"
            "END 321CC574\r\n");
}

// A file cut and appended to: its size left, the cut and the kept part's
// CRC-32 before the rows' size and CRC-32.
TEST(CommitRecordTest, EncodesACutAfterItsProof) {
  std::vector<CommitEntry> entries = PAIR;
  entries.push_back({"ZORVHIST.CSV", 106990, 0x4E5F6A7B, CommitCut{6291456, 6184420, 0x0A1B2C3D}});
  const std::string body =
      "ZORVAND COMMIT\r\n"
      "8181 1A2B3C4D ZORVAND.DAT\r\n"
      "0 FFFFFFFF ZORVIST.DAT\r\n"
      "APPEND 6291456 6184420 0A1B2C3D 106990 4E5F6A7B ZORVHIST.CSV\r\n";
  char sum[9];
  std::snprintf(sum, sizeof sum, "%08X", platform::Crc32(platform::CRC32_START, body));
  EXPECT_EQ(EncodeCommitRecord(entries), body + "END " + sum + "\r\n");
}

TEST(CommitRecordTest, DecodesWhatItEncodes) {
  std::vector<CommitEntry> three = PAIR;
  three.push_back({"ZORVHIST.CSV", 123456789012345, 0, std::nullopt});
  std::vector<CommitEntry> cut = PAIR;
  cut.push_back({"ZORVHIST.CSV", 0, 0, CommitCut{90, 90, 0xFFFFFFFF}});
  for (const auto& entries : {PAIR, three, cut, std::vector<CommitEntry>{}}) {
    std::optional<std::vector<CommitEntry>> decoded =
        DecodeCommitRecord(EncodeCommitRecord(entries));
    ASSERT_TRUE(decoded.has_value()) << entries.size() << " entries";
    EXPECT_EQ(*decoded, entries);
  }
}

// Whatever else stands at the record's name is no record: every cut, every
// changed byte and any byte more.
TEST(CommitRecordTest, RefusesEveryCutChangeAndAddition) {
  const std::string record = EncodeCommitRecord(PAIR);
  for (std::size_t length = 0; length < record.size(); ++length) {
    EXPECT_FALSE(DecodeCommitRecord(record.substr(0, length))) << "cut to " << length;
  }
  for (std::size_t at = 0; at < record.size(); ++at) {
    // Each value flips one bit, so the byte really changes. 0x20 also turns a checksum digit C
    // into c, which ParseHex refuses.
    for (char change : {'\x01', '\x20', '\x40'}) {
      std::string altered = record;
      altered[at] = static_cast<char>(altered[at] ^ change);
      EXPECT_FALSE(DecodeCommitRecord(altered)) << "byte " << at << " changed by " << int(change);
    }
  }
  EXPECT_FALSE(DecodeCommitRecord(record + "\r\n"));
  // Both halves are valid, but the first END line is not at the end of the bytes.
  EXPECT_FALSE(DecodeCommitRecord(record + record));
}

TEST(CommitRecordTest, RefusesWhatOnlyLooksLikeARecord) {
  static const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a door file", std::string(81, '\0') + "\x0fTRADE WARS 2002"},
      {"lines without a carriage return", "ZORVAND COMMIT\nEND 00000000\n"},
      {"lower-case hex", "ZORVAND COMMIT\r\n1 1a2b3c4d A\r\nEND 00000000\r\n"},
      {"a size with a sign", "ZORVAND COMMIT\r\n-1 1A2B3C4D A\r\nEND 00000000\r\n"},
      {"a name with a space", "ZORVAND COMMIT\r\n1 1A2B3C4D A B\r\nEND 00000000\r\n"},
      {"no END line", "ZORVAND COMMIT\r\n1 1A2B3C4D A\r\n"},
  };
  // In the hex, sign and space cases the entry line is refused before the END line is looked at.
  for (const auto& c : cases) EXPECT_FALSE(DecodeCommitRecord(c.bytes)) << c.name;
}

// A record written by hand with the right checksum is read as any other,
// but an entry out of form is refused even then.
TEST(CommitRecordTest, TheChecksumDoesNotExcuseABadEntry) {
  auto sealed = [](const std::string& body) {
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08X", platform::Crc32(platform::CRC32_START, body));
    return body + "END " + sum + "\r\n";
  };
  EXPECT_TRUE(DecodeCommitRecord(sealed("ZORVAND COMMIT\r\n12 1A2B3C4D ZORVAND.DAT\r\n")));
  EXPECT_FALSE(DecodeCommitRecord(sealed("ZORVAND COMMIT\r\n012 1A2B3C4D ZORVAND.DAT\r\n")));
  EXPECT_FALSE(DecodeCommitRecord(sealed("ZORVAND COMMIT\r\n12  1A2B3C4D ZORVAND.DAT\r\n")));
  EXPECT_FALSE(DecodeCommitRecord(sealed("ZORVAND COMMIT\r\n12 1A2B3C4D \r\n")));
  EXPECT_FALSE(DecodeCommitRecord(sealed("ZORVAND COMMIT\r\n99999999999999999999 1A2B3C4D X\r\n")));
  EXPECT_TRUE(DecodeCommitRecord(sealed("ZORVAND COMMIT\r\nAPPEND 9 8 00000000 1 1A2B3C4D H\r\n")));
  static const char* const badCuts[] = {
      "APPEND 8 9 00000000 1 1A2B3C4D H",    // cut past the end of the file
      "APPEND 9 8 00000000 1 1A2B3C4D",      // no name
      "APPEND 9 8 0000000 1 1A2B3C4D H",     // seven hex digits
      "APPEND 9 8 00000000 1 1A2B3C4D H X",  // a name with a space
      "APPEND  9 8 00000000 1 1A2B3C4D H",   // two spaces
      "APPEND 9 08 00000000 1 1A2B3C4D H",   // a leading zero
      "append 9 8 00000000 1 1A2B3C4D H",    // lower case
  };
  for (const char* line : badCuts) {
    EXPECT_FALSE(DecodeCommitRecord(sealed("ZORVAND COMMIT\r\n" + std::string(line) + "\r\n")))
        << line;
  }
}

}  // namespace
}  // namespace zorvand::store
