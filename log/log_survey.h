// A look at how the lines of a log are dated, apart from the scan and
// without crediting anything: each line is read as the scan reads it and
// dated in both styles, each as the scan would date a log of that style.
// A normal run looks so far as the first line its own style dates, to warn
// of a log that CONFIG.RA's style dates not at all; the check reads every
// log whole.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "log/line_stamp.h"
#include "log/opus_lines.h"
#include "platform/platform.h"

namespace zorvand::log {

// The styles of CONFIG.RA's LogFormat.
inline constexpr std::uint8_t OPUS_STYLE = 0;
inline constexpr std::uint8_t FRONTDOOR_STYLE = 1;

// Whether the log scan knows the style: any other value reads no line.
constexpr bool IsKnownStyle(std::uint8_t style) {
  return style == OPUS_STYLE || style == FRONTDOOR_STYLE;
}
// "Opus" or "FrontDoor", as a sysop names the styles.
std::string_view StyleName(std::uint8_t style);
// The style that is not this one.
constexpr std::uint8_t OtherStyle(std::uint8_t style) {
  return style == OPUS_STYLE ? FRONTDOOR_STYLE : OPUS_STYLE;
}

struct SurveyedLine {
  std::uint64_t Number = 0;  // from 1
  LineStamp Stamp;
  std::string Text;  // the line as read
};

struct LogSurvey {
  std::uint64_t Lines = 0;
  // The lines that each style dates, by style.
  std::array<std::uint64_t, 2> DatedIn{};
  // Of the lines the configured style dates: those newer than the last
  // run and not after the run's moment (NewerLineTest), the first and the
  // last.
  std::uint64_t Newer = 0;
  std::optional<SurveyedLine> FirstDated;
  std::optional<SurveyedLine> LastDated;
};

struct SurveyPlan {
  std::uint8_t Style = OPUS_STYLE;  // the configured one, a known style
  OpusToday Today;
  NewerLineTest Newer{"", ""};
  // Stops after the first line that the configured style dates.
  bool StopAtFirstDated = false;
};

// Each line trimmed of spaces as the scan trims it, followed by the line
// reader's padding, and whether the configured style dates it.
using SurveyVisit = std::function<void(std::string_view trimmed, bool dated)>;

// Reads file from its start. Read failures throw platform::IoError.
LogSurvey SurveyLog(platform::InputFile& file, std::string_view path, const SurveyPlan& plan,
                    const SurveyVisit& visit = {});

// For a log of which style dates no line while the other style dates some,
// from which a run in that style counts nothing: how many lines the other
// style dates. Nothing for any other log, or for a style the scan does not
// know. Reads no further than the first line that style dates, which in a
// log of that style is one of its first.
std::optional<std::uint64_t> DatedOnlyInTheOtherStyle(platform::InputFile& file,
                                                      std::string_view path, std::uint8_t style);

}  // namespace zorvand::log
