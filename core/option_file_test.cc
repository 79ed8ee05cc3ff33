/*
 * Writes option file text into a fake platform, has the reader run over it and holds the resulting
 * run state, and the findings where they are asked for, to what the lines should give. The cases
 * go through two helpers, one that reads as a normal run does and one that collects findings as
 * the check does. Both start from a reset state, so a value that no line sets is the default. The
 * expected values are upper-cased where the reader holds them so. Line numbers in expected
 * findings count from 1 and include comments and empty lines.
 */
#include "core/option_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/date_texts.h"
#include "platform/fake_platform.h"
#include "platform/line_reader.h"

namespace zorvand::core {
namespace {

// Reads the text without a findings list, so the reader drops what it would have reported. The
// defaults that the cases expect, such as 20 users or the log RA.LOG, are those of a state after
// ResetRunState.
std::unique_ptr<RunState> ReadOptions(const std::string& text) {
  auto state = std::make_unique<RunState>();
  ResetRunState(*state);
  platform::FakePlatform os;
  os.AddFile("ZORVAND.CFG", text);
  auto file = os.Open("ZORVAND.CFG", platform::Access::Read);
  ReadOptionFile(*state, *file);
  return state;
}

// NextDoorSlot is the slot that the next DOORLOG fills, and slots count from 1, so the doors
// defined are one fewer: after two DOORLOG lines it is 3 and the count is 2. A DOORNAME alone does
// not move it.
int DoorCount(const RunState& state) { return state.Settings.NextDoorSlot - 1; }

// The findings of an option file, and the state read with them kept.
std::vector<OptionFinding> FindingsOf(const std::string& text, RunState& state) {
  // The reset drops whatever the caller's state held, so a case sees its own text's settings
  // alone.
  ResetRunState(state);
  platform::FakePlatform os;
  os.AddFile("ZORVAND.CFG", text);
  auto file = os.Open("ZORVAND.CFG", platform::Access::Read);
  std::vector<OptionFinding> findings;
  // Passing the list also turns on the sort by line number. It is needed because a DOORNAME
  // without its DOORLOG is noticed late, at the next DOORNAME or at the end of the file, yet is
  // reported under its own line.
  ReadOptionFile(state, *file, &findings);
  return findings;
}

// What a run takes from the state the option file sets, to hold the
// reading with its findings to the reading without.
std::string Taken(const RunState& state) {
  // A bar closes each value, so that neighbours cannot run together: 1 then 23 gives "1|23|",
  // while 12 then 3 gives "12|3|". A setting takes part in the comparison only when it is added
  // here.
  std::string taken;
  auto add = [&taken](std::string_view text) {
    taken.append(text);
    taken.push_back('|');
  };
  const RunSettings& s = state.Settings;
  add(s.SystemPath.View());
  add(s.LogFile.View());
  for (const PathText& log : s.NodeLogs) add(log.View());
  add(std::to_string(s.UsersShown));
  add(s.ClearScreen.View());
  add(s.EnterPrompt.View());
  add(std::to_string(s.NextDoorSlot));
  add(std::to_string(s.HistoryOn));
  add(std::to_string(s.HistoryDays));
  add(std::to_string(s.DoorsShown));
  add(s.HtmlPath.View());
  for (const Name40& hidden : s.HiddenCallers) add(hidden.View());
  // The loop walks every slot, not just the defined doors, so a name that a DOORNAME left in the
  // waiting slot is compared as well.
  for (int slot = 1; slot <= MAX_DOORS; ++slot) {
    add(state.Doors[slot].Name.View());
    add(state.Doors[slot].LogKey.View());
  }
  return taken;
}

// Keywords and values come in mixed letter case, and a comment stands among the door lines without
// disturbing the count.
TEST(OptionFileTest, ReadsTheExampleFile) {
  auto state = ReadOptions(
      "systempath c:\\ra\r\n"
      "USERS 15\r\n"
      "ENTER No\r\n"
      "DoorName Trade Wars 2002\r\n"
      "DOORLOG TW2002\r\n"
      "DOORNAME Global War\r\n"
      "DOORLOG GWAR\r\n"
      "; two doors so far\r\n"
      "CLEARSCREEN\r\n");
  EXPECT_EQ(state->Settings.SystemPath, "C:\\RA");
  EXPECT_EQ(state->Settings.UsersShown, 15);
  EXPECT_EQ(state->Settings.EnterPrompt, "NO");
  // CLEARSCREEN stands last in the text without a value. The trimmed line holds no space, so the
  // reader returns before any setting is touched and the default YES stays.
  EXPECT_EQ(state->Settings.ClearScreen, "YES");
  EXPECT_EQ(state->Settings.LogFile, "RA.LOG");
  EXPECT_EQ(DoorCount(*state), 2);
  EXPECT_EQ(state->Doors[1].Name, "TRADE WARS 2002");
  EXPECT_EQ(state->Doors[1].LogKey, "TW2002");
  EXPECT_EQ(state->Doors[2].Name, "GLOBAL WAR");
  EXPECT_EQ(state->Doors[2].LogKey, "GWAR");
  EXPECT_TRUE(state->Doors[3].Name.Empty());
}

// A DOORNAME writes into the waiting slot and a DOORLOG writes the key there and then moves on, so
// it is the DOORLOG that makes a door.
TEST(OptionFileTest, DoorDefinitions) {
  // Both names go into slot 1, as no DOORLOG comes between them, and the second overwrites the
  // first.
  auto named = ReadOptions("DOORNAME FIRST\nDOORNAME SECOND\nDOORLOG KEY\n");
  EXPECT_EQ(DoorCount(*named), 1);
  EXPECT_EQ(named->Doors[1].Name, "SECOND");

  auto keyOnly = ReadOptions("doorlog tw\n");
  EXPECT_EQ(DoorCount(*keyOnly), 1);
  EXPECT_EQ(keyOnly->Doors[1].LogKey, "TW");
  EXPECT_TRUE(keyOnly->Doors[1].Name.Empty());

  auto trailingName = ReadOptions("DOORNAME A\nDOORLOG A\nDOORNAME LEFT OVER\n");
  EXPECT_EQ(DoorCount(*trailingName), 1);
  // The left-over name does reach slot 2, but NextDoorSlot stays at 2, so the count is still 1 and
  // the slot has no key.
  EXPECT_EQ(trailingName->Doors[2].Name, "LEFT OVER");
  EXPECT_TRUE(trailingName->Doors[2].LogKey.Empty());

  // One space parts keyword from value; a second one belongs to the value. The key is therefore
  // held as " TW", with its space.
  auto spacedKey = ReadOptions("DOORLOG  TW\n");
  EXPECT_EQ(spacedKey->Doors[1].LogKey, " TW");

  auto onlyNames = ReadOptions("DOORNAME A\nDOORNAME B\n");
  EXPECT_EQ(DoorCount(*onlyNames), 0);
}

// After the 100th DOORLOG, NextDoorSlot is 101. The lines for doors 101 and 102 are then turned
// away before anything is written, which keeps the reader from storing past the last slot it may
// use.
TEST(OptionFileTest, NoMoreThanAHundredDoors) {
  std::string text;
  for (int door = 1; door <= 102; ++door) {
    text +=
        "DOORNAME DOOR " + std::to_string(door) + "\r\nDOORLOG KEY" + std::to_string(door) + "\r\n";
  }
  auto state = ReadOptions(text);
  EXPECT_EQ(DoorCount(*state), 100);
  EXPECT_EQ(state->Doors[100].Name, "DOOR 100");
  EXPECT_EQ(state->Doors[100].LogKey, "KEY100");
}

TEST(OptionFileTest, ValuesAndTheirLimits) {
  // USERS is stored even when it is out of range: 70000 is cut to 16 bits and gives 70000 - 65536
  // = 4464, "$1E" is hexadecimal for 30, and text that is no number gives 0. The two answers keep
  // three characters, a second space included: " YES" becomes " YE", and "  enter   n  " is
  // trimmed outside and leaves "  N". The other columns hold the defaults, 20, YES and YES.
  static const struct {
    const char* line;
    int users;
    const char* clearScreen;
    const char* enterPrompt;
  } cases[] = {
      {"USERS ABC", 0, "YES", "YES"},         {"USERS 12 3", 0, "YES", "YES"},
      {"USERS -5", -5, "YES", "YES"},         {"USERS $1E", 30, "YES", "YES"},
      {"USERS  25", 25, "YES", "YES"},        {"USERS 70000", 4464, "YES", "YES"},
      {"CLEARSCREEN  YES", 20, " YE", "YES"}, {"clearscreen no", 20, "NO", "YES"},
      {"ENTER NONE", 20, "YES", "NON"},       {"  enter   n  ", 20, "YES", "  N"},
  };
  for (const auto& c : cases) {
    auto state = ReadOptions(std::string(c.line) + "\r\nDOORLOG X\r\n");
    EXPECT_EQ(state->Settings.UsersShown, c.users) << c.line;
    EXPECT_EQ(state->Settings.ClearScreen, c.clearScreen) << c.line;
    EXPECT_EQ(state->Settings.EnterPrompt, c.enterPrompt) << c.line;
  }
}

TEST(OptionFileTest, HistoryKeywords) {
  // The two keywords set separate fields, so days can be given without switching the history on,
  // and in either order. Only YES in full switches it on. A bad number sets the default rather
  // than leaving the earlier value: 30 followed by X gives 400, not 30.
  static const struct {
    const char* lines;
    bool historyOn;
    int historyDays;
  } cases[] = {
      {"", false, 400},
      {"HISTORY YES", true, 400},
      {"history yes", true, 400},
      {"HISTORY NO", false, 400},
      {"HISTORY Y", false, 400},
      {"HISTORY YES\nHISTORY NO", false, 400},
      {"HISTORYDAYS 1", false, 1},
      {"HISTORYDAYS 3660", false, 3660},
      {"HISTORYDAYS 30\nHISTORY YES", true, 30},
      {"HISTORYDAYS 0", false, 400},
      {"HISTORYDAYS 3661", false, 400},
      {"HISTORYDAYS -7", false, 400},
      {"HISTORYDAYS 70030", false, 400},  // not cut to 16 bits
      {"HISTORYDAYS 7 DAYS", false, 400},
      {"HISTORYDAYS 30\nHISTORYDAYS X", false, 400},
  };
  for (const auto& c : cases) {
    auto state = ReadOptions(std::string(c.lines) + "\nDOORLOG X\n");
    EXPECT_EQ(state->Settings.HistoryOn, c.historyOn) << c.lines;
    EXPECT_EQ(state->Settings.HistoryDays, c.historyDays) << c.lines;
  }
}

TEST(OptionFileTest, PathsKeepAllTheirCharactersNamesTheirFirst40) {
  // The path is 12 + 40 + 7 = 59 characters long, past the 40 that a name may have, so it would
  // come back shorter if it were held in a name's field.
  std::string longPath = "C:\\BBS\\LOGS\\" + std::string(40, 'A') + "\\RA.LOG";
  std::string longName(45, 'N');
  auto state = ReadOptions("LOGFILE " + longPath + "\nDOORNAME " + longName + "\nDOORLOG " +
                           longName + "\n");
  EXPECT_EQ(state->Settings.LogFile, longPath);
  EXPECT_EQ(state->Doors[1].Name, std::string(40, 'N'));
  EXPECT_EQ(state->Doors[1].LogKey, std::string(40, 'N'));
}

TEST(OptionFileTest, LinesThatDoNotFitArePassedOver) {
  // A keyword is compared whole, so DOORLOGX defines no door although it begins with DOORLOG.
  // SYSTEMPATH without a value leaves the default directory in place.
  auto state = ReadOptions(
      "X\r\n"
      "      \r\n"
      "\r\n"
      "SYSTEMPATH\r\n"
      "LOGFILE\tRA.LOG\r\n"  // a tab is not the separating space
      "DOORLOGX KEY\r\n"
      "; DOORLOG COMMENTED\r\n"
      "USERS 5\r\n\x1A\r\n");
  EXPECT_EQ(state->Settings.SystemPath, "\\RA\\");
  EXPECT_EQ(state->Settings.LogFile, "RA.LOG");
  EXPECT_EQ(state->Settings.UsersShown, 5);
  EXPECT_EQ(DoorCount(*state), 0);
}

// Lines that a reader passes over, n bytes in all, for a case that puts a
// Ctrl-Z at the edge of the reader's buffer.
std::string Filler(std::size_t n) {
  // An odd count begins with a semicolon, which the first CR LF closes as a comment line; the rest
  // is empty lines. For 5 bytes that is ";", CR LF, CR LF. A count of 1 would give the semicolon
  // alone and turn the text put after it into a comment.
  std::string filler(n % 2, ';');
  for (std::size_t i = 0; i < n / 2; ++i) filler += "\r\n";
  return filler;
}

// The option file ends at a Ctrl-Z after which only Ctrl-Z, CR and LF
// follow; one that opens a line is left out of it, and any other is a
// character of its line.
TEST(OptionFileTest, ACtrlZEndsTheFileOnlyAtItsEnd) {
  // The counts place the Ctrl-Z to the byte. "USERS 5" with CR LF is 9 bytes, so a filler of
  // buffer - 9 ends the first buffer exactly and the Ctrl-Z opens the second. "USERS 5" with its
  // Ctrl-Z is 8 bytes, so a filler of buffer - 8 makes the Ctrl-Z the last byte of the first.
  const std::size_t buffer = platform::LineReader::DEFAULT_BUFFER_SIZE;
  // Users is 0 where the Ctrl-Z stays in the value, as "5" with a control character after it is no
  // number. Some literals are split right after \x1A because a hexadecimal escape takes in every
  // hexadecimal digit that follows: the D of DOORLOG or the 2 of 2002 would become part of it.
  static const struct {
    const char* name;
    std::string text;
    int users;
    std::string keys;  // the door keys defined, joined by "|"
  } cases[] = {
      {"at the end", "USERS 5\r\nDOORLOG TW2002\r\n\x1A", 5, "TW2002"},
      {"two and cr lf at the end", "USERS 5\r\nDOORLOG TW2002\r\n\x1A\x1A\r\n", 5, "TW2002"},
      {"then only cr lf and another", "USERS 5\r\n\x1A\r\n\r\n\x1A", 5, ""},
      {"ending the last line", "USERS 5\r\nDOORLOG TW2002\x1A", 5, "TW2002"},
      {"cr lf ctrl-z, then more lines",
       "USERS 5\r\n\x1A"
       "DOORLOG TW2002\r\nDOORLOG LORD\r\n",
       5, "TW2002|LORD"},
      {"inside a value", "USERS 5\x1A\x0B\r\nDOORLOG TW2002\r\n", 0, "TW2002"},
      {"inside a door key",
       "DOORLOG TW\x1A"
       "2002\r\nUSERS 7\r\n",
       7,
       "TW\x1A"
       "2002"},
      {"opening the second buffer",
       "USERS 5\r\n" + Filler(buffer - 9) +
           "\x1A"
           "DOORLOG LORD\r\n",
       5, "LORD"},
      {"closing the first buffer, text in the next",
       Filler(buffer - 8) + "USERS 5\x1A\r\nDOORLOG LORD\r\n", 0, "LORD"},
      {"closing the first buffer, line ends in the next",
       Filler(buffer - 8) + "USERS 5\x1A\r\n\x1A\r\n", 5, ""},
  };
  for (const auto& c : cases) {
    auto state = ReadOptions(c.text);
    EXPECT_EQ(state->Settings.UsersShown, c.users) << c.name;
    std::string keys;
    for (int slot = 1; slot <= DoorCount(*state); ++slot) {
      if (slot > 1) keys += "|";
      keys += state->Doors[slot].LogKey.View();
    }
    EXPECT_EQ(keys, c.keys) << c.name;
  }
}

// Each of these keywords assigns its one field, so a later line overwrites an earlier one even
// with other keywords between them.
TEST(OptionFileTest, TheLastOfARepeatedKeywordHolds) {
  auto state = ReadOptions("USERS 5\nLOGFILE A.LOG\nUSERS 7\nLOGFILE B.LOG\n");
  EXPECT_EQ(state->Settings.UsersShown, 7);
  EXPECT_EQ(state->Settings.LogFile, "B.LOG");
}

// Copies the paths into plain strings, so that they compare with a list of literals and do not
// depend on the state's lifetime.
std::vector<std::string> NodeLogs(const RunState& state) {
  std::vector<std::string> logs;
  for (const PathText& log : state.Settings.NodeLogs) logs.emplace_back(log.View());
  return logs;
}

// Each NODELOG adds a log after LOGFILE's, in file order, wherever LOGFILE
// stands; a repeated LOGFILE still replaces the one before, and a repeated
// node log is kept twice, as written.
TEST(OptionFileTest, NodeLogsAreAddedInFileOrder) {
  auto state = ReadOptions(
      "nodelog c:\\ra\\node2\\ra.log\r\n"
      "LOGFILE C:\\RA\\NODE1.LOG\r\n"
      "NODELOG  D:\\NODE3.LOG\r\n"
      "NODELOG\r\n"
      "NODELOGS E:\\X.LOG\r\n"
      "LOGFILE C:\\RA\\RA.LOG\r\n"
      "NODELOG D:\\NODE3.LOG\r\n");
  EXPECT_EQ(state->Settings.LogFile, "C:\\RA\\RA.LOG");
  // The second path keeps its leading space, since only one space parts it from the keyword. The
  // bare NODELOG and the unknown NODELOGS add nothing.
  EXPECT_EQ(NodeLogs(*state),
            (std::vector<std::string>{"C:\\RA\\NODE2\\RA.LOG", " D:\\NODE3.LOG", "D:\\NODE3.LOG"}));
  EXPECT_TRUE(ReadOptions("LOGFILE A.LOG\n")->Settings.NodeLogs.empty());
}

TEST(OptionFileTest, NoMoreThanThirtyTwoNodeLogs) {
  std::string text;
  // Nodes 2 to 35 make 34 lines. The first 32 are kept, so the last one held is N33.LOG, and N34
  // and N35 are passed over.
  for (int node = 2; node <= 35; ++node) text += "NODELOG N" + std::to_string(node) + ".LOG\r\n";
  auto state = ReadOptions(text);
  std::vector<std::string> logs = NodeLogs(*state);
  ASSERT_EQ(logs.size(), 32u);
  EXPECT_EQ(logs.front(), "N2.LOG");
  EXPECT_EQ(logs.back(), "N33.LOG");
}

TEST(OptionFileTest, HiddenCallersAreHeldAsTheUserTableHoldsNames) {
  std::string longName = "Bartholomew Fitzwilliam-Montgomery Smithe";  // 41 characters
  // Leading spaces go before the cut, so they use up none of the 40 characters, and trailing ones
  // go after it. "HIDE" followed by spaces is trimmed to the bare keyword and counts as having no
  // value. Hal's literal needs no split after \x1A, as J is no hexadecimal digit.
  auto state = ReadOptions(
      "HIDE Ann Walker\r\n"
      "hide    co-sysop  two   \r\n"
      "HIDE " +
      longName +
      "\r\n"
      "HIDE\r\n"
      "HIDE    \r\n"
      "HIDE Hal\x1AJordan\r\n"
      "DOORLOG X\r\n");
  EXPECT_EQ(state->Settings.HiddenCallers,
            (std::vector<Name40>{"ANN WALKER", "CO-SYSOP  TWO",
                                 "BARTHOLOMEW FITZWILLIAM-MONTGOMERY SMITH", "HAL JORDAN"}))
      << "outer spaces dropped, inner ones kept, cut to 40, a line without a name passed over, "
         "a Ctrl-Z a space";
}

// Names are kept in file order until there are 100, so callers 101 and 102 are the ones passed
// over.
TEST(OptionFileTest, NoMoreThanAHundredHiddenCallers) {
  std::string text;
  for (int caller = 1; caller <= 102; ++caller)
    text += "HIDE CALLER " + std::to_string(caller) + "\n";
  auto state = ReadOptions(text);
  ASSERT_EQ(state->Settings.HiddenCallers.size(), 100u);
  EXPECT_EQ(state->Settings.HiddenCallers.back(), "CALLER 100");
}

TEST(OptionFileTest, DoorsShownFromOneToAHundred) {
  // 0 stands for every door, and a value out of range gives 0 rather than the nearest limit: 101
  // does not become 100. "$0A" is hexadecimal for 10, and the extra space before it does not
  // matter to the number.
  static const struct {
    const char* line;
    int shown;
  } cases[] = {
      {"DOORS 10", 10}, {"doors 1", 1},  {"DOORS 100", 100}, {"DOORS  $0A", 10}, {"DOORS 0", 0},
      {"DOORS 101", 0}, {"DOORS -3", 0}, {"DOORS TEN", 0},   {"DOORS 5 6", 0},
  };
  for (const auto& c : cases) {
    auto state = ReadOptions(std::string(c.line) + "\r\nDOORLOG X\r\n");
    EXPECT_EQ(state->Settings.DoorsShown, c.shown) << c.line;
  }
  EXPECT_EQ(ReadOptions("DOORLOG X\r\n")->Settings.DoorsShown, 0) << "without the keyword";
}

// A host path is used as it stands, where letter case matters; a DOS path
// is upper-cased, as DOS holds its names.
TEST(OptionFileTest, AHostPathKeepsItsLetterCase) {
  // Whether a path is the host's is decided by the character right after the one separating space.
  // A second space therefore makes "/srv" an ordinary value, upper-cased with its space kept. In a
  // host path inner spaces stay and trailing ones go.
  static const struct {
    const char* line;
    const char* path;  // as the settings hold it
  } cases[] = {
      {"/srv/bbs/Node2.log", "/srv/bbs/Node2.log"},
      {"/srv/bbs/Node 2/RA.log   ", "/srv/bbs/Node 2/RA.log"},
      {"/", "/"},
      {"c:\\ra\\Node2.log", "C:\\RA\\NODE2.LOG"},
      {"\\srv\\bbs\\ra.log", "\\SRV\\BBS\\RA.LOG"},
      {"srv/bbs/ra.log", "SRV/BBS/RA.LOG"},      // relative to the current directory
      {" /srv/bbs/ra.log", " /SRV/BBS/RA.LOG"},  // a space first: no host path
  };
  for (const auto& c : cases) {
    // The three keywords take their paths by the same route, so each case tries all of them. The
    // separating space is found in the upper-cased line but used to cut the written one, which
    // works only while both are trimmed alike and upper-casing keeps the length.
    auto state = ReadOptions(std::string("systempath ") + c.line + "\r\nLogFile " + c.line +
                             "\r\nNODELOG " + c.line + "\r\n");
    EXPECT_EQ(state->Settings.SystemPath.View(), c.path) << c.line;
    EXPECT_EQ(state->Settings.LogFile.View(), c.path) << c.line;
    EXPECT_EQ(NodeLogs(*state), std::vector<std::string>{c.path}) << c.line;
  }
}

TEST(OptionFileTest, TheWebPageDirectoryKeepsItsLetterCase) {
  static const struct {
    const char* line;
    const char* htmlPath;  // as the settings hold it
  } cases[] = {
      {"HTMLPATH /srv/www/Harbour\r\n", "/srv/www/Harbour"},
      {"  htmlpath   C:\\Web\\   \r\n", "C:\\Web\\"},
      {"HTMLPATH\r\n", ""},  // no value: no web page
      {"HTMLPATHS /srv/www\r\n", ""},
      {"USERS 5\r\n", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadOptions(c.line)->Settings.HtmlPath, c.htmlPath) << c.line;
  }
}

// The keywords of the sysop's look: a DOS path upper-cased, a host path as
// written, a later TEMPLATE line for the same bulletin in the earlier's
// place, a DATEFORMAT that is none of the four forms kept for --check.
TEST(OptionFileTest, TheKeywordsOfTheSysopsLook) {
  auto state = ReadOptions(
      "TEMPLATE zorvand c:\\zorvand\\doors.ans\r\n"
      "template ZORVIST   /srv/bbs/Looks/Users.ans  \r\n"
      "TEMPLATE ZORVWEEK\r\n"  // no path: passed over
      "TEMPLATE ZORVAND C:\\LOOK\\NEW.ANS\r\n"
      "TEMPLATE ZORVANDX C:\\X.ANS\r\n"
      "HTMLHEADER /srv/www/Head.html\r\n"
      "htmlfooter c:\\www\\foot.htm\r\n"
      "CALLERS yes\r\n"
      "DATEFORMAT dd/mm/yy\r\n");
  const RunSettings& settings = state->Settings;
  // A repeated bulletin is erased and its new setting put at the end. The list goes from ZORVAND,
  // ZORVIST to ZORVIST, ZORVAND, and then ZORVANDX follows. ZORVWEEK, having no path, never enters
  // it.
  ASSERT_EQ(settings.Templates.size(), 3u);
  EXPECT_EQ(settings.Templates[0].Bulletin, "ZORVIST");
  EXPECT_EQ(settings.Templates[0].Path, "/srv/bbs/Looks/Users.ans");
  EXPECT_EQ(settings.Templates[1].Bulletin, "ZORVAND");
  EXPECT_EQ(settings.Templates[1].Path, "C:\\LOOK\\NEW.ANS");
  EXPECT_EQ(settings.Templates[2].Bulletin, "ZORVANDX");  // no bulletin: the run passes it over
  EXPECT_EQ(settings.HtmlHeader, "/srv/www/Head.html");
  EXPECT_EQ(settings.HtmlFooter, "C:\\WWW\\FOOT.HTM");
  EXPECT_TRUE(settings.CallersColumn);
  EXPECT_EQ(settings.DateForm, DateFormat::DdMmYy);

  // The value is upper-cased before it is looked up, so lower case is accepted, but the separators
  // must match. A form that is not known gives YY/MM/DD and a finding.
  static const struct {
    const char* line;
    DateFormat form;
    bool finding;  // --check names the value
  } cases[] = {
      {"DATEFORMAT YY/MM/DD", DateFormat::YyMmDd, false},
      {"DATEFORMAT MM/DD/YY", DateFormat::MmDdYy, false},
      {"dateformat yyyy-mm-dd", DateFormat::YyyyMmDd, false},
      {"DATEFORMAT DD.MM.YY", DateFormat::YyMmDd, true},
      {"DATEFORMAT YYYY/MM/DD", DateFormat::YyMmDd, true},
      {"USERS 5", DateFormat::YyMmDd, false},
  };
  for (const auto& c : cases) {
    RunState read;
    std::vector<OptionFinding> findings = FindingsOf(std::string(c.line) + "\r\n", read);
    EXPECT_EQ(read.Settings.DateForm, c.form) << c.line;
    EXPECT_EQ(!findings.empty(), c.finding) << c.line;
  }
  RunState read;
  // The fourth line is no finding: it has a name and a path, which is all the reader asks for. The
  // values appear upper-cased in the texts because the findings are made from the upper-cased
  // line.
  std::vector<OptionFinding> findings = FindingsOf(
      "DATEFORMAT d-m-y\r\nCALLERS maybe\r\nTEMPLATE ZORVAND\r\nTEMPLATE ZORVIST X.ANS\r\n", read);
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0].Line, 1);
  EXPECT_EQ(findings[0].Text,
            "DATEFORMAT D-M-Y leaves the dates YY/MM/DD: write YY/MM/DD, DD/MM/YY, MM/DD/YY or "
            "YYYY-MM-DD");
  EXPECT_EQ(findings[1].Text, "CALLERS MAYBE shows no callers' column: write YES or NO");
  EXPECT_EQ(findings[2].Line, 3);
  EXPECT_EQ(findings[2].Text,
            "TEMPLATE ZORVAND names no template file and is passed over: write the bulletin's "
            "name, then the template's path");
  EXPECT_FALSE(ReadOptions("CALLERS NO\r\n")->Settings.CallersColumn);
}

