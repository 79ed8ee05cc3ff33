// zorvand --check over the sample BBS, by the built binary: the report of
// a BBS without a fault, whole and byte for byte, and for each kind of
// finding a BBS with that fault, whose findings are exactly that one; the
// check writes nothing, takes the run lock shared, and adds nothing to
// standard error for a finding.
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/crc32.h"
#include "store/commit_record.h"
#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

// Some twelve hours after the last line of the sample logs (19 Dec 19:43:18), so all of them lie
// in the past. The findings print this time as "now", and the cases below choose their dates
// around it.
const std::string CHECK_TIME = "2026-12-20 08:00:00";

// Sets the time a file was last written, on the UTC clock of the tests
// ("2026-12-19 13:30:00").
void SetWritten(const ScratchBbs& bbs, const std::string& relative, const std::string& when) {
  // Zeroed first, because strptime fills only the fields that its format names.
  std::tm parts{};
  ASSERT_NE(strptime(when.c_str(), "%Y-%m-%d %H:%M:%S", &parts), nullptr) << when;
  struct timespec times[2];
  // Entry 0 is the access time and entry 1 the modification time; both get the same second. timegm
  // reads the parts as UTC, so the time zone of the host does not shift them.
  times[0].tv_sec = times[1].tv_sec = timegm(&parts);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller carries
  // on.
  ASSERT_EQ(utimensat(AT_FDCWD, bbs.HostPath(relative).c_str(), times, 0), 0) << relative;
}

// The sample BBS just initialised.
void MakeBbs(ScratchBbs& bbs) {
  bbs.CopyTree(SampleBbs());
  // /I needs the copied tree in place, and leaves statistics files that hold no run yet. That is
  // why the report on such a BBS says that the next run counts every line.
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}).Status, 0);
}

// The check, with the files' times as the host has them rather than as
// faketime moves them: node 2's log written before its last line is dated
// (so that nothing is behind), node 1's at `written`.
RunResult Check(const ScratchBbs& bbs, const std::string& written = "2026-12-19 13:30:00",
                const std::vector<std::string>& arguments = {"--check"}) {
  // Done on every call, because a test that has just rewritten a log has also given it the host's
  // present time. The guards are for the case that removes a log before the check.
  if (bbs.Exists("RA/RA.LOG")) SetWritten(bbs, "RA/RA.LOG", written);
  if (bbs.Exists("RA/NODE2/RA.LOG")) SetWritten(bbs, "RA/NODE2/RA.LOG", "2026-12-19 13:30:00");
  return RunZorvand(bbs, "ZORVAND", arguments, CHECK_TIME, {"NO_FAKE_STAT=1"});
}

// Gives each test its own scratch BBS, already initialised. A fatal failure in SetUp keeps the
// test body from running, so no test starts on a half-made BBS.
class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeBbs(bbs); }
  ScratchBbs bbs;
};

// The findings of a report, or "" for none.
std::string Findings(const std::string& report) {
  // The leading space lets one search find "1 finding:" as well as "3 findings:". The closing line
  // "No findings." matches too and is then what is returned; the result is empty only where the
  // word does not occur at all, as in an empty report. The first match counts, so no earlier part
  // of the report may hold the word.
  std::size_t at = report.find(" finding");
  if (at == std::string::npos) return "";
  // Steps back to the start of the line, so that the number before the word is part of the result
  // and the tests compare the count as well.
  at = report.rfind('\n', at);
  return report.substr(at == std::string::npos ? 0 : at + 1);
}

