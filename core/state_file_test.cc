/*
 * Tests the layout of the state file, what the decoder refuses, and how a run reads, writes and
 * removes the file on a fake platform. Le and WithChecksum put bytes together without the encoder,
 * so a change of layout shows as a mismatch instead of passing because both directions changed
 * alike. Files with wrong fields get a correct checksum, since otherwise the checksum would refuse
 * them before the rule under test is reached.
 */
#include "core/state_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crc32.h"
#include "platform/fake_platform.h"

namespace zorvand::core {
namespace {

// A log that keeps every rule of the decoder: 4096 bytes checked <= resume point 4900 <= size
// 5000, and 3 lines <= 77. The refusal cases below each break one of these by one.
LogPlace FrontDoorLog() {
  LogPlace log;
  log.Path = "C:\\RA\\RA.LOG";
  log.Device = 0x0102;
  log.Inode = 0x030405;
  log.Size = 5000;
  log.ResumeAt = 4900;
  log.LinesBefore = 77;
  log.LinesBeforeDated = 3;
  log.Style = 1;
  log.CarriedDate = {'2', '6', '1', '2', '2', '0'};
  log.CarriedClock = {'0', '8', ':', '0', '5', ':', '3', '0'};
  log.CheckedLength = 4096;
  log.Checksum = 0xA1B2C3D4;
  log.Moment = "261220055959";
  return log;
}

HistoryPlace History() {
  HistoryPlace history;
  history.Path = "ZORVHIST.CSV";
  history.Device = 7;
  history.Inode = 8;
  history.Size = 70000;
  // Negative, to show that the sign survives the unsigned bytes of the file.
  history.ModifiedSeconds = -2;
  history.ModifiedNanoseconds = 999999999;
  history.CheckedLength = 65536;
  history.Checksum = 0x01020304;
  history.DoorNames = 0x0A0B0C0D;
  history.Moment = "261220055959";
  return history;
}

// The little-endian bytes of value.
std::string Le(std::uint64_t value, int bytes) {
  std::string out;
  // Le(0x0102, 8) is 02 01 and six zero bytes.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

std::string WithChecksum(std::string covered) {
  return covered + Le(platform::Crc32(platform::CRC32_START, covered), 4);
}

TEST(StateFileTest, EncodesTheExactBytes) {
  StateRecord record;
  record.Logs = {FrontDoorLog()};
  record.History = History();
  std::string log = Le(12, 2) + "C:\\RA\\RA.LOG" + Le(0x0102, 8) + Le(0x030405, 8) + Le(5000, 8) +
                    Le(4900, 8) + Le(77, 8) + Le(3, 8) + "\x01" + "261220" + "08:05:30" +
                    Le(4096, 4) + "\xD4\xC3\xB2\xA1" + "261220055959";
  // The eight bytes FE FF FF FF FF FF FF FF further on are the modification time -2 in two's
  // complement, lowest byte first.
  std::string history = Le(12, 2) + "ZORVHIST.CSV" + Le(7, 8) + Le(8, 8) + Le(70000, 8) +
                        std::string(8, '\xFF').replace(0, 1, "\xFE") + Le(999999999, 4) +
                        Le(65536, 4) + Le(0x01020304, 4) + Le(0x0A0B0C0D, 4) + "261220055959";
  // Both paths are 12 characters long, which is the 12 added here and in the next line.
  ASSERT_EQ(log.size(), STATE_LOG_BODY_SIZE + 12);
  ASSERT_EQ(history.size(), STATE_HISTORY_BODY_SIZE + 12);
  EXPECT_EQ(EncodeStateFile(record),
            WithChecksum("ZORVLAST" + Le(1, 2) + Le(2, 2) + "\x01" + Le(log.size(), 2) + log +
                         "\x02" + Le(history.size(), 2) + history));
}

TEST(StateFileTest, DecodesWhatItEncodes) {
  LogPlace opus = FrontDoorLog();
  opus.Path = "D:\\LOGS\\NODE 2.LOG";
  opus.Style = 0;
  opus.CarriedDate = {};
  opus.CarriedClock = {};
  // Equal is the limit the decoder still accepts; it stands for a log with no dated line before
  // the resume point.
  opus.LinesBeforeDated = opus.LinesBefore;
  // Written as twelve zero bytes, which must come back as an empty stamp and not as twelve
  // characters.
  opus.Moment = "";  // a run that took no moment
  static const struct {
    const char* name;
    StateRecord record;
  } cases[] = {
      {"nothing", {}},
      {"one log", {{FrontDoorLog()}, std::nullopt}},
      {"two logs and the history", {{FrontDoorLog(), opus}, History()}},
      {"the history alone", {{}, History()}},
  };
  for (const auto& c : cases) {
    std::optional<StateRecord> decoded = DecodeStateFile(EncodeStateFile(c.record));
    ASSERT_TRUE(decoded.has_value()) << c.name;
    EXPECT_EQ(*decoded, c.record) << c.name;
  }
}

// Whatever else stands at the name is no state file: every cut, every
// changed byte and any byte more.
TEST(StateFileTest, RefusesEveryCutChangeAndAddition) {
  StateRecord record;
  record.Logs = {FrontDoorLog()};
  record.History = History();
  const std::string bytes = EncodeStateFile(record);
  // Cuts below 16 bytes fail the size check; in longer ones the last four bytes left are taken for
  // the checksum, and do not match.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(DecodeStateFile(bytes.substr(0, length))) << "cut to " << length;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string altered = bytes;
    // Flips a single bit, a change that CRC-32 detects wherever it falls, in the covered bytes or
    // in the checksum itself.
    altered[at] = static_cast<char>(altered[at] ^ 0x10);
    EXPECT_FALSE(DecodeStateFile(altered)) << "byte " << at << " changed";
  }
  EXPECT_FALSE(DecodeStateFile(bytes + std::string(1, '\0')));
  EXPECT_FALSE(DecodeStateFile(bytes + bytes));
}

// Files whose checksum holds but whose fields say what no run writes.
TEST(StateFileTest, RefusesEntriesNoRunWrites) {
  // The count is given apart from the entries so that a case can make the two disagree.
  auto file = [](std::uint16_t version, const std::string& entries, int count) {
    return WithChecksum("ZORVLAST" + Le(version, 2) + Le(count, 2) + entries);
  };
  // Encodes a record of one log and cuts off the 12 header bytes and the 4 of the checksum, which
  // leaves the kind, the size and the body. The encoder does not compare the fields with each
  // other, so it writes the impossible places below as they are.
  auto logEntry = [](LogPlace log) {
    StateRecord one;
    one.Logs = {std::move(log)};
    std::string bytes = EncodeStateFile(one);
    return bytes.substr(STATE_HEADER_SIZE, bytes.size() - STATE_HEADER_SIZE - 4);
  };
  const std::string good = logEntry(FrontDoorLog());
  LogPlace pastTheEnd = FrontDoorLog();
  pastTheEnd.ResumeAt = pastTheEnd.Size + 1;
  LogPlace checkedTooMuch = FrontDoorLog();
  // 4901 is more than the resume point but still within the size of 5000, so only this one rule is
  // broken.
  checkedTooMuch.CheckedLength = static_cast<std::uint32_t>(checkedTooMuch.ResumeAt + 1);
  LogPlace datedAfter = FrontDoorLog();
  datedAfter.LinesBeforeDated = datedAfter.LinesBefore + 1;
  std::string longerBody = good;
  // Byte 0 is the kind and byte 1 the low byte of the body size, which goes from 97 to 98 without
  // a carry. With the extra "x" the entry is still framed correctly, and only the comparison with
  // the path's length can refuse it.
  longerBody[1] = static_cast<char>(longerBody[1] + 1);  // the body one byte longer than its path
  longerBody += "x";
  static const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"another version", file(2, good, 1)},
      {"one entry fewer than counted", file(1, good, 2)},
      {"one entry more than counted", file(1, good + good, 1)},
      {"the same log twice", file(1, good + good, 2)},
      {"a resume point past the bytes read", file(1, logEntry(pastTheEnd), 1)},
      {"more bytes checked than before the resume point", file(1, logEntry(checkedTooMuch), 1)},
      {"a first dated line after the resume point", file(1, logEntry(datedAfter), 1)},
      {"a body longer than its fields", file(1, longerBody, 1)},
      {"an empty path", file(1,
                             "\x01" + Le(STATE_LOG_BODY_SIZE, 2) + Le(0, 2) +
                                 std::string(STATE_LOG_BODY_SIZE - 2, '\0'),
                             1)},
      {"no checksum", "ZORVLAST" + Le(1, 2) + Le(0, 2)},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeStateFile(c.bytes)) << c.name;
  // Shows that the helpers build a file the decoder accepts, so the refusals above come from what
  // each case changed.
  EXPECT_TRUE(DecodeStateFile(file(1, good, 1))) << "the good entry alone";
}

