// The check on the in-memory platform: what the host tells of a file
// without it being opened (a directory this process may not write, when a
// log was last written) and the last run's stamp a little ahead, each
// found once, with nothing written.
#include "check/check_bbs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/bbs_config.h"
#include "core/bbs_config_builder.h"
#include "platform/fake_platform.h"
#include "store/door_stat_record.h"

namespace zorvand::check {
namespace {

const char* const LOG = "C:\\RA\\RA.LOG";

// ZORVAND.DAT with its header's stamp, as a run left it ("" after /I).
std::string DoorFile(std::string_view stamp) {
  // The record area is all zero bytes except for the stamp, stored as a length byte and then its
  // characters. An 18-character stamp puts 18 in byte 0 and fills bytes 1 to 18, while an empty
  // one leaves everything zero. The replaced range is as long as the stamp, so the file size stays
  // the same.
  std::string bytes(store::DOOR_RECORD_SIZE * store::DOOR_RECORD_COUNT, '\0');
  bytes[0] = static_cast<char>(stamp.size());
  bytes.replace(1, stamp.size(), stamp);
  return bytes;
}

// The BBS that each case starts from, which must itself give no findings: the first case checks
// just that. The clock stands at the morning after the log's lines.
void MakeBbs(platform::FakePlatform& os) {
  os.Clock = {2026, 12, 20, 8, 0, 0};
  os.AddFile(core::OPTION_FILE_NAME,
             "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\n"
             "DOORNAME Trade Wars 2002\r\nDOORLOG door TW2002\r\n");
  os.AddFile("C:\\RA\\CONFIG.RA", core::HarbourConfigRa());
  os.AddFile(LOG,
             "> 19 Dec 21:05:30 RA   Ann Walker on-line at 2400 baud\r\n"
             "> 19 Dec 21:06:10 RA   Exec door TW2002 (node 1)\r\n"
             "> 19 Dec 21:40:55 RA   User Off-Line\r\n");
  os.AddFile("ZORVAND.DAT", DoorFile(""));
  os.AddFile("ZORVIST.DAT", "DUMMY\r\n0\r\n\r\n\r\n\r\n");
}

const std::vector<std::string_view> COMPANIONS = {"ZORVHIST.CSV"};

// The findings of a report, one text each, as the report ends with them.
std::vector<std::string> Findings(const CheckReport& report) {
  std::string text = report.Text();
  std::vector<std::string> found;
  // Each finding begins with a line feed, a dash and a space, and the step of 3 lands on its text.
  // The line feed that ends it is still ahead, so a finding directly after it is matched too.
  // Lines shown under a finding are indented and do not match.
  for (std::size_t at = text.find("\n- "); at != std::string::npos; at = text.find("\n- ", at)) {
    at += 3;
    found.push_back(text.substr(at, text.find('\n', at) - at));
  }
  return found;
}

// The two written times lie on either side of the limit of one minute: 21:42:00 is 65 seconds
// after the last line and gives a finding, 21:41:55 is exactly 60 and gives none.
TEST(CheckBbsTest, WhatTheHostTellsOfFilesAndTheLastRun) {
  static const struct {
    const char* name;
    std::function<void(platform::FakePlatform&)> change;
    std::vector<std::string> findings;
  } cases[] = {
      {"a BBS without a fault", [](platform::FakePlatform&) {}, {}},
      {"a directory this process may not write",
       [](platform::FakePlatform& os) { os.ReadOnlyDirectories = {"C:\\RA\\TXT"}; },
       {"the directory of C:\\RA\\TXT\\ZORVAND.ANS cannot be written (Permission denied): let "
        "the user zorvand runs as write there"}},
      {"a log written well after its last line",
       [](platform::FakePlatform& os) { os.Written[LOG] = {2026, 12, 19, 21, 42, 0}; },
       {"C:\\RA\\RA.LOG: its last dated line (line 3, 26-12-19 21:40:55) is dated more than a "
        "minute before the file was last written (26-12-19 21:42:00): the BBS's clock runs "
        "behind the host's, and lines written while a run reads can be lost; set the two "
        "clocks together"}},
      {"a log written within a minute of its last line",
       [](platform::FakePlatform& os) { os.Written[LOG] = {2026, 12, 19, 21, 41, 55}; },
       {}},
      {"a last run a little ahead of the clock",
       [](platform::FakePlatform& os) {
         // The first twelve characters read as 26-12-20 09:00:00, one hour past the clock of
         // 08:00:00.
         os.AddFile("ZORVAND.DAT", DoorFile("261220090000261219"));
       },
       {"the last run's stamp in ZORVAND.DAT, 26-12-20 09:00:00, is later than now (26-12-20 "
        "08:00:00), so the next runs count nothing until the clock passes it: set the host's "
        "clock right, or, if it is right, see to what set the stamp"}},
  };
  for (const auto& c : cases) {
    // A fresh platform for each case, so that no change leaks into the next.
    platform::FakePlatform os;
    MakeBbs(os);
    c.change(os);
    CheckReport report = CheckBbs(os, COMPANIONS);
    EXPECT_EQ(Findings(report), c.findings) << c.name << "\n" << report.Text();
    // Counts the findings apart from the parsing of the text, so one that the search above missed
    // still shows.
    EXPECT_EQ(report.FindingCount(), static_cast<int>(c.findings.size())) << c.name;
    // The first created name is read only when the expectation fails, and then the list is not
    // empty.
    EXPECT_TRUE(os.Created.empty()) << c.name << ": the check created " << os.Created[0];
    EXPECT_EQ(os.Terminal.Output, "") << c.name << ": the steps' words were shown";
    EXPECT_EQ(os.Terminal.Errors, "") << c.name;
  }
}

}  // namespace
}  // namespace zorvand::check
