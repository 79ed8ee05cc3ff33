// The stamp of a log line: its LineDate (YYMMDD) followed by its LineTime
// (HHMMSS), as the dating step of the log's style forms it, and the test
// that decides whether a line is newer than the previous run and not newer
// than this run's moment (core/run_moment.h).
//
// Stamps are compared as plain text, character by character by their codes.
// Nothing checks that a part holds digits: whatever stands in the log's
// columns goes into the stamp and sorts by its codes. So a line whose
// two-digit year sorts after the moment's (a FrontDoor line of 1980-1999
// read in this century) is later than every moment and is never credited.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/run_state.h"
#include "log/log_line.h"

namespace zorvand::log {

inline constexpr std::size_t STAMP_LENGTH = 12;

struct LineStamp {
  std::array<char, STAMP_LENGTH> Chars{};

  std::string_view View() const { return std::string_view(Chars.data(), STAMP_LENGTH); }
  std::string_view LineDate() const { return View().substr(0, 6); }
  std::string_view LineTime() const { return View().substr(6, 6); }
};

// LastRunDate followed by LastRunTime; empty after the statistics have just
// been initialised.
core::ShortText<12> LastRunStamp(const core::RunState& state);

// The first count (at most 8) characters of text as a number that orders as
// the text does, character by character by code.
constexpr std::uint64_t TextOrderKey(const char* text, std::size_t count) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < count; ++i) key = key << 8 | static_cast<unsigned char>(text[i]);
  return key;
}

// The eight bytes of a number in the other order (one instruction where the
// processor has one, as compilers see this form for what it is).
constexpr std::uint64_t ByteSwap64(std::uint64_t x) {
  x = (x & 0x00000000FFFFFFFF) << 32 | (x & 0xFFFFFFFF00000000) >> 32;
  x = (x & 0x0000FFFF0000FFFF) << 16 | (x & 0xFFFF0000FFFF0000) >> 16;
  return (x & 0x00FF00FF00FF00FF) << 8 | (x & 0xFF00FF00FF00FF00) >> 8;
}

// TextOrderKey of count (4 or 8) characters held as a number with the first
// in the lowest byte: the bytes in the other order.
constexpr std::uint64_t OrderKeyOf(std::uint64_t characters, std::size_t count) {
  return ByteSwap64(characters) >> (64 - 8 * count);
}

// Sets the stamp from its first eight characters and its last four, each
// held with the first character in the lowest byte.
inline void SetStamp(LineStamp& stamp, std::uint64_t head, std::uint32_t tail) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(stamp.Chars.data(), &head, 8);
    std::memcpy(stamp.Chars.data() + 8, &tail, 4);
  } else {
    for (std::size_t i = 0; i < 8; ++i) stamp.Chars[i] = static_cast<char>(head >> (8 * i));
    for (std::size_t i = 0; i < 4; ++i) stamp.Chars[8 + i] = static_cast<char>(tail >> (8 * i));
  }
}

// From "HH:MM:SS" held as EightCharacters gives it: the two characters of
// the hour, and the four of the minute and second.
constexpr std::uint64_t HourPart(std::uint64_t clock) { return clock & 0xFFFF; }
constexpr std::uint32_t MinuteSecondPart(std::uint64_t clock) {
  return static_cast<std::uint32_t>((clock >> 24 & 0xFFFF) | (clock >> 32 & 0xFFFF0000));
}

// True when the line stamp is strictly greater than the last-run stamp as
// text: the first differing character decides by its code (0x80 and above
// sort after ASCII), and a text that is the beginning of the other is the
// smaller. Every non-empty stamp is newer than an empty last run.
inline bool IsNewerThanLastRun(std::string_view lineStamp, std::string_view lastRunStamp) {
  if (lineStamp.size() == STAMP_LENGTH && lastRunStamp.size() == STAMP_LENGTH) {
    // The usual case, once per dated line: two words instead of a loop.
    std::uint64_t line = TextOrderKey(lineStamp.data(), 8);
    std::uint64_t lastRun = TextOrderKey(lastRunStamp.data(), 8);
    if (line != lastRun) return line > lastRun;
    return TextOrderKey(lineStamp.data() + 8, 4) > TextOrderKey(lastRunStamp.data() + 8, 4);
  }
  // std::char_traits<char> compares as unsigned char, so codes decide.
  return lineStamp.compare(lastRunStamp) > 0;
}