// A later version's kind of entry is passed over, the known ones kept.
TEST(StateFileTest, PassesOverAnUnknownKindOfEntry) {
  StateRecord record;
  record.Logs = {FrontDoorLog()};
  std::string bytes = EncodeStateFile(record);
  std::string entries = bytes.substr(STATE_HEADER_SIZE, bytes.size() - STATE_HEADER_SIZE - 4);
  // Kind 9 with a body of three bytes. It stands before the log, so the decoder must step over
  // exactly those bytes to find the next entry.
  std::string unknown = "\x09" + Le(3, 2) + "abc";
  std::optional<StateRecord> decoded =
      DecodeStateFile(WithChecksum("ZORVLAST" + Le(1, 2) + Le(2, 2) + unknown + entries));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, record);
}

TEST(StateFileTest, LeavesOutWhatItCannotHold) {
  StateRecord record;
  LogPlace unnamed = FrontDoorLog();
  unnamed.Path = "";
  LogPlace tooLong = FrontDoorLog();
  // One character over the limit, while the next path is exactly at it and must be kept.
  tooLong.Path = std::string(STATE_PATH_MAX + 1, 'X');
  LogPlace longest = FrontDoorLog();
  longest.Path = std::string(STATE_PATH_MAX, 'Y');
  record.Logs = {unnamed, tooLong, longest};
  for (std::size_t n = 0; n < STATE_LOGS_MAX; ++n) {
    record.Logs.push_back(FrontDoorLog());
    record.Logs.back().Path = "NODE" + std::to_string(n) + ".LOG";
  }
  std::optional<StateRecord> decoded = DecodeStateFile(EncodeStateFile(record));
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->Logs.size(), STATE_LOGS_MAX);
  EXPECT_EQ(decoded->Logs[0], longest);
  // The empty and the overlong path take no place, so the longest path and NODE0 to NODE62 fill
  // the 64 entries, and NODE63 is the one dropped.
  EXPECT_EQ(decoded->Logs.back().Path, "NODE" + std::to_string(STATE_LOGS_MAX - 2) + ".LOG");
  EXPECT_LE(EncodeStateFile(record).size(), STATE_FILE_MAX);
}

