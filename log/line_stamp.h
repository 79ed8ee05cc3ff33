// The stamp of a log line: its LineDate (YYMMDD) followed by its LineTime
// (HHMMSS), as the dating step of the log's style forms it, and the test
// that decides whether a line is newer than the previous run.
//
// Stamps are compared as plain text, character by character by their codes.
// Nothing checks that a part holds digits: whatever stands in the log's
// columns goes into the stamp and sorts by its codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/run_state.h"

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

}  // namespace zorvand::log
