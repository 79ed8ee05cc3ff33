// The option file ZORVAND.CFG: keyword lines that set the run settings and
// define the doors to count. Lines that do not fit are passed over; a run
// says nothing of them but of a door's two lines without each other, and
// the check (zorvand --check) names each with its number. Keywords and
// values are read in
// any letter case and held upper-cased, as DOS holds names, but for a host
// path (a SYSTEMPATH, LOGFILE or NODELOG value that starts with "/") and
// the HTMLPATH directory, which keep their letter case (as does a host
// path of TEMPLATE, HTMLHEADER or HTMLFOOTER).
//
//   SYSTEMPATH C:\RA        directory of CONFIG.RA
//   LOGFILE C:\RA\RA.LOG    the system log
//   NODELOG C:\RA\N2.LOG    the log of another line, read after it; up to 32
//   DOORNAME Trade Wars     names the door that the next DOORLOG defines
//   DOORLOG TW2002          the door's key in the log; moves to the next door
//   USERS 15                callers on the users bulletin
//   CLEARSCREEN YES         screens begin with a clear-screen code
//   ENTER NO                screens end without the ENTER prompt
//   HISTORY YES             keeps the daily history ZORVHIST.CSV
//   HISTORYDAYS 400         days of history kept, 1 to 3660
//   HIDE Ann Walker         a caller left off the users lists (repeatable)
//   DOORS 10                rows on the door lists
//   HTMLPATH /srv/www/bbs   also write the web page ZORVAND.HTM there
//   DATEFORMAT DD/MM/YY     the form of the bulletins' dates
//   CALLERS YES             callers per door on the week's and month's lists
//   TEMPLATE ZORVAND C:\ZORVAND\DOORS.ANS   the sysop's look of a bulletin
//   HTMLHEADER C:\WWW\HEAD.HTM   the sysop's HTML before the bulletins
//   HTMLFOOTER C:\WWW\FOOT.HTM   and after them
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::core {

inline constexpr std::string_view OPTION_FILE_NAME = "ZORVAND.CFG";

// A line that the reader passes over, or takes otherwise than as written.
// A line that starts with ";" or "#", or holds only spaces, is never one.
struct OptionFinding {
  enum class Kind {
    UnknownKeyword,  // no keyword of the file, or a keyword without a value
    BadValue,        // a value out of range, cut short, or past the last one kept
    KeyTwice,        // a DOORLOG key that an earlier door has too
    KeyWithoutName,  // a DOORLOG with no DOORNAME before it
    NameWithoutKey,  // a DOORNAME with no DOORLOG after it
  };
  int Line = 0;  // from 1
  Kind What = Kind::UnknownKeyword;
  // What is wrong and what to change, for a person; the line's control
  // bytes as spaces.
  std::string Text;
};

// Applies one line, as read, to the settings and the door table.
void ApplyOptionLine(RunState& state, std::string_view line);

// Reads the open option file to its end, line by line, in file order; what
// a run takes from it does not depend on findings. When findings is given,
// it receives every line that the reader does not take as written, in the
// order of their numbers. Read failures throw platform::IoError.
void ReadOptionFile(RunState& state, platform::InputFile& file,
                    std::vector<OptionFinding>* findings = nullptr);

// Whether a finding is one that a normal run warns of: a door's two lines
// without each other, by which a door counts nothing or has no name.
bool RunWarnsOf(const OptionFinding& finding);

}  // namespace zorvand::core
