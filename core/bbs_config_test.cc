/*
 * Checks the reading of CONFIG.RA against a fake platform, from the path tried to the values left
 * in the run state. Most tests build a record with BbsConfigBuilder, add it to the fake file
 * system and call ReadBbsConfig, so decoding and the final backslash are checked together. The
 * path rules are also tested alone, through BbsConfigPath. The failures are kept apart: a missing
 * record comes back as a refusal, a short one as an exception.
 */
#include "core/bbs_config.h"
#include "core/bbs_config_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_platform.h"

namespace zorvand::core {
namespace {

// A CONFIG.RA of the real size, zero but for the fields given.
struct BbsRun {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();
  platform::FakePlatform os;
  // Tests that leave SystemPath alone after this reset find their record at \RA\CONFIG.RA, so that
  // is where they add it.
  BbsRun() { ResetRunState(*state); }
};

TEST(BbsConfigTest, ReadsTheFiveFields) {
  BbsRun run;
  run.state->Settings.SystemPath = "C:\\RA";
  run.os.AddFile("C:\\RA\\CONFIG.RA", BbsConfigBuilder()
                                          .Text(TEXT_FILES_PATH_OFFSET, "C:\\RA\\TXT")
                                          .Text(SYSTEM_NAME_OFFSET, "The Lunatic Fringe")
                                          .Text(SYSOP_NAME_OFFSET, "Ann Walker")
                                          .Byte(EXCLUDE_SYSOP_OFFSET, 1)
                                          .Byte(LOG_FORMAT_OFFSET, 1)
                                          .bytes);
  ASSERT_TRUE(ReadBbsConfig(*run.state, run.os));
  const BbsConfig& bbs = run.state->Bbs;
  // The record holds the path without a final backslash; the one expected here is added after
  // decoding.
  EXPECT_EQ(bbs.TextFilesPath, "C:\\RA\\TXT\\");
  EXPECT_EQ(bbs.BbsSystemName, "The Lunatic Fringe");
  EXPECT_EQ(bbs.BbsSysopName, "Ann Walker");
  EXPECT_EQ(bbs.ExcludeSysop, 1);
  EXPECT_EQ(bbs.LogFormat, 1);
  // A successful read writes nothing to the terminal.
  EXPECT_TRUE(run.os.Terminal.Output.empty());
}

TEST(BbsConfigTest, RecordPathFromSystemPath) {
  // Each path is given with and without its final separator, since a second one must not be added.
  // The empty path counts as a DOS path and gives the root.
  static const struct {
    std::string systemPath;
    std::string path;
  } cases[] = {
      {"C:\\RA", "C:\\RA\\CONFIG.RA"},
      {"C:\\RA\\", "C:\\RA\\CONFIG.RA"},
      {"\\RA\\", "\\RA\\CONFIG.RA"},
      {"", "\\CONFIG.RA"},
      // A long path is not cut: cutting would name another file.
      {"C:\\" + std::string(32, 'D'), "C:\\" + std::string(32, 'D') + "\\CONFIG.RA"},
      // A host path is joined as the host joins names.
      {"/srv/bbs/Ra", "/srv/bbs/Ra/CONFIG.RA"},
      {"/srv/bbs/Ra/", "/srv/bbs/Ra/CONFIG.RA"},
      {"/", "/CONFIG.RA"},
      {"C:/RA", "C:/RA\\CONFIG.RA"},  // a DOS path, whose separators are both
  };
  for (const auto& c : cases) {
    RunSettings settings;
    settings.SystemPath = c.systemPath;
    EXPECT_EQ(BbsConfigPath(settings).View(), c.path) << c.systemPath;
  }
}

TEST(BbsConfigTest, MissingRecordIsRefusedWithThePathTried) {
  BbsRun run;
  Outcome read = ReadBbsConfig(*run.state, run.os);
  // ASSERT, not EXPECT: Refused() below has a meaning only when the read was refused.
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Refused().Words, "Unable to find:(\\RA\\CONFIG.RA)");
  EXPECT_EQ(read.Refused().Why,
            "cannot find the BBS configuration \\RA\\CONFIG.RA: No such file or directory");
  EXPECT_EQ(run.os.Terminal.Output, "") << "the run sequence writes the refusal";
}

TEST(BbsConfigTest, AShortRecordIsAnIoError) {
  BbsRun run;
  // One byte short, 2161 of 2162, is the nearest size that must fail.
  run.os.AddFile("\\RA\\CONFIG.RA", std::string(BBS_CONFIG_RECORD_SIZE - 1, '\0'));
  try {
    (void)ReadBbsConfig(*run.state, run.os);
    // Reached only when no exception came; without it the test would pass on a short record that
    // was accepted.
    ADD_FAILURE() << "short record accepted";
  } catch (const platform::IoError& error) {
    EXPECT_EQ(error.Code(), platform::DOS_READ_PAST_END);
    EXPECT_EQ(error.Reason(), platform::RECORD_CUT_SHORT);
  }
  // Exactly the record size is enough.
  run.os.AddFile("\\RA\\CONFIG.RA", std::string(BBS_CONFIG_RECORD_SIZE, '\0'));
  EXPECT_TRUE(ReadBbsConfig(*run.state, run.os));
}

TEST(BbsConfigTest, FieldsAsTheRecordHoldsThem) {
  // The second case writes 32 characters with a length byte of 200: the 30 S's fill the field, and
  // the XX falls past its end and must not show. In the third the length byte 6 cuts "FRINGE BBS"
  // to "FRINGE". The last has its backslash already and must not get another.
  static const struct {
    const char* name;
    BbsConfigBuilder record;
    const char* textFilesPath;
    const char* systemName;
    int excludeSysop;
  } cases[] = {
      {"empty text path is the root", BbsConfigBuilder(), "\\", "", 0},
      {"length byte beyond the field is its maximum",
       BbsConfigBuilder().Text(SYSTEM_NAME_OFFSET, std::string(30, 'S') + "XX", 200), "\\",
       "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", 0},
      {"characters after the length do not count",
       BbsConfigBuilder().Text(SYSTEM_NAME_OFFSET, "FRINGE BBS", 6), "\\", "FRINGE", 0},
      {"exclude sysop 2 is kept as read",
       BbsConfigBuilder()
           .Byte(EXCLUDE_SYSOP_OFFSET, 2)
           .Text(TEXT_FILES_PATH_OFFSET, "E:\\BBS\\ANSI\\"),
       "E:\\BBS\\ANSI\\", "", 2},
  };
  for (const auto& c : cases) {
    // A new run for each case, so no field can be left over from the case before.
    BbsRun run;
    run.os.AddFile("\\RA\\CONFIG.RA", c.record.bytes);
    ASSERT_TRUE(ReadBbsConfig(*run.state, run.os)) << c.name;
    EXPECT_EQ(run.state->Bbs.TextFilesPath, c.textFilesPath) << c.name;
    EXPECT_EQ(run.state->Bbs.BbsSystemName, c.systemName) << c.name;
    EXPECT_EQ(run.state->Bbs.ExcludeSysop, c.excludeSysop) << c.name;
  }
}

// The screens' names in it: screens/bulletins_test.cc.
TEST(BbsConfigTest, SixtyCharacterTextPathKeepsItsBackslash) {
  BbsRun run;
  // Three characters and 57 make 60, the field's maximum. With the backslash the path is 61 long,
  // so PathText must hold more than the field does.
  std::string path = "C:\\" + std::string(57, 'T');
  run.os.AddFile("\\RA\\CONFIG.RA", BbsConfigBuilder().Text(TEXT_FILES_PATH_OFFSET, path).bytes);
  ASSERT_TRUE(ReadBbsConfig(*run.state, run.os));
  EXPECT_EQ(run.state->Bbs.TextFilesPath, path + "\\");
}

}  // namespace
}  // namespace zorvand::core
