#include "log/windowed_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "log/log_scan.h"
#include "log/window_reading.h"
#include "platform/fake_platform.h"

namespace zorvand::log {
namespace {

const std::string LOG_PATH = "C:\\RA\\RA.LOG";
const char* const CALLERS[] = {"Hank Olsen", "Bob Ito", "Umar Walker", "Leo Reyes"};
const char* const DOORS[] = {"TW2002", "LORD", "BRE", "USURPER"};

// A log of calls over 17 to 20 December 2026 in either style, with the
// kinds of line a real log holds and some it should not: short lines,
// lines past 255 characters, padded lines, lone CR or LF line ends, a
// FrontDoor stretch without headers, and (when asked) a Ctrl-Z.
std::string RandomLog(std::mt19937& random, bool frontDoor, int calls, bool ctrlZ) {
  std::string text;
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto lineEnd = [&] {
    int kind = pick(20);
    return std::string(kind == 0 ? "\r" : kind == 1 ? "\n" : "\r\n");
  };
  auto two = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
  int day = 17;
  int second = 0;
  for (int call = 0; call < calls; ++call) {
    second += 60 + pick(4000);
    if (second >= 86400) {
      second -= 86400;  // past midnight, without a header in the FrontDoor style
      if (day < 20) ++day;
    }
    if (frontDoor && pick(4) != 0) {
      text += "----------  Thu " + two(day) + " Dec 26, RA 2.02 line #1" + lineEnd();
    }
    std::string caller = CALLERS[pick(4)];
    int lines = 2 + pick(8);
    for (int i = 0; i < lines; ++i) {
      int at = (second + i * 97) % 86400;
      std::string clock = two(at / 3600) + ":" + two(at / 60 % 60) + ":" + two(at % 60);
      std::string what;
      switch (pick(i == 0 ? 1 : 9)) {
        case 0:
          what = caller + " on-line at 2400 baud";
          break;
        case 1:
          what = "Executing door " + std::string(DOORS[pick(4)]);
          break;
        case 2:
          what = caller + " back on-line";
          break;
        case 3:
          what = "User off-line";
          break;
        case 4:
          what = "OS shell : C:\\RA\\DOORS\\" + std::string(DOORS[pick(4)]) + ".BAT";
          break;
        case 5:
          what = "Read 12 messages in area 3";
          break;
        case 6:
          what = "x";
          break;
        case 7:
          what = std::string(260 + pick(40), 'L') + " lord";
          break;
        default:
          what = "Logging " + caller + " back on-line";
          break;
      }
      std::string mark = pick(3) == 0 ? "+" : ">";
      std::string line = frontDoor ? mark + " " + clock + "  " + what
                                   : mark + " " + two(day) + " Dec " + clock + " EL02 " + what;
      if (pick(30) == 0) line = "   " + line + "  ";
      if (pick(40) == 0) line = "short";
      text += line + lineEnd();
    }
  }
  if (ctrlZ) text.insert(random() % (text.size() + 1), "\x1A");
  return text;
}

// The outcome of one scan: everything a scan changes or writes.
struct Outcome {
  std::string Console;
  std::string Doors;
  std::string Users;
  std::string Caller;
  char Mark = 0;
  core::HistoryTable History;
  std::string Failure;
};

// The scan of a run that takes no moment, or that of a run whose moment
// is the given stamp.
Outcome ScanWith(const std::vector<std::string>& logs, bool frontDoor, bool history, bool marks,
                 const ScanPlan& plan, std::size_t badBlockAt = SIZE_MAX,
                 const std::string& moment = "") {
  platform::FakePlatform os;
  os.Terminal.ProgressMarks = marks;
  os.Clock = {2026, 12, 20, 8, 0, 0};
  os.BadBlockAt = badBlockAt;
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Settings.LogFile = LOG_PATH;
  state->Settings.HistoryOn = history;
  state->Bbs.LogFormat = frontDoor ? 1 : 0;
  for (int slot = 1; slot <= 4; ++slot) state->Doors[slot].LogKey = DOORS[slot - 1];
  state->Doors[5].LogKey = "LORD";  // a key that two doors share
  state->Users[1].Name = "DUMMY";
  state->LastRunDate = "261218";
  state->LastRunTime = "120000";
  state->MomentDate = moment.substr(0, std::min<std::size_t>(6, moment.size()));
  state->MomentTime = moment.size() > 6 ? moment.substr(6) : "";
  os.AddFile(LOG_PATH, logs[0]);
  for (std::size_t node = 1; node < logs.size(); ++node) {
    std::string path = "C:\\RA\\NODE" + std::to_string(node + 1) + "\\RA.LOG";
    state->Settings.NodeLogs.emplace_back(path);
    os.AddFile(path, logs[node]);
  }
  Outcome outcome;
  try {
    ScanLogWith(*state, os, plan);
  } catch (const platform::IoError& error) {
    outcome.Failure = error.what();
  }
  outcome.Console = os.Terminal.Output;
  for (int slot = 1; slot <= 5; ++slot) {
    outcome.Doors += std::to_string(state->Doors[slot].Uses) + " ";
  }
  for (int slot = 1; slot <= core::MAX_USERS && !state->Users[slot].Name.Empty(); ++slot) {
    outcome.Users += std::string(state->Users[slot].Name.View()) + " " +
                     std::to_string(state->Users[slot].Uses) + ", ";
  }
  outcome.Caller = std::string(state->CurrentCaller.View());
  outcome.Mark = state->ProgressMark;
  outcome.History = state->History;
  return outcome;
}

// Where two console texts first differ, and the lengths: a whole row of
// marks would say nothing.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "the same";
  return "first difference at byte " + std::to_string(at) + " of " + std::to_string(a.size()) +
         " and " + std::to_string(b.size()) + ": \"" + a.substr(at, 20) + "\" against \"" +
         b.substr(at, 20) + "\"";
}

void ExpectSame(const Outcome& windowed, const Outcome& inTurn, const std::string& what) {
  EXPECT_EQ(windowed.Failure, inTurn.Failure) << what;
  EXPECT_EQ(FirstDifference(windowed.Console, inTurn.Console), "the same") << what;
  EXPECT_EQ(windowed.Doors, inTurn.Doors) << what;
  EXPECT_EQ(windowed.Users, inTurn.Users) << what;
  EXPECT_EQ(windowed.Caller, inTurn.Caller) << what;
  EXPECT_EQ(windowed.Mark, inTurn.Mark) << what;
  EXPECT_TRUE(windowed.History == inTurn.History) << what;
}

const ScanPlan IN_TURN{WindowPlan{0, 0}, 0};

ScanPlan Windowed(unsigned helpers, std::uint64_t size) {
  return ScanPlan{WindowPlan{helpers, size}, 0};
}

// Random logs of both styles, read in windows of sizes from a fraction of a
// line to more than the log, by one to three helpers: the credits, the
// console in both forms, the caller and mark left, and the history are the
// reading in turn's, with the run's moment before the log's end (the lines
// after it left for later) and without.
TEST(WindowedScanTest, AgreesWithTheReadingInTurn) {
  std::mt19937 random(20261220);
  int leftLines = 0;
  for (int round = 0; round < 60; ++round) {
    bool frontDoor = round % 2 == 1;
    bool history = round % 3 != 0;
    bool marks = round % 5 != 0;
    std::string moment = round % 4 < 2 ? "261219180000" : "";
    std::string log =
        RandomLog(random, frontDoor, 20 + static_cast<int>(random() % 200), round % 7 == 0);
    Outcome inTurn = ScanWith({log}, frontDoor, history, marks, IN_TURN, SIZE_MAX, moment);
    ASSERT_TRUE(inTurn.Failure.empty());
    if (!moment.empty() &&
        inTurn.Doors != ScanWith({log}, frontDoor, history, marks, IN_TURN).Doors) {
      ++leftLines;
    }
    for (std::uint64_t size : {61, 300, 1000, 4096, 1 << 20}) {
      unsigned helpers = 1 + static_cast<unsigned>(random() % 3);
      ExpectSame(
          ScanWith({log}, frontDoor, history, marks, Windowed(helpers, size), SIZE_MAX, moment),
          inTurn,
          "round " + std::to_string(round) + ", windows of " + std::to_string(size) + ", " +
              std::to_string(helpers) + " helpers" + (moment.empty() ? "" : ", with a moment"));
    }
  }
  EXPECT_GT(leftLines, 10) << "the moment left entries for later in so few logs";
}

// The log with Ctrl-Z bytes placed as the reading must meet them, and its
// twin: the same log as the rules read it, with a space for a Ctrl-Z inside
// a line and nothing for one that opens a line or closes the text.
struct ShapedLog {
  std::string Log;
  std::string Twin;
};

ShapedLog WithCtrlZs(std::mt19937& random, const std::string& log, bool closed) {
  struct Insertion {
    std::size_t At;
    std::string Bytes;
    std::string Twin;
  };
  std::vector<std::size_t> starts;  // of lines after a line feed
  std::vector<std::size_t> ends;    // of lines with text
  for (std::size_t i = 1; i < log.size(); ++i) {
    if (log[i - 1] == '\n') starts.push_back(i);
    if ((log[i] == '\r' || log[i] == '\n') && log[i - 1] != '\r' && log[i - 1] != '\n')
      ends.push_back(i);
  }
  std::vector<Insertion> insertions;
  for (int n = 0; n < 12; ++n) {
    insertions.push_back({starts[random() % starts.size()], "\x1A", ""});
    // A message line with the stray bytes of a real log at its end.
    insertions.push_back({ends[random() % ends.size()], "\x1A\x0B", " \x0B"});
  }
  // A Ctrl-Z that only line ends follow for longer than a window, and
  // then more lines.
  std::string lineEnds;
  for (int i = 0; i < 700; ++i) lineEnds += "\r\n";
  insertions.push_back({ends[random() % ends.size()], "\x1A" + lineEnds, " " + lineEnds});
  std::sort(insertions.begin(), insertions.end(),
            [](const Insertion& a, const Insertion& b) { return a.At > b.At; });
  ShapedLog shaped{log, log};
  for (const Insertion& insertion : insertions) {
    shaped.Log.insert(insertion.At, insertion.Bytes);
    shaped.Twin.insert(insertion.At, insertion.Twin);
  }
  // A caller whose name holds a Ctrl-Z, as the user table holds it.
  for (std::size_t at = 0; (at = shaped.Log.find("Bob Ito on-line", at)) != std::string::npos;) {
    shaped.Log[at + 3] = '\x1A';
  }
  // The end a DOS tool gives a text, and line ends after it past a window.
  if (closed) shaped.Log += "\x1A" + lineEnds + "\x1A\x1A";
  return shaped;
}

// A Ctrl-Z that opens a window's first line, ends its last, looks past its
// end for what follows, or ends the text in a window that line ends follow:
// the reading in windows meets each as the reading in turn does, and that
// reads the log as it reads its twin.
TEST(WindowedScanTest, ACtrlZEndsTheTextOnlyAtItsEndInEveryWindow) {
  std::mt19937 random(1026);
  for (int round = 0; round < 12; ++round) {
    bool frontDoor = round % 2 == 1;
    bool history = round % 3 != 0;
    ShapedLog shaped = WithCtrlZs(random, RandomLog(random, frontDoor, 150, false), round % 4 < 2);
    Outcome inTurn = ScanWith({shaped.Log}, frontDoor, history, true, IN_TURN);
    Outcome twin = ScanWith({shaped.Twin}, frontDoor, history, true, IN_TURN);
    const std::string which = "round " + std::to_string(round);
    ASSERT_TRUE(inTurn.Failure.empty()) << which;
    ExpectSame(inTurn, twin, which + ", the twin");
    EXPECT_NE(inTurn.Users.find("BOB ITO"), std::string::npos) << which;
    for (std::uint64_t size : {61, 300, 997}) {
      unsigned helpers = 1 + static_cast<unsigned>(random() % 3);
      ExpectSame(ScanWith({shaped.Log}, frontDoor, history, true, Windowed(helpers, size)), inTurn,
                 which + ", windows of " + std::to_string(size) + ", " + std::to_string(helpers) +
                     " helpers");
    }
  }
}

// Each node log is read in windows of its own, from nobody on line.
TEST(WindowedScanTest, NodeLogsAgreeWithTheReadingInTurn) {
  std::mt19937 random(5);
  for (bool frontDoor : {false, true}) {
    std::vector<std::string> logs;
    for (int node = 0; node < 3; ++node) logs.push_back(RandomLog(random, frontDoor, 150, false));
    Outcome inTurn = ScanWith(logs, frontDoor, true, true, IN_TURN);
    ExpectSame(ScanWith(logs, frontDoor, true, true, Windowed(2, 500)), inTurn,
               frontDoor ? "FrontDoor" : "Opus");
  }
}

// A bad block of the disk fails the reading at the same line as the reading
// in turn fails, with the same marks on the console and the same credits up
// to it, wherever it lies: before a window's first line, in its middle, or
// where a FrontDoor window reads on to the next one's first header.
TEST(WindowedScanTest, ABadBlockFailsTheReadingAtTheSameLine) {
  std::mt19937 random(7);
  for (bool frontDoor : {false, true}) {
    std::string log = RandomLog(random, frontDoor, 300, false);
    for (int i = 0; i < 25; ++i) {
      std::size_t bad = random() % log.size();
      Outcome inTurn = ScanWith({log}, frontDoor, true, true, IN_TURN, bad);
      ASSERT_FALSE(inTurn.Failure.empty());
      ExpectSame(
          ScanWith({log}, frontDoor, true, true, Windowed(3, 997), bad), inTurn,
          std::string(frontDoor ? "FrontDoor" : "Opus") + ", bad block at " + std::to_string(bad));
    }
  }
}

TEST(WindowedScanTest, WindowsGrowAtTheStartAndShrinkAtTheEnd) {
  const std::uint64_t size = 1 << 20;
  for (std::uint64_t fileSize :
       {0ull, 1ull, 1000ull, 130000ull, 8ull << 20, (8ull << 20) + 12345, 1ull << 30}) {
    std::vector<std::uint64_t> starts = WindowStarts(fileSize, size);
    ASSERT_GE(starts.size(), 2u) << fileSize;
    EXPECT_EQ(starts.front(), 0u) << fileSize;
    EXPECT_EQ(starts.back(), fileSize) << fileSize;
    for (std::size_t n = 1; n < starts.size(); ++n) {
      std::uint64_t part = starts[n] - starts[n - 1];
      std::string which = std::to_string(fileSize) + ", window " + std::to_string(n - 1);
      if (fileSize > 0) {
        EXPECT_GT(part, 0u) << which;
      }
      EXPECT_LT(part, 2 * size) << which;
      if (n + 1 < starts.size()) {
        EXPECT_GE(part, size / 16) << which;
      }
    }
  }
  // A gigabyte: eight growing windows, then whole ones (the first with the
  // bytes left over), then eight shrinking.
  std::vector<std::uint64_t> starts = WindowStarts(1ull << 30, size);
  EXPECT_EQ(starts[1], size / 16);
  EXPECT_EQ(starts[8], 2 * (size / 16 + size / 8 + size / 4 + size / 2));
  EXPECT_EQ(starts[10] - starts[9], size);
  EXPECT_EQ(starts[starts.size() - 1] - starts[starts.size() - 2], size / 16);
}

// The plan of a run: windows only for a log of WINDOWED_FROM bytes or more,
// with the platform's helpers.
TEST(WindowedScanTest, OnlyALargeLogIsReadInWindows) {
  std::mt19937 random(11);
  std::string log = RandomLog(random, false, 100, false);
  Outcome small = ScanWith({log}, false, false, true, ScanPlan{WindowPlan{2, 100}, log.size() + 1});
  Outcome large = ScanWith({log}, false, false, true, ScanPlan{WindowPlan{2, 100}, log.size()});
  ExpectSame(large, small, "a log of WindowedFrom bytes");
}

}  // namespace
}  // namespace zorvand::log
