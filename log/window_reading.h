// The reading of one window of a large log on a thread of its own: the
// window's lines are dated, tested against the last run and, when newer,
// searched, and what the scan must apply in the order of the log is written
// down as a few bytes per line that matters (WindowFindings). The scan's own
// thread applies the windows one after the other (windowed_scan.h).
//
// Window n covers the lines that start from the first line start after
// n * size - 1 (a line feed ends a line whatever came before it, so a line
// starts after it) up to that of window n + 1; the last one reads on to the
// end of the file as reading finds it. Nothing a window's reading finds
// depends on the windows before it:
//   - an Opus-style line carries its own date;
//   - a FrontDoor-style line takes its date from the header line before it,
//     and a header sets every part of the carried date; so a window after
//     the first passes over its lines up to its first header, and the
//     window before it reads on past its end up to that header.
// What does depend on the windows before (the caller on line, the flags of
// a call, the progress mark, the open visits) is left to the scan's thread:
// a window writes down every dated line at which the progress mark may
// change or an open visit may end, and every newer line in which the search
// finds a text, with what it found. A dated line that it passes over
// changes nothing, as a newer line in which nothing is found credits
// nothing.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "log/attribution.h"
#include "log/frontdoor_lines.h"
#include "log/key_search.h"
#include "log/line_stamp.h"
#include "log/opus_lines.h"
#include "platform/platform.h"
#include "platform/range_file.h"

namespace zorvand::log {

// What the reading of one window found.
struct WindowFindings {
  std::uint64_t Lines = 0;       // every line of the window
  std::uint64_t NewerLines = 0;  // the lines dated newer than the last run
  std::string Records;           // the lines that matter (window_records below)
  bool EndsText = false;         // a Ctrl-Z ended the log's text in this window
  // A failed read, after the lines above: the reading of the log fails here,
  // as a reading in turn fails at the same place of the file.
  std::exception_ptr Failure;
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
  std::uint64_t WindowSize = 0;
  std::uint64_t Windows = 0;  // the last reads on to the end of the file
  bool FrontDoor = false;     // the style: FrontDoor, else Opus
  OpusToday Today;
  core::ShortText<STAMP_LENGTH> LastRunStamp;
  int NameColumn = 0;
  bool KeepStamps = false;  // the history's visit clock needs them
};

// Reads window `window` of file into findings, with a search and keys of
// its own, copies of attribution's. Never throws
// for a failed read: that goes into findings.Failure.
class WindowReader {
 public:
  WindowReader(const Attribution& attribution, const WindowScan& scan);
  void Read(platform::InputFile& file, std::uint64_t window, WindowFindings& findings);

 private:
  struct Carried;
  // Which lines of a part of the file are the window's: all of them; those
  // from its first header on; or those before the first header.
  enum class Part { Whole, FromHeader, UpToHeader };
  bool ReadPart(platform::RangeFile range, Part part, Carried& carried, WindowFindings& findings);
  template <bool FrontDoor>
  bool ReadPartAs(platform::RangeFile& range, Part part, Carried& carried,
                  WindowFindings& findings);
  template <bool FrontDoor>
  void TakeLine(std::string_view trimmed, Carried& carried, WindowFindings& findings);
  void WriteRecord(std::uint64_t line, bool newer, const LineStamp& stamp,
                   const SearchedLine* found, Carried& carried, WindowFindings& findings) const;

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
