// Runs over logs with the Ctrl-Z bytes a real log holds: two stray bytes
// 1A 0B inside a message on the 12th line, a caller whose name holds a
// Ctrl-Z, the Ctrl-Z that a DOS tool put after its last line before the
// BBS appended more, and the one that closes the log. Each run is byte for
// byte, in every file it writes, on the console and in the export, the run
// over the log's twin, the same log as the rules read it: a space for the
// Ctrl-Z inside a line, nothing for one that opens a line or closes the
// log. In both styles; a large log on one thread and in windows too.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e_support.h"
#include "tests/generated_log.h"

namespace zorvand::testing {
namespace {

using namespace std::chrono;

// In the generated lines: '@' is a Ctrl-Z that the twin holds as a space,
// '\x01' one that the twin leaves out.
constexpr char AS_SPACE = '@';
constexpr char LEFT_OUT = '\x01';

const char* const CALLERS[] = {"Bob Martin", "Carol Dunn", "Dave O'Brien", "Hal@Jordan",
                               "Fiona McKay"};

// Calls day by day from first to last, at most maxLines lines, without
// line ends; a FrontDoor log has a header where a session starts.
std::vector<std::string> Calls(int logFormat, sys_days first, sys_days last, std::size_t maxLines) {
  std::mt19937 random(static_cast<unsigned>(77 + logFormat));
  std::vector<std::string> lines;
  auto line = [&](sys_days day, int seconds, char flag, const std::string& text) {
    std::string made =
        logFormat == 0 ? OpusLogLine(day, seconds, text) : FrontDoorLogLine(seconds, text);
    made[0] = flag;
    if (lines.size() < maxLines) lines.push_back(made);
  };
  for (sys_days day = first; day <= last && lines.size() < maxLines; day += days{1}) {
    for (int t = 300 + static_cast<int>(random() % 600); t < 86400 - 7200;
         t += 30 + static_cast<int>(random() % 400)) {
      if (logFormat == 1 && random() % 3 != 0 && lines.size() < maxLines) {
        lines.push_back(FrontDoorDateHeader(day, 1));
      }
      std::string caller = CALLERS[random() % std::size(CALLERS)];
      line(day, t, '>', caller + " on-line at 28800 baud");
      line(day, t + 9, ':', "Calling from Springfield");
      for (int doors = static_cast<int>(random() % 3); doors > 0; --doors) {
        t += 30 + static_cast<int>(random() % 300);
        line(day, t, '>',
             "Exec door " + std::string(GENERATED_DOOR_KEYS[random() % 5]) + " (node 1)");
        t += 30 + static_cast<int>(random() % 200);
        line(day, t, '+', caller + " back on-line");
      }
      t += 20 + static_cast<int>(random() % 60);
      line(day, t, '>', "User off-line");
    }
  }
  return lines;
}

// The message line of the real log, with its two stray bytes inside.
std::string MessageLine(int logFormat, sys_days day) {
  std::string text = "Message: see you at the meeting" + std::string{AS_SPACE, '\x0B'} + " Bob";
  std::string made = logFormat == 0 ? OpusLogLine(day, 400, text) : FrontDoorLogLine(400, text);
  made[0] = ':';
  return made;
}

// The log's text, lines with CR LF and a Ctrl-Z after the last, or its twin.
std::string Text(const std::vector<std::string>& lines, bool twin) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  text += LEFT_OUT;
  std::string shaped;
  for (char c : text) {
    if (c == AS_SPACE) {
      shaped += twin ? ' ' : '\x1A';
    } else if (c == LEFT_OUT) {
      if (!twin) shaped += '\x1A';
    } else {
      shaped += c;
    }
  }
  return shaped;
}

std::string OptionFile() {
  return "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\n" + GeneratedDoorOptions() +
         "HISTORY YES\r\nHTMLPATH C:\\WWW\r\n";
}

struct Outcome {
  RunResult Run;
  RunResult Export;  // zorvand /J after the run
  std::map<std::string, std::string> Files;
};

// A first run after initialising over the log, with the given environment,
// and the export after it.
Outcome RunOver(int logFormat, const std::string& log,
                const std::vector<std::string>& environment) {
  ScratchBbs bbs;
  bbs.Write("RA/CONFIG.RA", GeneratedConfigRa(logFormat));
  bbs.Write("RA/TXT/NEWS.ASC", "News\r\n");
  bbs.Write("ZORVAND/ZORVAND.CFG", OptionFile());
  std::filesystem::create_directories(bbs.Drive() / "WWW");
  bbs.Write("RA/RA.LOG", log);
  EXPECT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-20 06:00:00", environment).Status, 0);
  Outcome outcome;
  outcome.Run = RunZorvand(bbs, "ZORVAND", {}, "2026-12-20 08:00:00", environment);
  outcome.Export = RunZorvand(bbs, "ZORVAND", {"/J"}, "2026-12-20 08:05:00", environment);
  // The log and its twin differ, and so do the places in them and the
  // records of their histories that the state file keeps.
  outcome.Files = bbs.Files();
  outcome.Files.erase("RA/RA.LOG");
  outcome.Files.erase("ZORVAND/ZORVLAST.DAT");
  return outcome;
}

void ExpectSame(const Outcome& got, const Outcome& twin, const std::string& which) {
  EXPECT_EQ(got.Run.Status, 0) << which << ": " << got.Run.Err;
  EXPECT_TRUE(got.Run.Out == twin.Run.Out) << which << ": the console differs\n"
                                           << got.Run.Out << "\nagainst\n"
                                           << twin.Run.Out;
  EXPECT_EQ(got.Run.Err, twin.Run.Err) << which;
  EXPECT_TRUE(got.Export.Out == twin.Export.Out) << which << ": the export differs";
  ASSERT_EQ(got.Files.size(), twin.Files.size()) << which;
  for (const auto& [path, bytes] : twin.Files) {
    EXPECT_TRUE(got.Files.at(path) == bytes) << which << ": " << path << " differs";
  }
}

// The caller's name holds a space where the log has a Ctrl-Z, and no text
// the run writes holds a Ctrl-Z (the door file's binary counts may).
void ExpectTheNameWithASpace(const Outcome& outcome, const std::string& which) {
  EXPECT_NE(outcome.Files.at("ZORVAND/ZORVIST.DAT").find("HAL JORDAN\r\n"), std::string::npos)
      << which;
  EXPECT_NE(outcome.Files.at("ZORVAND/ZORVHIST.CSV").find("HAL JORDAN"), std::string::npos)
      << which;
  for (const auto& [path, bytes] : outcome.Files) {
    if (path == "RA/CONFIG.RA" || path == "ZORVAND/ZORVAND.DAT") continue;
    EXPECT_EQ(bytes.find('\x1A'), std::string::npos) << which << ": " << path;
  }
  EXPECT_EQ(outcome.Export.Out.find('\x1A'), std::string::npos) << which;
}

// The shape of the real log: 455 lines, the stray bytes on the 12th, 443
// lines with door entries after them, the DOS tool's Ctrl-Z before line
// 301. Every line is read and counted.
TEST(CtrlZE2eTest, AStrayCtrlZInALogHidesNoLineAfterIt) {
  const sys_days day = sys_days{2026y / December / 14};
  for (int logFormat : {0, 1}) {
    const std::string style = logFormat == 0 ? "Opus" : "FrontDoor";
    std::vector<std::string> lines = Calls(logFormat, day, day, 455);
    ASSERT_EQ(lines.size(), 455u) << style;
    lines[11] = MessageLine(logFormat, day);
    lines[300] = LEFT_OUT + lines[300];
    for (const char* progress : {"ZORVAND_PROGRESS=count", "ZORVAND_PROGRESS=marks"}) {
      const std::string which = style + ", " + progress;
      Outcome got = RunOver(logFormat, Text(lines, false), {progress});
      Outcome twin = RunOver(logFormat, Text(lines, true), {progress});
      ExpectSame(got, twin, which);
      ExpectTheNameWithASpace(got, which);
      if (progress == std::string("ZORVAND_PROGRESS=count")) {
        EXPECT_NE(got.Run.Out.find("Reading Log 455 lines, "), std::string::npos) << which << "\n"
                                                                                  << got.Run.Out;
      }
    }
  }
}

// A log of ten megabytes and more with the same shapes, the DOS tool's
// Ctrl-Z at several places: read in turn and in windows by helpers, each
// run is the run over its twin in turn.
TEST(CtrlZE2eTest, ALargeLogReadInWindowsMeetsEachCtrlZAsTheReadingInTurn) {
  for (int logFormat : {0, 1}) {
    const std::string style = logFormat == 0 ? "Opus" : "FrontDoor";
    std::vector<std::string> lines =
        Calls(logFormat, sys_days{2026y / January / 2}, sys_days{2026y / December / 19}, SIZE_MAX);
    lines[11] = MessageLine(logFormat, sys_days{2026y / January / 2});
    for (std::size_t at = 300; at < lines.size(); at += 37000) lines[at] = LEFT_OUT + lines[at];
    const std::string log = Text(lines, false);
    ASSERT_GT(log.size(), 9u << 20) << style;
    Outcome twin = RunOver(logFormat, Text(lines, true), {"ZORVAND_THREADS=1"});
    ExpectTheNameWithASpace(twin, style + ", the twin");
    for (const char* threads : {"ZORVAND_THREADS=1", "ZORVAND_THREADS=4"}) {
      const std::string which = style + ", " + threads;
      Outcome got = RunOver(logFormat, log, {threads});
      ExpectSame(got, twin, which);
      ExpectTheNameWithASpace(got, which);
    }
  }
}

}  // namespace
}  // namespace zorvand::testing
