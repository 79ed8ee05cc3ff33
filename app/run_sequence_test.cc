// The run on the in-memory platform when a read fails: for each file the run
// reads, the I/O error report names it, the exit status is the DOS error
// number, and no file is written, changed or left behind.
#include "app/run_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/bbs_config.h"
#include "core/bbs_config_builder.h"
#include "core/option_file.h"
#include "platform/fake_platform.h"
#include "store/stats_files.h"

namespace zorvand::app {
namespace {

const char* const CONFIG_RA = "C:\\RA\\CONFIG.RA";
const char* const LOG = "C:\\RA\\RA.LOG";

// A BBS whose statistics the initialisation run has just made, with a log
// of one call after it.
void MakeBbs(platform::FakePlatform& os) {
  os.Clock = {2026, 12, 20, 8, 0, 0};
  os.AddFile(core::OPTION_FILE_NAME,
             "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\n"
             "DOORNAME Trade Wars 2002\r\nDOORLOG TW2002\r\n"
             "DOORNAME Legend of the Red Dragon\r\nDOORLOG LORD\r\n");
  os.AddFile(CONFIG_RA, core::HarbourConfigRa());
  os.AddFile(LOG,
             "> 20 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud\r\n"
             "> 20 Dec 08:06:10 RA   Exec door TW2002 (node 1)\r\n"
             "> 20 Dec 08:40:55 RA   User Off-Line\r\n");
  const std::vector<std::string> initialise = {"/I"};
  ASSERT_EQ(RunZorvand(initialise, os), EXIT_DONE);
  os.Clock = {2026, 12, 20, 9, 0, 0};
  os.Terminal = {};
  os.ReadFrom.clear();
}

std::map<std::string, std::string> Files(const platform::FakePlatform& os) {
  std::map<std::string, std::string> files;
  for (const std::string& name : os.FileNames()) files[name] = os.Content(name).value_or("");
  return files;
}

// Each file's first read and its last: the door statistics are read again
// while their new file is being written, which must go again.
TEST(RunSequenceReadErrorTest, AFailedReadEndsTheRunWithTheReportAndWritesNothing) {
  platform::FakePlatform normal;
  MakeBbs(normal);
  const std::vector<std::string> noArguments;
  ASSERT_EQ(RunZorvand(noArguments, normal), EXIT_DONE) << normal.Terminal.Output;
  const std::vector<std::string>& reads = normal.ReadFrom;

  const std::string files[] = {std::string(core::OPTION_FILE_NAME), CONFIG_RA,
                               std::string(store::DOOR_STATS_FILE),
                               std::string(store::USER_STATS_FILE), LOG};
  for (const std::string& file : files) {
    auto first = std::find(reads.begin(), reads.end(), file);
    ASSERT_NE(first, reads.end()) << file << " is not read by a normal run";
    auto last = std::find(reads.rbegin(), reads.rend(), file).base() - 1;
    for (auto failing : {first, last}) {
      const int n = static_cast<int>(failing - reads.begin()) + 1;
      platform::FakePlatform os;
      MakeBbs(os);
      const std::map<std::string, std::string> before = Files(os);
      os.FailRead(n);
      EXPECT_EQ(RunZorvand(noArguments, os), platform::DOS_READ_PAST_END) << file << ", read " << n;
      EXPECT_EQ(os.Terminal.Errors,
                "ZORVAND: I/O error 100 (read past end of file) reading " + file + "\n")
          << "read " << n;
      EXPECT_EQ(os.ReadFrom.size(), static_cast<std::size_t>(n)) << file << ": read on after it";
      EXPECT_EQ(Files(os), before) << file << ", read " << n << ": a file was written or left";
    }
  }
}

// A clock that moves on a day at each reading, as if every step of the run
// came after a midnight.
class DayPerReadingPlatform : public platform::FakePlatform {
 public:
  platform::LocalTime Now() override {
    platform::LocalTime now = Clock;
    ++Clock.Day;  // from early in December, never past its end
    return now;
  }
};

// The entries that a list screen shows for a door, or -1.
int EntriesShown(const std::string& screen, const std::string& door) {
  std::size_t at = screen.find(door);
  if (at == std::string::npos) return -1;
  at = screen.find_first_not_of('.', at + door.size());
  return std::stoi(screen.substr(at, 12));
}

// The history's days and the bulletins' periods end on the same day, the
// day the statistics header gives, however late in the run each step
// comes: the history keeps the 7 days of HISTORYDAYS, and the month list
// counts no day that the history dropped.
TEST(RunSequenceClockTest, TheHistoryAndTheBulletinsTakeTheRunsOneDay) {
  DayPerReadingPlatform os;
  MakeBbs(os);
  os.AddFile(core::OPTION_FILE_NAME,
             os.Content(core::OPTION_FILE_NAME).value_or("") + "HISTORY YES\r\nHISTORYDAYS 7\r\n");
  std::string history = "date,door,door_name,caller,entries,visits,minutes\n";
  for (int day = 1; day <= 28; ++day) {
    char line[80];
    std::snprintf(line, sizeof line, "2026-%s-%02d,1,TRADE WARS 2002,BOB MARTIN,1,1,5\n",
                  day <= 14 ? "11" : "12", day <= 14 ? day + 16 : day - 14);
    history += line;
  }
  os.AddFile("ZORVHIST.CSV", history);
  os.Clock = {2026, 12, 12, 9, 0, 0};
  const std::vector<std::string> noArguments;
  ASSERT_EQ(RunZorvand(noArguments, os), EXIT_DONE) << os.Terminal.Output;

  // The header's day, as the bulletins show it: "Last Updated YY/MM/DD".
  const std::string month = os.Content("C:\\RA\\TXT\\ZORVMNTH.ASC").value_or("");
  std::size_t stamp = month.find("Last Updated ");
  ASSERT_NE(stamp, std::string::npos) << month;
  const int runDay = std::stoi(month.substr(stamp + 19, 2));
  // The first day the history kept is six days before the run's.
  const std::string kept = os.Content("ZORVHIST.CSV").value_or("");
  const std::size_t first = kept.find('\n') + 1;
  ASSERT_EQ(kept.substr(first, 8), "2026-12-") << kept;
  EXPECT_EQ(std::stoi(kept.substr(first + 8, 2)), runDay - 6) << kept;
  // The month holds the seven days the history kept up to the run's day.
  EXPECT_EQ(EntriesShown(month, "Trade Wars 2002"), 7) << month;
  const std::string week = os.Content("C:\\RA\\TXT\\ZORVWEEK.ASC").value_or("");
  EXPECT_EQ(EntriesShown(week, "Trade Wars 2002"), 7) << week;
}

// ZORVAND.DAT with its header's Name set to text, as a run left it.
void SetHeaderName(platform::FakePlatform& os, std::string_view text) {
  std::string doors = os.Content(store::DOOR_STATS_FILE).value_or("");
  doors[0] = static_cast<char>(text.size());
  doors.replace(1, text.size(), text);
  os.AddFile(store::DOOR_STATS_FILE, doors);
}

// The header's Name in ZORVAND.DAT.
std::string HeaderName(const platform::FakePlatform& os) {
  std::string doors = os.Content(store::DOOR_STATS_FILE).value_or("");
  return doors.empty() ? "" : doors.substr(1, static_cast<unsigned char>(doors[0]));
}

// The uses of the door in slot 1 to 2 of ZORVAND.DAT, as "TW2002 LORD".
std::string DoorUses(const platform::FakePlatform& os) {
  std::string doors = os.Content(store::DOOR_STATS_FILE).value_or("");
  auto uses = [&](int slot) {
    std::size_t at = static_cast<std::size_t>(slot) * 81 + 41;
    return std::to_string(static_cast<unsigned char>(doors[at]) |
                          static_cast<unsigned char>(doors[at + 1]) << 8);
  };
  return uses(1) + " " + uses(2);
}

// The run at 09:00:00 reads the clock once, and its moment is 08:59:59 but
// when the last run's stamp lies ahead of it by a day at most. The lines of
// the clock's own second (Bob Martin's call) are left for the next run
// whatever the last run's stamp; a stamp that is no date and time, or lies
// further ahead, is replaced by the run's own moment, which it says on
// standard error. With every line before the moment the console is the one
// the run has always written.
TEST(RunSequenceMomentTest, TheMomentIsTheClocksLastWholeSecondUnlessTheLastRunHoldsItBack) {
  const std::string warning = "ZORVAND: the last run's stamp in ZORVAND.DAT, ";
  const std::string lost =
      ": this run writes its own, 261220 085959, and a line dated up to then that it does not "
      "count is never counted\n";
  static const struct {
    const char* name;
    const char* headerName;  // "" as the initialisation leaves it
    const char* stamped;
    const char* doorUses;
    std::string errors;
  } cases[] = {
      {"initialised", "", "261220085959261220", "1 0", ""},
      {"in the past", "261220080000261220", "261220085959261220", "1 0", ""},
      {"ahead by a few seconds", "261220090004261220", "261220090004261220", "0 0", ""},
      {"ahead by a day and a second", "261221090000261220", "261220085959261220", "0 0",
       warning + "261221 090000, is more than 24 hours ahead of the clock" + lost},
      {"a time cut short", "2612200800", "261220085959261220", "1 0",
       warning + "\"261220 0800\", is no date and time" + lost},
      {"letters and control bytes",
       "AB\x1B\x7F"
       "EFGHIJKL261220",
       "261220085959261220", "0 0", warning + "\"AB??EF GHIJKL\", is no date and time" + lost},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    MakeBbs(os);
    os.AddFile(LOG, os.Content(LOG).value_or("") +
                        "> 20 Dec 09:00:00 RA   Bob Martin on-line at 2400 baud\r\n"
                        "> 20 Dec 09:00:00 RA   Exec door LORD (node 1)\r\n");
    if (*c.headerName != '\0') SetHeaderName(os, c.headerName);
    os.Terminal.ProgressMarks = false;
    const std::vector<std::string> noArguments;
    ASSERT_EQ(RunZorvand(noArguments, os), EXIT_DONE) << c.name << ": " << os.Terminal.Output;
    EXPECT_EQ(HeaderName(os), c.stamped) << c.name;
    EXPECT_EQ(DoorUses(os), c.doorUses) << c.name;
    EXPECT_EQ(os.Terminal.Errors, c.errors) << c.name;
    const bool credited = std::string(c.doorUses) == "1 0";
    EXPECT_NE(
        os.Terminal.Output.find(credited ? "Reading Log 5 lines, 3 newer than the last run\n"
                                         : "Reading Log 5 lines, 0 newer than the last run\n"),
        std::string::npos)
        << c.name << ": " << os.Terminal.Output;
    EXPECT_EQ(os.Content("ZORVIST.DAT").value_or("").find("BOB MARTIN"), std::string::npos)
        << c.name;
  }
}

// Every StatusLine of a normal run over a log whose lines all lie before the
// moment, marks and all, as the run wrote it when it took its stamp after
// the scan.
TEST(RunSequenceMomentTest, WithEveryLineBeforeTheMomentTheConsoleStaysAsItWas) {
  platform::FakePlatform os;
  MakeBbs(os);
  const std::vector<std::string> noArguments;
  ASSERT_EQ(RunZorvand(noArguments, os), EXIT_DONE);
  const std::string bullet = " \xFE ";
  std::string expected = os.Terminal.Output.substr(0, os.Terminal.Output.find(bullet));
  for (const char* line :
       {"Processing ZORVAND.CFG", "Processing 2 Doors", "Processing Zorvand User File",
        "Processing Remote Access System Log", "Log format is Opus Style", "Reading Log ..oo",
        "Updating Zorvand data file", "Sorting Doors (In Memory)", "Sorting Users (In Memory)",
        "Updating Zorvand User File", "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ANS)",
        "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVAND.ASC)",
        "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ANS)",
        "Creating Zorvand Screen:(C:\\RA\\TXT\\ZORVIST.ASC)", "Zorvand Completed Successfully!"}) {
    expected += bullet + line + "\n";
  }
  EXPECT_EQ(os.Terminal.Output, expected);
  EXPECT_EQ(os.Terminal.Errors, "");
}

// A host that records when the run reads the clock among the files it opens.
class RecordingClockPlatform : public platform::FakePlatform {
 public:
  std::unique_ptr<platform::InputFile> Open(std::string_view path,
                                            platform::Access access) override {
    Events.push_back(std::string(access == platform::Access::ReadWrite ? "write " : "read ") +
                     std::string(path));
    return FakePlatform::Open(path, access);
  }
  platform::LocalTime Now() override {
    Events.push_back("clock");
    return FakePlatform::Now();
  }
  std::vector<std::string> Events;
};

// The one reading of the clock comes after the statistics header is read
// and before the scan opens its first log (the run has only made sure the
// log is there before it).
TEST(RunSequenceMomentTest, TheClockIsReadOnceBetweenTheHeaderAndTheFirstLog) {
  RecordingClockPlatform os;
  MakeBbs(os);
  os.AddFile(core::OPTION_FILE_NAME,
             os.Content(core::OPTION_FILE_NAME).value_or("") + "HISTORY YES\r\n");
  os.Events.clear();
  const std::vector<std::string> noArguments;
  ASSERT_EQ(RunZorvand(noArguments, os), EXIT_DONE) << os.Terminal.Output;
  const std::vector<std::string>& events = os.Events;
  ASSERT_EQ(std::count(events.begin(), events.end(), "clock"), 1);
  auto clock = std::find(events.begin(), events.end(), "clock");
  auto header = std::find(events.begin(), events.end(), "write ZORVAND.DAT");
  auto logOpens = std::count(events.begin(), events.end(), std::string("read ") + LOG);
  ASSERT_EQ(logOpens, 2) << "its check, then its reading";
  auto scan = std::find(std::find(events.begin(), events.end(), std::string("read ") + LOG) + 1,
                        events.end(), std::string("read ") + LOG);
  EXPECT_LT(header, clock);
  EXPECT_LT(clock, scan);
}

// A host that cannot give the memory the log's reading asks for: the history
// of a large first run is the likeliest place.
class MemoryShortPlatform : public platform::FakePlatform {
 public:
  std::unique_ptr<platform::InputFile> Open(std::string_view path,
                                            platform::Access access) override {
    if (path == LOG) throw std::bad_alloc();
    return FakePlatform::Open(path, access);
  }
};

TEST(RunSequenceOutOfMemoryTest, IsReportedAndChangesNothing) {
  MemoryShortPlatform os;
  MakeBbs(os);
  const std::map<std::string, std::string> before = Files(os);
  const std::vector<std::string> noArguments;
  EXPECT_EQ(RunZorvand(noArguments, os), EXIT_OUT_OF_MEMORY);
  EXPECT_EQ(os.Terminal.Errors, "ZORVAND: out of memory\n");
  EXPECT_EQ(Files(os), before);
}

// A refusal is written in one place: its words last on the console, as the
// run has always said them, and its line on standard error; the export's
// console shows nothing, and the line alone tells.
TEST(RunSequenceRefusalTest, IsWrittenOnTheConsoleAndOnStandardError) {
  static const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* lastLine;  // on the console; null: nothing there at all
  } cases[] = {
      {"a normal run", {}, " \xFE Unable to find:(C:\\RA\\CONFIG.RA)\n"},
      {"the initialisation", {"/I"}, " \xFE Unable to find:(C:\\RA\\CONFIG.RA)\n"},
      {"the export", {"/J"}, nullptr},
  };
  for (const auto& c : cases) {
    platform::FakePlatform os;
    MakeBbs(os);
    os.Remove(CONFIG_RA);
    EXPECT_EQ(RunZorvand(c.arguments, os), EXIT_REFUSED) << c.name;
    if (c.lastLine) {
      EXPECT_TRUE(
          os.Terminal.Output.ends_with(std::string(" \xFE Processing ZORVAND.CFG\n") + c.lastLine))
          << c.name << ": " << os.Terminal.Output;
    } else {
      EXPECT_EQ(os.Terminal.Output, "") << c.name;
    }
    EXPECT_EQ(os.Terminal.Errors,
              "ZORVAND: cannot find the BBS configuration C:\\RA\\CONFIG.RA: No such file or "
              "directory\n")
        << c.name;
  }
}

}  // namespace
}  // namespace zorvand::app
