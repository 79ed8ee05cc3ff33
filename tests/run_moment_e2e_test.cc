// The run's moment, taken before the first log is opened, in runs of the
// binary: a call that node 1 logs while the run still reads node 2's log is
// counted once, by the next run, and a call dated a minute ahead of the
// host's clock once, by the first run after its minute; in both styles, and
// for the first, with the logs read in turn and in windows by helper
// threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e_support.h"
#include "tests/generated_log.h"

namespace zorvand::testing {
namespace {

using namespace std::chrono;

const char* const CALLERS[] = {"Bob Martin", "Carol Dunn", "Dave O'Brien", "Fiona McKay",
                               "Gus Petrakis"};
constexpr std::size_t DOOR_RECORD = 81;
constexpr std::size_t USES_OFFSET = 41;
constexpr int LORD_PLACE = 2;  // GENERATED_DOOR_KEYS[1]

// A node's log of a call every five minutes from 15 March to 18 December
// 2026, a door entered on every eighth: nine megabytes and more, past the size
// from which a log is read in windows. Opus lines carry no year, so the
// log stays within a year.
std::string LargeNodeLog(int logFormat, int node) {
  std::string log;
  int call = node;
  for (sys_days day = sys_days{2026y / March / 15}; day <= sys_days{2026y / December / 18};
       day += days{1}) {
    if (logFormat == 1) log += "\r\n" + FrontDoorDateHeader(day, node) + "\r\n";
    for (int t = 300; t < 86400 - 600; t += 300, ++call) {
      auto line = [&](int seconds, const std::string& text) {
        log +=
            (logFormat == 0 ? OpusLogLine(day, seconds, text) : FrontDoorLogLine(seconds, text)) +
            "\r\n";
      };
      std::string caller = CALLERS[call % std::size(CALLERS)];
      line(t, caller + " on-line at 28800 baud");
      if (call % 8 == 0) {
        line(t + 40, "Exec door " + std::string(GENERATED_DOOR_KEYS[call / 8 % 5]) + " (node " +
                         std::to_string(node) + ")");
      } else {
        line(t + 40, "Read 12 messages in area 3");
      }
      line(t + 200, "User off-line");
    }
  }
  return log;
}

std::string OptionFile() {
  return "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nNODELOG C:\\RA\\NODE2\\RA.LOG\r\n" +
         GeneratedDoorOptions() + "HISTORY YES\r\n";
}

// What the statistics say of the door LORD and of one caller.
struct Counted {
  int LordUses = 0;
  int CallerUses = 0;   // 0: not in ZORVIST.DAT
  int HistoryRows = 0;  // the caller's rows in ZORVHIST.CSV
  std::string HistoryRow;
};

Counted CountedFor(const ScratchBbs& bbs, const std::string& caller) {
  Counted counted;
  std::string doors = bbs.Read("ZORVAND/ZORVAND.DAT");
  std::size_t uses = LORD_PLACE * DOOR_RECORD + USES_OFFSET;
  counted.LordUses =
      static_cast<unsigned char>(doors[uses]) | static_cast<unsigned char>(doors[uses + 1]) << 8;
  std::string users = bbs.Read("ZORVAND/ZORVIST.DAT");
  std::size_t entry = users.find(caller + "\r\n");
  if (entry != std::string::npos)
    counted.CallerUses = std::stoi(users.substr(entry + caller.size() + 2));
  std::string history = bbs.Read("ZORVAND/ZORVHIST.CSV");
  for (std::size_t at = history.find("," + caller + ","); at != std::string::npos;
       at = history.find("," + caller + ",", at + 1)) {
    ++counted.HistoryRows;
    std::size_t start = history.rfind('\n', at) + 1;
    counted.HistoryRow = history.substr(start, history.find('\n', at) - start);
  }
  return counted;
}

std::string Describe(const Counted& counted) {
  return "LORD " + std::to_string(counted.LordUses) + ", caller " +
         std::to_string(counted.CallerUses) + ", history rows " +
         std::to_string(counted.HistoryRows) + " [" + counted.HistoryRow + "]";
}

// The call that node 1 logs while the run reads node 2, every line dated
// the second the BBS writes it (strftime's conversions, filled by the
// append shim), in the style's form.
std::string CallWrittenDuringTheRun(int logFormat) {
  if (logFormat == 0) {
    return "> %d %b %H:%M:%S RA   Zed Appleby on-line at 33600 baud\r\n"
           "> %d %b %H:%M:%S RA   Exec door LORD (node 1)\r\n"
           "> %d %b %H:%M:%S RA   User off-line\r\n";
  }
  return "\r\n----------  %a %d %b %y, RA 2.02 line #1\r\n"
         "> %H:%M:%S  Zed Appleby on-line at 33600 baud\r\n"
         "> %H:%M:%S  Exec door LORD (node 1)\r\n"
         "> %H:%M:%S  User off-line\r\n";
}

// The run at 08:00:00 reads node 1's log whole, then node 2's, and as it
// begins reading node 2 the BBS logs a whole call on node 1: on-line, a
// door, off-line, dated 08:00:00. The run's moment is 07:59:59, so the
// call is left for the run at 08:10, which counts it once; the run at 08:20
// counts nothing of it again.
TEST(RunMomentE2eTest, ACallLoggedWhileALaterLogIsReadIsCountedOnceByTheNextRun) {
  for (int logFormat : {0, 1}) {
    const std::string node1 = LargeNodeLog(logFormat, 1);
    const std::string node2 = LargeNodeLog(logFormat, 2);
    ASSERT_GT(node2.size(), 8u << 20);  // read in windows with more than one thread
    for (const char* threads : {"1", "4"}) {
      const std::string which =
          std::string(logFormat == 0 ? "Opus" : "FrontDoor") + ", " + threads + " thread(s)";
      ScratchBbs bbs;
      bbs.Write("RA/CONFIG.RA", GeneratedConfigRa(logFormat));
      bbs.Write("RA/TXT/NEWS.ASC", "News\r\n");
      bbs.Write("ZORVAND/ZORVAND.CFG", OptionFile());
      bbs.Write("RA/RA.LOG", node1);
      bbs.Write("RA/NODE2/RA.LOG", node2);
      const std::vector<std::string> environment = {"ZORVAND_THREADS=" + std::string(threads)};
      ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-19 06:00:00", environment).Status, 0);

      std::vector<std::string> whileReading = environment;
      whileReading.push_back(std::string("LD_PRELOAD=") + ZORVAND_APPEND_SHIM);
      whileReading.push_back("ZORVAND_APPEND_WHEN_READ=/NODE2/RA.LOG");
      whileReading.push_back("ZORVAND_APPEND_TO=" + (bbs.Drive() / "RA/RA.LOG").string());
      whileReading.push_back("ZORVAND_APPEND_TEXT=" + CallWrittenDuringTheRun(logFormat));
      whileReading.push_back("ZORVAND_PROGRESS=count");
      RunResult first = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00", whileReading);
      ASSERT_EQ(first.Status, 0) << which << ": " << first.Err;
      EXPECT_EQ(first.Err, "") << which;
      // Node 1 was read to its end before the call was logged.
      const std::string node1Read =
          "Reading Log " + std::to_string(std::count(node1.begin(), node1.end(), '\n')) + " lines";
      EXPECT_NE(first.Out.find(node1Read), std::string::npos) << which << ": " << first.Out;
      const std::string appended = bbs.Read("RA/RA.LOG").substr(node1.size());
      ASSERT_NE(appended.find(logFormat == 0 ? "> 20 Dec 08:00:00 RA   Zed Appleby on-line"
                                             : "> 08:00:00  Zed Appleby on-line"),
                std::string::npos)
          << which << ": the call was not logged during the run: [" << appended << "]";
      const Counted before = CountedFor(bbs, "ZED APPLEBY");
      EXPECT_EQ(before.CallerUses, 0) << which << ": " << Describe(before);
      EXPECT_EQ(before.HistoryRows, 0) << which << ": " << Describe(before);

      for (const char* when : {"2026-12-20 08:10:00", "2026-12-20 08:20:00"}) {
        RunResult run = RunZorvand(bbs, "ZORVAND", {}, when, environment);
        ASSERT_EQ(run.Status, 0) << which << ", " << when << ": " << run.Err;
        const Counted after = CountedFor(bbs, "ZED APPLEBY");
        const std::string text = which + ", " + when + ": " + Describe(after);
        EXPECT_EQ(after.LordUses, before.LordUses + 1) << text;
        EXPECT_EQ(after.CallerUses, 1) << text;
        EXPECT_EQ(after.HistoryRows, 1) << text;
        EXPECT_TRUE(
            after.HistoryRow.starts_with("2026-12-20,2,LEGEND OF THE RED DRAGON,"
                                         "ZED APPLEBY,1,1,"))
            << text;
      }
    }
  }
}

// A call that the BBS dates a minute ahead of the host's clock (08:01 on a
// host at 08:00): the runs up to 08:01:00, whose moments all lie before
// it, leave it; the run at 08:01:30 counts it, and the run after that does
// not count it again.
TEST(RunMomentE2eTest, ACallDatedAMinuteAheadIsCountedOnceByTheRunAfterItsMinute) {
  for (int logFormat : {0, 1}) {
    const std::string style = logFormat == 0 ? "Opus" : "FrontDoor";
    const sys_days day = sys_days{2026y / December / 20};
    auto line = [&](int seconds, const std::string& text) {
      return (logFormat == 0 ? OpusLogLine(day, seconds, text) : FrontDoorLogLine(seconds, text)) +
             "\r\n";
    };
    std::string log = logFormat == 0 ? "" : "\r\n" + FrontDoorDateHeader(day, 1) + "\r\n";
    log += line(7 * 3600, "Bob Martin on-line at 28800 baud") +
           line(7 * 3600 + 60, "Exec door TW2002 (node 1)") + line(7 * 3600 + 900, "User off-line");
    const int ahead = 8 * 3600 + 60;
    log += line(ahead, "Yuri Kessler on-line at 33600 baud") +
           line(ahead + 5, "Exec door LORD (node 1)") + line(ahead + 20, "User off-line");

    ScratchBbs bbs;
    bbs.Write("RA/CONFIG.RA", GeneratedConfigRa(logFormat));
    bbs.Write("RA/TXT/NEWS.ASC", "News\r\n");
    bbs.Write("ZORVAND/ZORVAND.CFG", OptionFile());
    bbs.Write("RA/RA.LOG", log);
    bbs.Write("RA/NODE2/RA.LOG", "");
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-19 06:00:00").Status, 0);
    static const struct {
      const char* when;
      int lordUses;
      int callerUses;
    } runs[] = {
        {"2026-12-20 08:00:00", 0, 0}, {"2026-12-20 08:00:30", 0, 0},
        {"2026-12-20 08:01:00", 0, 0},  // its moment is 08:00:59
        {"2026-12-20 08:01:30", 1, 1}, {"2026-12-20 08:02:00", 1, 1},
    };
    for (const auto& run : runs) {
      RunResult result = RunZorvand(bbs, "ZORVAND", {}, run.when);
      ASSERT_EQ(result.Status, 0) << style << ", " << run.when << ": " << result.Err;
      EXPECT_EQ(result.Err, "") << style << ", " << run.when;
      const Counted counted = CountedFor(bbs, "YURI KESSLER");
      EXPECT_EQ(counted.LordUses, run.lordUses)
          << style << ", " << run.when << ": " << Describe(counted);
      EXPECT_EQ(counted.CallerUses, run.callerUses)
          << style << ", " << run.when << ": " << Describe(counted);
      EXPECT_EQ(counted.HistoryRows, run.callerUses)
          << style << ", " << run.when << ": " << Describe(counted);
    }
  }
}

}  // namespace
}  // namespace zorvand::testing