TEST_F(CheckTest, ABbsWithoutAFault) {
  // Taken after /I and before the check, so that any difference found later is the work of the
  // check.
  auto before = bbs.Files();
  RunResult result = Check(bbs);
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(DifferingFiles(bbs.Files(), before), "") << "the check wrote a file";
  // OnDrive fills in {C}, the host directory of drive C, which differs for each scratch BBS. The
  // figures depend on the sample logs: a line added to them changes the line counts, the last
  // dated line and perhaps the entries of a door, and this text has to follow.
  EXPECT_EQ(
      result.Out,
      OnDrive(
          bbs,
          "CONFIG.RA, C:\\RA\\CONFIG.RA at {C}/RA/CONFIG.RA\n"
          "  system name: Harbour Lights BBS\n"
          "  sysop: Ann Walker\n"
          "  text files (the bulletins): C:\\RA\\TXT\\\n"
          "  log style: Opus (0)\n"
          "  the sysop left off the users lists: yes (1)\n"
          "\n"
          "Files a run reads and writes\n"
          "  ZORVAND.CFG at {C}/ZORVAND/ZORVAND.CFG, the option file: can be read\n"
          "  C:\\RA\\CONFIG.RA at {C}/RA/CONFIG.RA, the BBS configuration: can be read\n"
          "  ZORVAND.DAT at {C}/ZORVAND/ZORVAND.DAT, a statistics file: can be read; its "
          "directory can be written\n"
          "  ZORVIST.DAT at {C}/ZORVAND/ZORVIST.DAT, a statistics file: can be read; its "
          "directory can be written\n"
          "  ZORVAND.NEW at {C}/ZORVAND/ZORVAND.NEW, the commit record: its directory can be "
          "written\n"
          "  ZORVLAST.DAT at {C}/ZORVAND/ZORVLAST.DAT, the state file: not there yet, the next "
          "run starts it; its directory can be written\n"
          "  C:\\RA\\RA.LOG at {C}/RA/RA.LOG, a log: can be read\n"
          "  C:\\RA\\NODE2\\RA.LOG at {C}/RA/NODE2/RA.LOG, a log: can be read\n"
          "  C:\\RA\\TXT\\ZORVAND.ANS at {C}/RA/TXT/ZORVAND.ANS, a bulletin: its directory can be "
          "written\n"
          "  C:\\RA\\TXT\\ZORVAND.ASC at {C}/RA/TXT/ZORVAND.ASC, a bulletin: its directory can be "
          "written\n"
          "  C:\\RA\\TXT\\ZORVIST.ANS at {C}/RA/TXT/ZORVIST.ANS, a bulletin: its directory can be "
          "written\n"
          "  C:\\RA\\TXT\\ZORVIST.ASC at {C}/RA/TXT/ZORVIST.ASC, a bulletin: its directory can be "
          "written\n"
          "\n"
          "Statistics\n"
          "  ZORVAND.NEW: none (no update was cut short)\n"
          "  last run: none since zorvand /I; the next run counts every line of the logs\n"
          "  ZORVIST.DAT: 1 entry (the placeholder DUMMY that zorvand /I writes among them)\n"
          "\n"
          "Logs\n"
          "  C:\\RA\\RA.LOG at {C}/RA/RA.LOG: 356 lines; 197 dated in the Opus style of CONFIG.RA, "
          "0 in the FrontDoor style; 197 newer than the last run, which the next run counts\n"
          "    first dated line, 3, 26-12-13 07:38:24: > 13 Dec 07:38:24 EL01 Dave O'Brien "
          "on-line using telnet (203.0.113.186)\n"
          "    last dated line, 355, 26-12-19 19:43:18: > 19 Dec 19:43:18 RA   User off-line\n"
          "    the next run reads it whole: there is no state file yet\n"
          "  C:\\RA\\NODE2\\RA.LOG at {C}/RA/NODE2/RA.LOG: 367 lines; 199 dated in the Opus style "
          "of CONFIG.RA, 0 in the FrontDoor style; 199 newer than the last run, which the next "
          "run counts\n"
          "    first dated line, 3, 26-12-13 07:44:05: > 13 Dec 07:44:05 RA   Ann Walker on-line "
          "at 2400 baud\n"
          "    last dated line, 366, 26-12-19 13:36:45: > 19 Dec 13:36:45 EL02 User off-line\n"
          "    the next run reads it whole: there is no state file yet\n"
          "\n"
          "Doors\n"
          "  1. TRADE WARS 2002: key \"DOOR TW2002\", 19 entries that the next run credits\n"
          "  2. LEGEND OF THE RED DRAGON: key \"DOOR LORD\", 24 entries that the next run "
          "credits\n"
          "  3. BARREN REALMS ELITE: key \"DOOR BRE\", 16 entries that the next run credits\n"
          "  4. USURPER: key \"DOOR USURPER\", 30 entries that the next run credits\n"
          "  5. GLOBAL WAR: key \"DOOR GWAR\", 24 entries that the next run credits\n"
          "  6. BLACKJACK: key \"DOOR BJACK\", 25 entries that the next run credits\n"
          "\n"
          "No findings.\n"));
  // What the doors show is what the next run credits.
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, CHECK_TIME).Status, 0);
  // The six counts are those the report gave for doors 1 to 6, so the check and the run must agree
  // on what an entry is. The stamp begins 261220075959, which is 07:59:59, one second before the
  // clock of this run.
  EXPECT_EQ(bbs.Read("ZORVAND/ZORVAND.DAT"),
            SampleDoorFile("261220075959261220", 1, {19, 24, 16, 30, 24, 25}, "261220"));
}

