// The option file ZORVAND.CFG: keyword lines that set the run settings and
// define the doors to count. Lines that do not fit are passed over silently;
// there are no messages for single lines. Keywords and values are read in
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

#include <string_view>

#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::core {

inline constexpr std::string_view OPTION_FILE_NAME = "ZORVAND.CFG";

// Applies one line, as read, to the settings and the door table.
void ApplyOptionLine(RunState& state, std::string_view line);

// Reads the open option file to its end, line by line, in file order.
// Read failures throw platform::IoError.
void ReadOptionFile(RunState& state, platform::InputFile& file);

}  // namespace zorvand::core
