#include "log/log_survey.h"

#include "log/frontdoor_lines.h"
#include "log/log_line.h"
#include "platform/line_reader.h"

namespace zorvand::log {
namespace {

// The look of a normal run mostly ends in the first lines: a small buffer
// reads no more of a large log than it needs.
constexpr std::size_t SURVEY_BUFFER_SIZE = 16 * 1024;

// The dating of one style, with what it carries from line to line.
struct StyleDating {
  std::uint8_t Style;
  const OpusToday& Today;
  HeaderDate Carried;

  bool Date(std::string_view trimmed, LineStamp& stamp) {
    if (Style == OPUS_STYLE) return DateOpusLine(trimmed, Today, stamp);
    return DateFrontDoorLine(trimmed, Carried, stamp);
  }
};

}  // namespace

std::string_view StyleName(std::uint8_t style) {
  return style == FRONTDOOR_STYLE ? "FrontDoor" : "Opus";
}

LogSurvey SurveyLog(platform::InputFile& file, std::string_view path, const SurveyPlan& plan,
                    const SurveyVisit& visit) {
  LogSurvey survey;
  StyleDating configured{plan.Style, plan.Today, {}};
  StyleDating other{OtherStyle(plan.Style), plan.Today, {}};
  platform::LineReader reader(file, path, SURVEY_BUFFER_SIZE);
  std::string_view line;
  while (reader.Next(line)) {
    ++survey.Lines;
    std::string_view trimmed = TrimSpaces(line);
    LineStamp stamp;
    LineStamp otherStamp;
    bool dated = configured.Date(trimmed, stamp);
    if (other.Date(trimmed, otherStamp)) ++survey.DatedIn[other.Style];
    if (visit) visit(trimmed, dated);
    if (!dated) continue;
    ++survey.DatedIn[plan.Style];
    if (plan.Newer.IsNewer(stamp)) ++survey.Newer;
    SurveyedLine here{survey.Lines, stamp, std::string(line)};
    if (!survey.FirstDated) survey.FirstDated = here;
    if (plan.StopAtFirstDated) break;
    survey.LastDated = std::move(here);
  }
  if (plan.StopAtFirstDated) survey.LastDated = survey.FirstDated;
  return survey;
}

std::optional<std::uint64_t> DatedOnlyInTheOtherStyle(platform::InputFile& file,
                                                      std::string_view path, std::uint8_t style) {
  if (!IsKnownStyle(style)) return std::nullopt;
  SurveyPlan plan;
  plan.Style = style;
  // Whether a line is dated does not depend on the day: any day will do.
  plan.Today = OpusTodayFor(platform::LocalTime{2000, 1, 1, 0, 0, 0});
  plan.StopAtFirstDated = true;
  LogSurvey survey = SurveyLog(file, path, plan);
  std::uint64_t other = survey.DatedIn[OtherStyle(style)];
  if (survey.DatedIn[style] > 0 || other == 0) return std::nullopt;
  return other;
}

}  // namespace zorvand::log