// What a dated line is to a run.
enum class Newness : std::uint8_t {
  Older,  // not newer than the last run
  Newer,  // newer than the last run, and not newer than the run's moment
  Later,  // newer than the run's moment: left for the next run
};

// The test of every dated line of a scan: newer than the last run
// (IsNewerThanLastRun) and, once the run has taken its moment, not newer
// than the moment, which the line is left for the next run to credit. Each
// bound is turned into numbers once; an empty moment bounds nothing (a scan
// used on its own, before any moment is taken). Both readings of a log,
// in turn and in windows, take the one test of ScanLineTest.
class NewerLineTest {
 public:
  // dayAfterStamp and dayBeforeStamp are the moment a day later and a day
  // earlier, for HoldsBack and LongBefore; empty with an empty moment.
  NewerLineTest(std::string_view lastRunStamp, std::string_view momentStamp,
                std::string_view dayAfterStamp = "", std::string_view dayBeforeStamp = "")
      : lastRun_(lastRunStamp),
        moment_(momentStamp),
        dayAfter_(dayAfterStamp),
        dayBefore_(dayBeforeStamp),
        bounded_(!momentStamp.empty()) {}

  Newness Classify(const LineStamp& line) const {
    std::uint64_t head = OrderKeyOf(CharactersAt<8>(line.Chars.data()), 8);
    if (!lastRun_.IsBefore(line, head)) return Newness::Older;
    return bounded_ && moment_.IsBefore(line, head) ? Newness::Later : Newness::Newer;
  }
  bool IsNewer(const LineStamp& line) const { return Classify(line) == Newness::Newer; }

  // Whether a Later line is one the next run is to credit, and so holds
  // back where the next run starts reading (log/resume_point.h): dated at
  // most a day after the moment. One dated further ahead (an Opus line
  // from a year ago, a FrontDoor line of the 1990s, a node whose clock
  // runs days ahead) does not.
  bool HoldsBack(const LineStamp& line) const {
    std::uint64_t head = OrderKeyOf(CharactersAt<8>(line.Chars.data()), 8);
    return bounded_ && !dayAfter_.IsBefore(line, head);
  }
  // Whether a line is dated more than a day before the moment
  // (log/resume_point.h PlaceRules).
  bool LongBefore(const LineStamp& line) const {
    std::uint64_t head = OrderKeyOf(CharactersAt<8>(line.Chars.data()), 8);
    return bounded_ && dayBefore_.IsAfter(line, head);
  }

 private:
  // One stamp that lines are compared with.
  class Bound {
   public:
    explicit Bound(std::string_view stamp) : text_(stamp), whole_(stamp.size() == STAMP_LENGTH) {
      if (whole_) {
        head_ = TextOrderKey(stamp.data(), 8);
        tail_ = TextOrderKey(stamp.data() + 8, 4);
      }
    }
    // Whether the line's stamp is greater than this one as text; head is
    // the OrderKeyOf its first eight characters.
    bool IsBefore(const LineStamp& line, std::uint64_t head) const {
      if (!whole_) return IsNewerThanLastRun(line.View(), text_.View());
      if (head != head_) return head > head_;
      return OrderKeyOf(CharactersAt<4>(line.Chars.data() + 8), 4) > tail_;
    }
    // Whether the line's stamp is less than this one as text (a stamp of
    // another length than twelve: never).
    bool IsAfter(const LineStamp& line, std::uint64_t head) const {
      if (!whole_) return false;
      if (head != head_) return head < head_;
      return OrderKeyOf(CharactersAt<4>(line.Chars.data() + 8), 4) < tail_;
    }

   private:
    core::ShortText<STAMP_LENGTH> text_;
    bool whole_;
    std::uint64_t head_ = 0;
    std::uint64_t tail_ = 0;
  };

  Bound lastRun_;
  Bound moment_;
  Bound dayAfter_;
  Bound dayBefore_;
  bool bounded_;
};

// MomentDate followed by MomentTime; empty until the run takes its moment.
core::ShortText<12> MomentStamp(const core::RunState& state);

// The moment's stamp days later (days may be negative): the date moved on,
// the same time; empty with an empty moment. A moment that is no date
// (never taken from a clock) stays as it is.
core::ShortText<12> DaysAfter(std::string_view momentStamp, int days);

// The test of the lines of this run: newer than its last-run stamp and not
// newer than its moment.
NewerLineTest ScanLineTest(const core::RunState& state);

}  // namespace zorvand::log
