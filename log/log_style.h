// The two styles of the system log, and the one place that decides which
// style a scan reads (the BBS's LogFormat: 0 Opus, 1 FrontDoor): each
// style is a Dating, what dates the lines of one log from its first line
// on, and the column where a caller's name starts. A reading is written
// once for both, as a template of the Dating, and ForLogStyle gives it the
// one of the run.
#pragma once

#include <cstdint>
#include <string_view>

#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/opus_lines.h"

namespace zorvand::log {

enum class LogStyle : std::uint8_t { Opus = 0, FrontDoor = 1, Unknown };

// The style of a BBS's LogFormat; any value but 0 and 1 is Unknown, and no
// line of its logs is read.
constexpr LogStyle LogStyleOf(std::uint8_t logFormat) {
  return logFormat == 0 ? LogStyle::Opus : logFormat == 1 ? LogStyle::FrontDoor : LogStyle::Unknown;
}

// The style as the console names it: "Opus", else "Frontdoor", an
// unknown one too.
constexpr std::string_view LogStyleName(LogStyle style) {
  return style == LogStyle::Opus ? "Opus" : "Frontdoor";
}

// The Opus style: every line carries its own date, against the day of the
// scan; nothing is carried from line to line.
class OpusDating {
 public:
  static constexpr LogStyle STYLE = LogStyle::Opus;
  static constexpr int NAME_COLUMN = OPUS_NAME_COLUMN;
  struct Carried {
    bool operator==(const Carried&) const = default;
  };

  explicit OpusDating(const OpusToday& today) : today_(today) {}
  bool Date(std::string_view trimmed, LineStamp& stamp) {
    return DateOpusLine(trimmed, today_, stamp);
  }
  Carried State() const { return {}; }
  void StartFrom(const HeaderDate&) {}
  static HeaderDate DateOf(const Carried&) { return {}; }

 private:
  OpusToday today_;
};

// The FrontDoor style: the date of the last header, moved on at midnight.
class FrontDoorDating {
 public:
  static constexpr LogStyle STYLE = LogStyle::FrontDoor;
  static constexpr int NAME_COLUMN = FRONTDOOR_NAME_COLUMN;
  using Carried = HeaderDate;

  explicit FrontDoorDating(const OpusToday&) {}
  bool Date(std::string_view trimmed, LineStamp& stamp) {
    return DateFrontDoorLine(trimmed, carried_, stamp);
  }
  // What the lines so far carry to the next: a reading that starts there
  // with it dates every line after as one from the log's start does.
  const Carried& State() const { return carried_; }
  void StartFrom(const HeaderDate& carried) { carried_ = carried; }
  static HeaderDate DateOf(const Carried& carried) { return carried; }

 private:
  HeaderDate carried_;
};

// Calls read(OpusDating(today)) or read(FrontDoorDating(today)) for the
// style, and returns what it returns; for an Unknown style, unknown().
template <typename Read, typename Unknown>
auto ForLogStyle(LogStyle style, const OpusToday& today, Read read, Unknown unknown) {
  switch (style) {
    case LogStyle::Opus:
      return read(OpusDating(today));
    case LogStyle::FrontDoor:
      return read(FrontDoorDating(today));
    case LogStyle::Unknown:
      break;
  }
  return unknown();
}

}  // namespace zorvand::log
