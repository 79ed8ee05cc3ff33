// Where a run stops reading a log and the next run starts again, so that a
// daily run reads what the day brought instead of the whole log. The state
// file (core/state_file.h) keeps, for each log, the resume point and what
// the next run needs to read on from there as if it had read the log
// whole: the lines before it, the lines before its first dated line (for
// the progress marks), the FrontDoor date carried to it, and a CRC-32 of
// the bytes just before it.
//
// The resume point is the start of the first line that the next run is
// to credit: dated later than the run's moment but not more than a day
// later (PlaceRules), after the last line that shows the lines before it
// to be old; else the start of an unfinished
// last line (no line end yet, or a carriage return whose line feed may
// follow); else the end of the text. It never stands between a carriage
// return and its line feed, nor after a Ctrl-Z that ended the text (a
// Ctrl-Z that another program writes past becomes a character of its
// line). Every line before it is dated at or before the moment, or more
// than a day after it, and none is read again.
//
// The next run starts there when the log is the same file (device and
// inode), is no shorter than the run left it, holds the same bytes just
// before the resume point, is read in the same style, and the statistics'
// last-run stamp is the moment of the run that left the place or later;
// otherwise it reads the log whole. Everything it writes, the console
// too, is then what reading the log whole writes, but for one thing: a
// line before the resume point dated more than a day after that moment
// is never credited, as it is never read again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/state_file.h"
#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/log_style.h"
#include "log/opus_lines.h"
#include "platform/platform.h"

namespace zorvand::log {

// Which dated lines hold back where the next run starts, in the run's
// style. A line dated later than the moment but not more than a day later
// holds it back (NewerLineTest::HoldsBack). In the Opus style, whose lines
// carry no year, two more rules follow from the dating of the day after,
// which the next run takes:
//   - a line of tomorrow's day and month, which the style dates last year,
//     is one the next run dates tomorrow, and holds it back as such;
//   - a line dated this year more than a day before the moment, after a
//     line that holds it back, shows that one to be a line of a year ago
//     that the style dates today (the lines after it are of the days after
//     it a year ago, then of this year): it holds nothing back.
class PlaceRules {
 public:
  PlaceRules() = default;
  // test is the scan's ScanLineTest, now its clock.
  PlaceRules(LogStyle style, const NewerLineTest& test, const platform::LocalTime& now);

  // Whether a line that is not newer holds back the next run's start.
  bool HoldsBack(const LineStamp& stamp, Newness newness) const {
    if (newness == Newness::Later) return test_.HoldsBack(stamp);
    return opus_ && newness == Newness::Older && NextRunHolds(stamp);
  }
  // Whether a dated line drops the line held before it.
  bool DropsHold(const LineStamp& stamp) const {
    return opus_ && stamp.Chars[0] == thisYear_[0] && stamp.Chars[1] == thisYear_[1] &&
           test_.LongBefore(stamp);
  }

 private:
  bool NextRunHolds(const LineStamp& stamp) const;

  NewerLineTest test_{"", ""};
  bool opus_ = false;
  OpusToday tomorrow_;
  std::array<char, 2> thisYear_{};
};

// How many bytes before the resume point the CRC-32 covers: all of them in
// a shorter log.
inline constexpr std::uint32_t CHECKED_BEFORE = 64 * 1024;

// No line: a place among the lines that stands for none.
inline constexpr std::uint64_t NO_LINE = UINT64_MAX;

// Where a reading of a log starts.
struct ReadingStart {
  std::uint64_t At = 0;           // the offset of the first line read
  std::uint64_t LinesBefore = 0;  // the lines before it, not read again
  // The lines before the first dated line, where that is before At; else
  // LinesBefore.
  std::uint64_t LinesBeforeDated = 0;
  HeaderDate Carried;  // in the FrontDoor style, what the lines before carry
};

// Why a run reads a log from where the last run stopped, or whole.
enum class ResumeVerdict {
  Resumes,          // from the resume point
  NoEntry,          // the state file has none for the log's path
  OtherStyle,       // the entry was made in the other style
  OtherFile,        // another file stands at the path (rotated, replaced)
  Shorter,          // the log is shorter than the last run left it (cut)
  StatisticsOlder,  // the last-run stamp is older than the entry (statistics put back)
  Changed,          // the bytes before the resume point are not those the run left
};

struct ResumeJudgement {
  ResumeVerdict Verdict = ResumeVerdict::NoEntry;
  ReadingStart Start;  // with Resumes; the log's start otherwise
};

// Judges the entry of the log's path (null: none) against the log open as
// file, in the run's style, with the statistics' last-run stamp. Reads at
// most CHECKED_BEFORE bytes of the log, without moving where Read reads;
// file must CanReadAt. A read that fails throws IoError.
ResumeJudgement JudgeLogPlace(const core::LogPlace* place, platform::InputFile& file,
                              std::string_view lastRunStamp, LogStyle style);

// What a reading of a log (in turn or in windows) found of where the next
// run starts. Places among the lines count from the log's first line.
struct ReadingEnd {
  bool Held = false;  // a line holds the resume point: the first that does
  std::uint64_t HeldAt = 0;
  std::uint64_t HeldLine = 0;
  HeaderDate HeldCarried;  // what the lines before it carried to it
  std::uint64_t FirstDated = NO_LINE;
  std::uint64_t Lines = 0;  // the lines before the reading's start and those it read
  // Where the text ended: the Ctrl-Z that ended it, or the end of the file
  // as the reading found it.
  std::uint64_t TextEnd = 0;
  bool EndedAtCtrlZ = false;
  HeaderDate BeforeLast;  // what the lines before the last one carried to it
  HeaderDate AtEnd;       // what every line carries past the last
};

// The place of the log that this run leaves (path as the run names it),
// read as start and end say: in the run's style, with the run's moment.
// Reads the bytes before the resume point for the CRC-32, and those before
// the end of the text back to the last line end, without moving where Read
// reads. Nothing where the file's status cannot be told, or where it was
// cut while the run read it. A read that fails throws IoError.
std::optional<core::LogPlace> PlaceReached(std::string_view path, platform::InputFile& file,
                                           const ReadingStart& start, const ReadingEnd& end,
                                           LogStyle style, std::string_view moment);

// The state file's record after this run: the places it reached, in the
// order of its logs and each path once, then those of the last record for
// the logs it did not read (a run over the command line's logs keeps the
// configured logs' places), up to core::STATE_LOGS_MAX; the history's
// entry as it was.
core::StateRecord NextStateRecord(const core::StateRecord& last,
                                  const std::vector<core::LogPlace>& reached);

}  // namespace zorvand::log