// The run takes what a proven file holds; a file that fails its proof is
// removed, and the run starts from nothing. A reader that changes nothing
// tells the three apart.
TEST(StateFileTest, ARunTakesAProvenFileAndRemovesAFailedOne) {
  StateRecord record;
  record.Logs = {FrontDoorLog()};
  platform::FakePlatform os;
  EXPECT_EQ(ReadStateFile(os).Found, StateFileFinding::Verdict::None);
  EXPECT_EQ(TakeStateFile(os), StateRecord{});

  WriteStateFile(os, record);
  EXPECT_EQ(os.Content(STATE_FILE), EncodeStateFile(record));
  EXPECT_FALSE(os.Content("ZORVLAST.DA$")) << "the temporary name is gone";
  StateFileFinding read = ReadStateFile(os);
  EXPECT_EQ(read.Found, StateFileFinding::Verdict::Proven);
  EXPECT_EQ(read.Record, record);
  EXPECT_EQ(TakeStateFile(os), record);
  EXPECT_TRUE(os.Content(STATE_FILE)) << "a proven file stays";

  std::string damaged = EncodeStateFile(record);
  // Byte 20 lies in the path (12 header bytes, 3 of entry head and 2 of length come before it):
  // the "R" after "C:\" becomes "S". The fields still make sense, so only the checksum gives the
  // damage away.
  damaged[20] ^= 1;
  os.AddFile(STATE_FILE, damaged);
  EXPECT_EQ(ReadStateFile(os).Found, StateFileFinding::Verdict::Failed);
  EXPECT_TRUE(os.Content(STATE_FILE)) << "reading alone changes nothing";
  EXPECT_EQ(TakeStateFile(os), StateRecord{});
  EXPECT_FALSE(os.Content(STATE_FILE)) << "a failed file is removed";

  // One byte over the limit, so the reading gives up before anything is decoded.
  os.AddFile(STATE_FILE, std::string(STATE_FILE_MAX + 1, '\0'));
  EXPECT_EQ(ReadStateFile(os).Found, StateFileFinding::Verdict::Failed) << "too large";
  // The content is good again, so the read error alone must make the run start from nothing and
  // remove the file.
  os.AddFile(STATE_FILE, EncodeStateFile(record));
  os.FailRead(1);
  EXPECT_EQ(TakeStateFile(os), StateRecord{}) << "a read that fails";
  EXPECT_FALSE(os.Content(STATE_FILE));
}

}  // namespace
}  // namespace zorvand::core