// The commit record of an update cut short at which every run stops: the
// door file already in place, the user file staged and not what the record
// lists.
void StageABrokenCommit(ScratchBbs& bbs) {
  // Both files are read as they stand after /I, so it has to be called on an initialised BBS.
  std::string doors = bbs.Read("ZORVAND/ZORVAND.DAT");
  std::string users = bbs.Read("ZORVAND/ZORVIST.DAT");
  // The first entry has the true size and checksum of ZORVAND.DAT, so that file passes as already
  // replaced. The second describes the user file with one more byte, "x", which neither
  // ZORVIST.DAT nor its staged copy has.
  std::vector<store::CommitEntry> entries = {
      {"ZORVAND.DAT", doors.size(), platform::Crc32(platform::CRC32_START, doors)},
      {"ZORVIST.DAT", users.size() + 1, platform::Crc32(platform::CRC32_START, users + "x")}};
  bbs.Write("ZORVAND/ZORVAND.NEW", store::EncodeCommitRecord(entries));
  // The staged file exists but holds the old bytes, so the finding is about its contents and not
  // about a file that is missing.
  bbs.Write("ZORVAND/ZORVIST.DA$", users);
}

// Each kind of finding, alone: the BBS changed so, the findings are
// exactly these, and the check ends with status 1 and nothing on standard
// error.
TEST_F(CheckTest, EachKindOfFinding) {
  // Read from the BBS of the fixture. The cases build on these texts, adding lines or replacing
  // one, and write the result into a BBS of their own.
  const std::string options = bbs.Read("ZORVAND/ZORVAND.CFG");
  const std::string log = bbs.Read("RA/RA.LOG");
  // The time in each case is given to node 1's log only; Check dates node 2's log itself. Nearly
  // all use 13:30:00, which is earlier than the last line at 19:43:18 and so raises nothing. The
  // case of the slow clock changes no file and sets 19:50:00 instead, 6 minutes 42 seconds after
  // that line, where more than a minute is a finding.
  static const struct {
    const char* name;
    std::function<void(ScratchBbs&)> change;
    std::string written;  // when the logs were last written
    std::string findings;
  } cases[] = {
      {"a file that is missing", [](ScratchBbs& b) { b.Remove("RA/NODE2/RA.LOG"); },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- C:\\RA\\NODE2\\RA.LOG at {C}/RA/NODE2/RA.LOG cannot be read (No such file or "
       "directory): correct LOGFILE or the NODELOG line, or the drive variable of its drive\n"},
      {"a file that cannot be read",
       [](ScratchBbs& b) {
         b.Remove("ZORVAND/ZORVIST.DAT");
         // A directory of the same name makes the read fail whoever runs the tests; taking away
         // the read permission would not stop root.
         std::filesystem::create_directory(b.Drive() / "ZORVAND" / "ZORVIST.DAT");
       },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- ZORVIST.DAT at {C}/ZORVAND/ZORVIST.DAT cannot be read (Is a directory): the first "
       "time, run zorvand /I; later, put back a backup\n"},
      {"a directory that cannot be written",
       [&](ScratchBbs& b) { b.Write("ZORVAND/ZORVAND.CFG", options + "HTMLPATH C:\\NOWHERE\r\n"); },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- the directory of C:\\NOWHERE\\ZORVAND.HTM at {C}/NOWHERE/ZORVAND.HTM cannot be "
       "written (No such file or directory): let the user zorvand runs as write there\n"},
      {"a log dated in the other style",
       [](ScratchBbs& b) {
         std::string config = b.Read("RA/CONFIG.RA");
         // This byte is the log style: the sample has 0, reported as Opus, and 1 makes it
         // FrontDoor. Both logs are dated in the Opus style, so each gets a finding of its own.
         config[1547] = '\x01';
         b.Write("RA/CONFIG.RA", config);
       },
       "2026-12-19 13:30:00",
       "2 findings:\n"
       "- C:\\RA\\RA.LOG: 197 lines dated in the Opus style, 0 in the FrontDoor style that "
       "CONFIG.RA sets: the log style (LogFormat) is probably wrong; set it to Opus in the BBS's "
       "configuration program\n"
       "- C:\\RA\\NODE2\\RA.LOG: 199 lines dated in the Opus style, 0 in the FrontDoor style "
       "that CONFIG.RA sets: the log style (LogFormat) is probably wrong; set it to Opus in the "
       "BBS's configuration program\n"},
      {"a log style that zorvand does not know",
       [](ScratchBbs& b) {
         std::string config = b.Read("RA/CONFIG.RA");
         // 7 is neither of the two known styles, so the wording is firmer than in the case before:
         // "none" for "0", and "is wrong" for "is probably wrong".
         config[1547] = '\x07';
         b.Write("RA/CONFIG.RA", config);
       },
       "2026-12-19 13:30:00",
       "2 findings:\n"
       "- C:\\RA\\RA.LOG: 197 lines dated in the Opus style, none in the style that CONFIG.RA "
       "sets (7, which zorvand does not know): the log style (LogFormat) is wrong; set it to Opus "
       "in the BBS's configuration program\n"
       "- C:\\RA\\NODE2\\RA.LOG: 199 lines dated in the Opus style, none in the style that "
       "CONFIG.RA sets (7, which zorvand does not know): the log style (LogFormat) is wrong; set "
       "it to Opus in the BBS's configuration program\n"},
      {"a log dated ahead of the clock",
       [&](ScratchBbs& b) {
         b.Write("RA/RA.LOG", log + "> 20 Dec 09:30:00 RA   Ann Walker on-line at 2400 baud\r\n");
       },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- C:\\RA\\RA.LOG: its last dated line (line 357, 26-12-20 09:30:00) is later than now "
       "(26-12-20 08:00:00), and a run leaves such lines for a later run: the BBS's clock runs "
       "ahead of the host's, or TZ differs from the time zone DOSBox keeps; set the two clocks "
       "together\n"},
      {"a log dated behind the time it was written", [](ScratchBbs&) {}, "2026-12-19 19:50:00",
       "1 finding:\n"
       "- C:\\RA\\RA.LOG: its last dated line (line 355, 26-12-19 19:43:18) is dated more than "
       "a minute before the file was last written (26-12-19 19:50:00): the BBS's clock runs "
       "behind the host's, and lines written while a run reads can be lost; set the two clocks "
       "together\n"},
      {"a last run later than now",
       [](ScratchBbs& b) {
         // The first twelve digits are the stamp, 26-12-21 09:00:00. That is 25 hours after
         // CHECK_TIME, just over the day beyond which the next run writes a stamp of its own.
         b.Write("ZORVAND/ZORVAND.DAT", SampleDoorFile("261221090000261218", 1, {}, "261218"));
       },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- the last run's stamp in ZORVAND.DAT, 26-12-21 09:00:00, is later than now (26-12-20 "
       "08:00:00), more than a day, so the next run writes its own and the lines logged since "
       "the last good run are never counted: set the host's clock right, or, if it is right, "
       "see to what set the stamp\n"},
      {"a commit record at which a run would stop", StageABrokenCommit, "2026-12-19 13:30:00",
       "1 finding:\n"
       "- ZORVAND.NEW is an update cut short at which every run stops: ZORVIST.DA$ at "
       "{C}/ZORVAND/ZORVIST.DA$ is not the file it lists; put back a backup of the statistics "
       "files (and delete ZORVAND.NEW and the temporary files) or run zorvand /I\n"},
      {"a line of the history that a run refuses",
       [&](ScratchBbs& b) {
         // The history has to be switched on in the option file as well, or its file would not be
         // among those a run reads.
         b.Write("ZORVAND/ZORVAND.CFG", options + "HISTORY YES\r\n");
         b.Write("ZORVAND/ZORVHIST.CSV",
                 "date,door,door_name,caller,entries,visits,minutes\n"
                 "2026-12-18,1,TW,ANN,1,1,5\n2026-12-32,1,TW,ANN,1,1,5\n");
       },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- Error in ZORVHIST.CSV line 3: the date is not a day written YYYY-MM-DD: correct that "
       "line (or delete it) in a text editor, or move the file away to start a new history\n"},
      {"a key in the lines that take a caller's name",
       [&](ScratchBbs& b) {
         std::string changed = options;
         // 16 is the length of "DOORLOG door BRE". Without the word "door" the key is just BRE,
         // which is also found in "Bret Breyer", whatever the case of the letters.
         changed.replace(changed.find("DOORLOG door BRE"), 16, "DOORLOG BRE");
         b.Write("ZORVAND/ZORVAND.CFG", changed);
         // The added lines are 357 to 359. The two that name the caller are listed, and the
         // off-line one between them is not. The escape byte in the last name must come out as a
         // space, so that a name in a log cannot send control codes to the terminal of whoever
         // reads the report.
         b.Write("RA/RA.LOG", log +
                                  "> 19 Dec 20:00:00 RA   Bret Breyer on-line at 2400 baud\r\n"
                                  "> 19 Dec 20:10:00 RA   User off-line\r\n"
                                  "> 19 Dec 20:15:00 RA   Bret\x1b[5m Breyer on-line at 9600 "
                                  "baud\r\n");
       },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- DOORLOG BRE (door 3, BARREN REALMS ELITE) stands in 2 lines that take a caller's name, "
       "and each such call counts as a use of the door: choose a key that only the line of an "
       "entry into the door holds, such as the words around its name\n"
       "    C:\\RA\\RA.LOG line 357: > 19 Dec 20:00:00 RA   Bret Breyer on-line at 2400 baud\n"
       "    C:\\RA\\RA.LOG line 359: > 19 Dec 20:15:00 RA   Bret [5m Breyer on-line at 9600 "
       "baud\n"},
      {"a key in no line",
       [&](ScratchBbs& b) {
         // The sample has six doors, so this one becomes door 7. No log line holds its key, and
         // the finding shows name and key in capitals although the file has them in mixed case.
         b.Write("ZORVAND/ZORVAND.CFG", options + "DOORNAME Tetris\r\nDOORLOG door TETRIS\r\n");
       },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- DOORLOG DOOR TETRIS (door 7, TETRIS) stands in no line of any log, so the door counts "
       "nothing: correct the key from the line of an entry into the door in the log\n"},
      {"a template that cannot be used, one of the history without it, a bad DATEFORMAT",
       [&](ScratchBbs& b) {
         b.Write("ZORVAND/BAD.ANS", "top\r\n@ROWS@\r\n@NAMES@\r\n@END@\r\n");
         b.Write("ZORVAND/WEEK.ANS", "@ROWS@\r\n@NAME@\r\n@END@\r\n");
         b.Write("ZORVAND/ZORVAND.CFG", options +
                                            "TEMPLATE ZORVAND C:\\ZORVAND\\BAD.ANS\r\n"
                                            "TEMPLATE ZORVWEEK C:\\ZORVAND\\WEEK.ANS\r\n"
                                            "DATEFORMAT DD.MM.YY\r\n");
       },
       "2026-12-19 13:30:00",
       "3 findings:\n"
       "- ZORVAND.CFG line 25: DATEFORMAT DD.MM.YY leaves the dates YY/MM/DD: write YY/MM/DD, "
       "DD/MM/YY, MM/DD/YY or YYYY-MM-DD\n"
       "- Error in template C:\\ZORVAND\\BAD.ANS line 3: unknown code @NAMES@: every run refuses "
       "with it; correct the template, or remove the line\n"
       "- TEMPLATE ZORVWEEK C:\\ZORVAND\\WEEK.ANS: ZORVWEEK is a bulletin of the history, which "
       "only HISTORY YES writes, so the template is not used: add HISTORY YES, or remove the "
       "line\n"},
      {"an HTML header that cannot be read",
       [&](ScratchBbs& b) {
         // The directory has to exist, or the check would also report that the web page cannot be
         // written there. HEAD.HTM is left out on purpose, which makes the header the only
         // finding.
         std::filesystem::create_directories(b.Drive() / "WWW");
         b.Write("ZORVAND/ZORVAND.CFG",
                 options + "HTMLPATH C:\\WWW\r\nHTMLHEADER C:\\WWW\\HEAD.HTM\r\n");
       },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- Error in HTML header C:\\WWW\\HEAD.HTM: it cannot be read: I/O error 2 (file not found): "
       "every run refuses with it; correct the path or the file\n"},
      {"an option line that is not understood",
       [&](ScratchBbs& b) { b.Write("ZORVAND/ZORVAND.CFG", options + "HISTROY YES\r\n"); },
       "2026-12-19 13:30:00",
       "1 finding:\n"
       "- ZORVAND.CFG line 23: HISTROY is no keyword of the option file: correct it, or remove "
       "the line\n"},
  };
  for (const auto& c : cases) {
    // A new BBS for each case, hiding the one of the fixture, so that no case sees the change of
    // another.
    ScratchBbs bbs;
    MakeBbs(bbs);
    // The change comes after /I, so the initialisation runs on a sound BBS, and before the
    // snapshot, so that it is not taken for something the check wrote.
    c.change(bbs);
    auto before = bbs.Files();
    RunResult result = Check(bbs, c.written);
    EXPECT_EQ(result.Status, 1) << c.name;
    EXPECT_EQ(result.Err, "") << c.name;
    // Compares everything from the count line to the end of the report, so an extra finding fails
    // the case as surely as a missing one. The whole report is printed on failure.
    EXPECT_EQ(Findings(result.Out), OnDrive(bbs, c.findings)) << c.name << "\n" << result.Out;
    EXPECT_EQ(DifferingFiles(bbs.Files(), before), "") << c.name << ": the check wrote a file";
  }
}

// /C is the check too; it takes the run lock shared, as the export does: it
// waits for a run in progress and, under a clock a thousand times fast,
// gives up after ten minutes as a run does, on standard error with status 1.
// After a run, each log is read from where that run stopped, unless the
// log at its path is no longer the file the run read.
TEST_F(CheckTest, SaysWhereTheNextRunStartsEachLog) {
  // Run after the last line of both logs, so that it reads them to their end and leaves a state
  // file with the place where it stopped.
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}, "2026-12-19 20:00:00").Status, 0);
  const std::string log = bbs.Read("RA/RA.LOG");
  const std::string node2 = bbs.Read("RA/NODE2/RA.LOG");
  // Node 2's log replaced by a new file with the same lines, written before
  // the old one goes, so that it cannot take the old one's inode.
  bbs.Write("RA/NODE2/RA.NEW", node2);
  std::filesystem::rename(bbs.Drive() / "RA/NODE2/RA.NEW", bbs.Drive() / "RA/NODE2/RA.LOG");
  RunResult result = Check(bbs);
  EXPECT_EQ(result.Status, 0) << result.Err;
  const std::size_t lines = std::count(log.begin(), log.end(), '\n');
  EXPECT_NE(
      result.Out.find("    the next run starts at line " + std::to_string(lines + 1) + " (byte " +
                      std::to_string(log.size()) + "), where the last run stopped\n"),
      std::string::npos)
      << result.Out;
  // The bytes of node 2's log are the same as before, so only the identity of the file can tell
  // the check that it was replaced.
  EXPECT_NE(result.Out.find("    the next run reads it whole: another file stands at its path "
                            "(rotated or replaced)\n"),
            std::string::npos)
      << result.Out;
  // A state file that fails its proof: every log whole, the file named.
  bbs.Write("ZORVAND/ZORVLAST.DAT", "ZORVLAST damaged");
  result = Check(bbs);
  // Still status 0: a damaged state file only costs the next run a full reading of the logs, so it
  // is reported with the logs and is not a finding.
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_NE(result.Out.find("    the next run reads it whole: the state file fails its proof, and "
                            "the next run removes it\n"),
            std::string::npos)
      << result.Out;
}

