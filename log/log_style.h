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
#include "log/key_search.h"
#include "log/line_stamp.h"
#include "log/log_line.h"
#include "log/opus_lines.h"
#include "platform/simd/plain.h"
#include "platform/simd/sse2.h"
#include "platform/tuning.h"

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

// The TextForm of a stamp form's first sixteen characters ("9" a digit,
// any other character itself), the positions of skip left out.
constexpr platform::plain::TextForm StampForm(std::string_view form, std::uint32_t skip = 0) {
  platform::plain::TextForm text;
  for (std::size_t i = 0; i < form.size() && i < 16; ++i) {
    bool digit = form[i] == '9';
    text.Base[i] = static_cast<std::uint8_t>(digit ? '0' : form[i]);
    text.Span[i] = digit ? 9 : 0;
    text.Mask |= std::uint32_t{1} << i;
  }
  text.Mask &= ~skip;
  return text;
}

// Each style's stamp columns as the log writes them (its STAMP_FORMS, a
// "9" for a digit): a dated line whose columns are those
// (HasPlainStamp) is searched for the keys from the column after them
// when no key can begin within them (KeySearch::NoneBeginsWithin), as a
// key found there would have to: a third of a FrontDoor line, more of an
// Opus one, that the search need not look at.

// The Opus style: every line carries its own date, against the day of the
// scan; nothing is carried from line to line.
class OpusDating {
 public:
  static constexpr LogStyle STYLE = LogStyle::Opus;
  static constexpr int NAME_COLUMN = OPUS_NAME_COLUMN;
  // "> 14 Jan 08:05:30 ", in each month.
  static constexpr std::size_t STAMP_LENGTH = 18;
  static constexpr std::string_view STAMP_FORMS[] = {
      "> 99 JAN 99:99:99 ", "> 99 FEB 99:99:99 ", "> 99 MAR 99:99:99 ", "> 99 APR 99:99:99 ",
      "> 99 MAY 99:99:99 ", "> 99 JUN 99:99:99 ", "> 99 JUL 99:99:99 ", "> 99 AUG 99:99:99 ",
      "> 99 SEP 99:99:99 ", "> 99 OCT 99:99:99 ", "> 99 NOV 99:99:99 ", "> 99 DEC 99:99:99 "};
  // Of a line that the style dated, whose month the dating has checked.
  static bool HasPlainStamp(std::string_view trimmed, platform::Tuning tuning) {
    static constexpr platform::plain::TextForm FORM = StampForm(STAMP_FORMS[0], 0b11100000);
    bool head = platform::TakesSse2(tuning) ? platform::sse2::FitsForm(trimmed.data(), FORM)
                                            : platform::plain::FitsForm(trimmed.data(), FORM);
    return head && trimmed[16] >= '0' && trimmed[16] <= '9' && trimmed[17] == ' ';
  }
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
  // "> 08:05:30  ".
  static constexpr std::size_t STAMP_LENGTH = 12;
  static constexpr std::string_view STAMP_FORMS[] = {"> 99:99:99  "};
  static bool HasPlainStamp(std::string_view trimmed, platform::Tuning tuning) {
    static constexpr platform::plain::TextForm FORM = StampForm(STAMP_FORMS[0]);
    return platform::TakesSse2(tuning) ? platform::sse2::FitsForm(trimmed.data(), FORM)
                                       : platform::plain::FitsForm(trimmed.data(), FORM);
  }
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

// Whether no key of search can begin within the style's stamp columns.
template <typename Dating>
bool NoKeyInStamps(const KeySearch& search) {
  for (std::string_view form : Dating::STAMP_FORMS) {
    if (!search.NoneBeginsWithin(form)) return false;
  }
  return true;
}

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