// Every line the reader does not take as written is a finding with its
// number that says what to change; comments and empty lines never are.
// What the run takes is the same whether the findings are kept or not.
TEST(OptionFileTest, LinesNotUnderstoodAreFindingsWithTheirNumbers) {
  using Kind = OptionFinding::Kind;
  // Two lines that give no finding, so a line put after them is number 3. The key is held as DOOR
  // TW2002, which the case of the repeated key matches in capitals.
  const std::string door = "DOORNAME Trade Wars 2002\r\nDOORLOG door tw2002\r\n";
  std::string manyLogs;
  for (int node = 2; node <= 34; ++node)
    manyLogs += "NODELOG C:\\RA\\N" + std::to_string(node) + "\r\n";
  static const struct {
    const char* name;
    std::string text;
    std::vector<OptionFinding> findings;
  } cases[] = {
      {"a clean file with comments",
       "; the doors\r\n# more\r\n\r\n   \r\n  ; indented\r\n" + door,
       {}},
      {"an unknown keyword",
       door + "HISTROY YES\r\n",
       {{3, Kind::UnknownKeyword,
         "HISTROY is no keyword of the option file: correct it, or remove the line"}}},
      {"a word alone",
       door + "x\r\n",
       {{3, Kind::UnknownKeyword,
         "X is no keyword of the option file: correct it, or remove the line"}}},
      {"a keyword without a value",
       door + "HISTORY\r\n",
       {{3, Kind::UnknownKeyword, "HISTORY has no value: write one after it, or remove the line"}}},
      {"DOORS 0",
       door + "DOORS 0\r\n",
       {{3, Kind::BadValue,
         "DOORS 0 lists every door: write a number of rows from 1 to 100, or remove the line"}}},
      {"HISTORYDAYS abc",
       door + "HISTORYDAYS abc\r\n",
       {{3, Kind::BadValue,
         "HISTORYDAYS ABC keeps the default 400 days: write a number of days from 1 to 3660"}}},
      {"USERS past the table",
       door + "USERS 1001\r\n",
       {{3, Kind::BadValue,
         "USERS 1001: the users bulletin lists 1 to 1000 callers; write a number from 1 to 1000"}}},
      {"yes and no",
       door + "HISTORY MAYBE\r\nENTER N\r\nCLEARSCREEN ON\r\n",
       {{3, Kind::BadValue, "HISTORY MAYBE keeps no history: write YES or NO"},
        {4, Kind::BadValue, "ENTER N is read as YES: write YES or NO"},
        {5, Kind::BadValue, "CLEARSCREEN ON is read as NO: write YES or NO"}}},
      {"a key given twice",
       door + "DOORNAME Trade Wars again\r\nDOORLOG DOOR TW2002\r\n",
       {{4, Kind::KeyTwice,
         "DOORLOG DOOR TW2002 is the key of door 1 (line 2) too, so each entry counts for both "
         "doors: give each door a key of its own"}}},
      {"a DOORLOG without its DOORNAME",
       door + "DOORLOG LORD\r\n",
       {{3, Kind::KeyWithoutName,
         "DOORLOG LORD has no DOORNAME before it, so door 2 is counted without a name: add a "
         "DOORNAME line before it"}}},
      {"a DOORNAME without its DOORLOG at the end",
       door + "DOORNAME Usurper\r\n",
       {{3, Kind::NameWithoutKey,
         "DOORNAME USURPER has no DOORLOG after it, so it names no door: add its DOORLOG line, "
         "or remove it"}}},
      {"a DOORNAME that the next one replaces",
       "DOORNAME Usurper\r\n" + door,
       {{1, Kind::NameWithoutKey,
         "DOORNAME USURPER has no DOORLOG after it (the DOORNAME of line 2 takes its place), so "
         "it names no door: add its DOORLOG line, or remove it"}}},
      {"a key cut to its 40 characters",
       "DOORNAME Long\r\nDOORLOG " + std::string(41, 'k') + "\r\n",
       {{2, Kind::BadValue,
         "DOORLOG " + std::string(41, 'K') + " is longer than 40 characters: only \"" +
             std::string(40, 'K') + "\" counts; shorten it"}}},
      {"a node log past the 32nd",
       door + manyLogs,
       {{35, Kind::BadValue, "NODELOG C:\\RA\\N34 is past the 32nd and passed over: remove it"}}},
      {"control bytes shown as spaces",
       door + "DOORS \x1b[2J\r\n",
       {{3, Kind::BadValue,
         "DOORS  [2J lists every door: write a number of rows from 1 to 100, or remove the "
         "line"}}},
  };
  for (const auto& c : cases) {
    auto kept = std::make_unique<RunState>();
    std::vector<OptionFinding> findings = FindingsOf(c.text, *kept);
    // The sizes must agree before the loop, which indexes both lists by the same number. A
    // mismatch ends the whole test, so the cases after it do not run.
    ASSERT_EQ(findings.size(), c.findings.size()) << c.name;
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(findings[i].Line, c.findings[i].Line) << c.name << ", finding " << i;
      EXPECT_EQ(findings[i].What, c.findings[i].What) << c.name << ", finding " << i;
      EXPECT_EQ(findings[i].Text, c.findings[i].Text) << c.name << ", finding " << i;
    }
    // The same text is read again without a findings list, and both states must give the same
    // string. This fails if keeping findings ever changes what a run takes.
    EXPECT_EQ(Taken(*kept), Taken(*ReadOptions(c.text))) << c.name;
  }
}

// A normal run warns of a door's lines without each other alone: the
// other findings are the check's.
TEST(OptionFileTest, ARunWarnsOfADoorsLinesWithoutEachOtherOnly) {
  auto state = std::make_unique<RunState>();
  std::vector<OptionFinding> findings = FindingsOf(
      "DOORS 0\r\nDOORLOG LORD\r\nDOORLOG LORD\r\nDOORNAME Usurper\r\nFOO BAR\r\n", *state);
  std::vector<int> warned;
  for (const OptionFinding& finding : findings) {
    if (RunWarnsOf(finding)) warned.push_back(finding.Line);
  }
  EXPECT_EQ(findings.size(), 6u);
  EXPECT_EQ(warned, (std::vector<int>{2, 3, 4}));
}

}  // namespace
}  // namespace zorvand::core
