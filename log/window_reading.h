// The reading of one window of a large log on a thread of its own: the
// window's lines are dated, tested against the last run and the run's
// moment and, when newer,
// searched, and what the scan must apply in the order of the log is written
// down as a few bytes per line that matters (WindowFindings). The scan's own
// thread applies the windows one after the other (windowed_scan.h).
//
// Window n covers the lines that start from the first line start after
// its nominal start - 1 (a line feed ends a line whatever came before it,
// so a line starts after it) up to that of window n + 1; the last one reads
// on to the end of the file as reading finds it. Nothing a window's reading finds
// depends on the windows before it:
//   - an Opus-style line carries its own date;
//   - a FrontDoor-style line takes its date from the header line before it,
//     and a header sets every part of the carried date; so a window after
//     the first passes over its lines up to its first header, and the
//     window before it reads on past its end up to that header;
//   - a Ctrl-Z ends the text only where nothing but Ctrl-Z, CR and LF
//     follows it to the end of the file, and a window's reader looks past
//     the window's end to tell (platform/range_file.h).
// What does depend on the windows before (the caller on line, the flags of
// a call, the progress mark, the open visits) is left to the scan's thread:
// a window writes down every dated line at which the progress mark may
// change or an open visit may end, and every newer line in which the search
// finds what can change something (AttributionKeys::CanChange), with what
// it found. A dated line that it passes over changes nothing, whoever is on
// line.
//
// A read that fails is met where the reading in turn meets it: the window
// holds the lines before it and the failure, and when the search for the
// window's end fails, its lines run up to that read and fail there.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "log/attribution.h"
#include "log/frontdoor_lines.h"
#include "log/key_search.h"
#include "log/line_stamp.h"
#include "log/log_style.h"
#include "log/opus_lines.h"
#include "log/resume_point.h"
#include "platform/platform.h"
#include "platform/range_file.h"

namespace zorvand::log {

// What the reading of one window found.
struct WindowFindings {
  std::uint64_t Lines = 0;       // every line of the window
  std::uint64_t NewerLines = 0;  // the lines that the scan's NewerLineTest takes
  std::string Records;           // the lines that matter (window_records below)
  bool EndsText = false;         // a Ctrl-Z ended the log's text in this window
  // A failed read, after the lines above: the reading of the log fails here,
  // as a reading in turn fails at the same place of the file.
  std::exception_ptr Failure;

  // Of where the next run starts (resume_point.h): the window's first line
  // that holds it back after its last line that drops what the lines
  // before held (PlaceRules), its offset, its place among the window's
  // lines, what the lines before carried to it; where the text ended, when this
  // window read up to there; and, with Lines, what the lines carried to
  // the window's last line and past it.
  bool Held = false;  // after the window's last line that DropsHold
  std::uint64_t HeldAt = 0;
  std::uint64_t HeldLine = 0;
  HeaderDate HeldCarried;
  bool DropsHold = false;  // a line that drops the line held before it
  bool ReachedTextEnd = false;
  std::uint64_t TextEnd = 0;
  HeaderDate BeforeLast;
  HeaderDate AtEnd;
};

// One line that matters, as the scan's thread reads it back.
struct WindowRecord {
  std::uint64_t Line = 0;  // its place among the window's lines, from 0
  bool Newer = false;
  LineStamp Stamp;  // only where the records keep stamps
  bool Searched = false;
  SearchedLine Found;  // with Searched; its views stay valid until the next record
};

// What every window of one log's reading shares.
struct WindowScan {
  // Where each window is taken to begin (WindowStarts), and the file's
  // size after the last: window n starts at the first line start after
  // Starts[n] - 1. The last window reads on to the end of the file.
  std::vector<std::uint64_t> Starts;
  LogStyle Style = LogStyle::Opus;  // Opus or FrontDoor
  OpusToday Today;
  NewerLineTest Newer{"", ""};  // the scan's ScanLineTest
  bool KeepStamps = false;      // the history's visit clock needs them
  HeaderDate StartDate;         // the FrontDoor date the first window starts from
  PlaceRules Places;            // of where the next run starts

  bool FrontDoor() const { return Style == LogStyle::FrontDoor; }
};

// The nominal starts of the windows of a file of size bytes, and size after
// them: windows of windowSize, but for the first and last few, which grow
// from and shrink to a sixteenth of it, so that the scan's thread soon has
// a first window to apply and the helpers end their last ones together.
// Every window is at least a sixteenth of windowSize (the last may be
// less) and less than twice windowSize.
std::vector<std::uint64_t> WindowStarts(std::uint64_t size, std::uint64_t windowSize);

// Reads window `window` of file into findings, with copies of its own of
// the scan's keys, search and settings. Never throws
// for a failed read: that goes into findings.Failure.
class WindowReader {
 public:
  WindowReader(const AttributionKeys& keys, const KeySearch& search, const WindowScan& scan);
  void Read(platform::InputFile& file, std::uint64_t window, WindowFindings& findings);

 private:
  class Writer;
  // Which lines of a part of the file are the window's: all of them; those
  // from its first header on; or those before the first header.
  enum class Part { Whole, FromHeader, UpToHeader };
  bool ReadPart(platform::RangeFile range, Part part, Writer& writer);
  template <typename Dating>
  bool ReadPartAs(platform::RangeFile& range, Part part, Writer& writer);

  const AttributionKeys keys_;
  // Copies, so that a helper reads nothing on every line that the scan's
  // thread writes beside.
  const WindowScan scan_;
  KeySearch search_;
};

// Reads back the records of a window in order.
class WindowRecords {
 public:
  explicit WindowRecords(std::string_view records) : rest_(records) {}
  // The next record, or false after the last.
  bool Next(WindowRecord& record, bool keepStamps);

 private:
  std::string_view rest_;
  std::uint64_t line_ = 0;
  std::int16_t found_[KeySearch::MAX_KEYS] = {};
};

}  // namespace zorvand::log