TEST_F(CheckTest, TheLockIsTakenShared) {
  std::string report = Check(bbs).Out;
  // Compared with the output of --check on the same BBS, which shows that the short form, here in
  // lower case, gives the same report to the byte.
  EXPECT_EQ(Check(bbs, "2026-12-19 13:30:00", {"/c"}).Out, report);
  // The run lock is an flock on the ZORVAND directory itself, so the test can hold it like another
  // process. O_CLOEXEC keeps the descriptor out of the zorvand started below, which must open the
  // directory for itself and meet the lock as a stranger.
  int directory = open((bbs.Drive() / "ZORVAND").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  // A shared lock admits other shared ones, so the check has to go through. If it asked for an
  // exclusive lock, it would be held up here.
  ASSERT_EQ(flock(directory, LOCK_SH), 0);  // another reader
  EXPECT_EQ(Check(bbs).Status, 0);
  // On the same descriptor flock converts the shared lock into an exclusive one, which now keeps
  // out even a reader.
  ASSERT_EQ(flock(directory, LOCK_EX), 0);  // a run in progress
  // The clock starts at the given time and runs a thousand times fast, so the ten minutes of
  // waiting pass in about 0.6 seconds. With the fixed clock of the other checks that time would
  // never pass.
  RunResult given =
      RunZorvand(bbs, "ZORVAND", {"--check"}, "@2026-12-20 08:00:00 x1000", {"NO_FAKE_STAT=1"});
  // Closing the only descriptor releases the lock. It comes before the expectations, so that none
  // of them can leave the directory locked.
  close(directory);
  EXPECT_EQ(given.Status, 1);
  // Without the lock not even the beginning of a report is printed; both messages, the one on
  // waiting and the one on giving up, go to standard error.
  EXPECT_EQ(given.Out, "");
  EXPECT_EQ(given.Err, OnDrive(bbs,
                               "ZORVAND: Another ZORVAND run is in progress in this directory: "
                               "waiting for it to end\n"
                               "ZORVAND: the run in progress in {C}/ZORVAND did not end within "
                               "10 minutes: nothing was done, try again later\n"));
}

// A drive without its variable is the findings' to name: the check adds
// no line of its own on standard error, not even the one that a failed run
// ends with.
TEST_F(CheckTest, ADriveWithoutItsVariableIsAFinding) {
  // A name without "=" takes the variable out of the environment of the run. RunZorvand is called
  // directly because Check has no way to pass this on.
  RunResult result =
      RunZorvand(bbs, "ZORVAND", {"--check"}, CHECK_TIME, {"ZORVAND_DRIVE_C", "NO_FAKE_STAT=1"});
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Err, "");
  // One finding for each file that is read by its path on drive C. The findings give no host path,
  // since without the variable there is none, and they name no bulletin, whose directory would
  // come from the unreadable CONFIG.RA.
  EXPECT_EQ(Findings(result.Out),
            "3 findings:\n"
            "- C:\\RA\\CONFIG.RA cannot be read (ZORVAND_DRIVE_C is not set): correct SYSTEMPATH, "
            "or the drive variable of its drive\n"
            "- C:\\RA\\RA.LOG cannot be read (ZORVAND_DRIVE_C is not set): correct LOGFILE or the "
            "NODELOG line, or the drive variable of its drive\n"
            "- C:\\RA\\NODE2\\RA.LOG cannot be read (ZORVAND_DRIVE_C is not set): correct LOGFILE "
            "or the NODELOG line, or the drive variable of its drive\n");
}

}  // namespace
}  // namespace zorvand::testing
