// The members of the document, in the order the manual page lists them.
#include "json/statistics_json.h"

#include <array>

#include "core/calendar.h"
#include "core/listed_callers.h"
#include "core/text_utils.h"
#include "history/history_period.h"
#include "json/json_writer.h"
#include "report/period_ranking.h"
#include "screens/average_text.h"
#include "screens/period_texts.h"
#include "screens/printed_name.h"
#include "screens/ranking_rows.h"

namespace zorvand::json {
namespace {

// Two-digit fields of a six-digit text, or nothing when it is not one.
std::optional<std::array<int, 3>> SixDigits(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  auto pair = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return std::array<int, 3>{pair(0), pair(2), pair(4)};
}

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

void OptionalString(JsonWriter& writer, const std::optional<std::string>& text) {
  if (text) {
    writer.String(*text);
  } else {
    writer.Null();
  }
}

// A name from outside, as the bulletins print it, without its padding.
std::string ShownName(std::string_view name) {
  core::Text printed = screens::PrintedName(name);
  return std::string(
      core::TrimTrailingSpaces(core::TrimLeadingSpaces(printed.View()).View()).View());
}

// A since-date the statistics do not hold is null, and the average that of
// one day, as the bulletins of the next run, which dates it, show it.
void Figures(JsonWriter& writer, std::int16_t uses, const core::DateText& since,
             const core::Date& averagesDay) {
  writer.Key("entries");
  writer.Integer(uses);
  writer.Key("since");
  OptionalString(writer, IsoDate(since.View()));
  writer.Key("averagePerDay");
  std::uint16_t days = since.Empty() ? 1 : screens::AverageDaySpan(since.View(), averagesDay);
  writer.Number(screens::AverageText(uses, days).View());
}

void Doors(JsonWriter& writer, const core::RunState& state, const core::Date& averagesDay) {
  writer.Key("doors");
  writer.BeginArray();
  for (const screens::ListedSlot& row : screens::ListedDoors(state, core::MAX_DOORS)) {
    const core::DoorSlot& door = state.Doors[row.Slot];
    writer.BeginObject();
    writer.Key("rank");
    writer.Integer(row.Rank);
    writer.Key("place");
    writer.Integer(door.Place);
    writer.Key("name");
    writer.String(ShownName(core::ProperCase(door.Name.View()).View()));
    Figures(writer, door.Uses, door.Since, averagesDay);
    writer.EndObject();
  }
  writer.EndArray();
}

void Callers(JsonWriter& writer, const core::RunState& state, const core::Date& averagesDay) {
  writer.Key("callers");
  writer.BeginArray();
  for (const screens::ListedSlot& row : screens::ListedUsers(state, core::MAX_USERS)) {
    const core::UserSlot& user = state.Users[row.Slot];
    writer.BeginObject();
    writer.Key("rank");
    writer.Integer(row.Rank);
    writer.Key("name");
    writer.String(ShownName(core::ProperCase(user.Name.View()).View()));
    Figures(writer, user.Uses, user.Since, averagesDay);
    writer.EndObject();
  }
  writer.EndArray();
}

void PeriodFigures(JsonWriter& writer, const report::PeriodFigures& figures) {
  writer.Key("entries");
  writer.Integer(static_cast<std::int64_t>(figures.Entries));
  writer.Key("visits");
  writer.Integer(static_cast<std::int64_t>(figures.Visits));
  writer.Key("minutes");
  writer.Integer(static_cast<std::int64_t>(figures.Minutes));
  writer.Key("minutesPerVisit");
  writer.Number(screens::MinutesPerVisitText(figures.Minutes, figures.Visits).View());
}

// The doors and the listed callers of the days that end with the day of
// the last run, as the history bulletins rank them.
void Period(JsonWriter& writer, std::string_view key, const core::RunState& state,
            const core::Date& lastDay, int days) {
  history::HistoryPeriod period = history::PeriodEndingOn(lastDay, days);
  writer.Key(key);
  writer.BeginObject();
  writer.Key("from");
  writer.String(core::IsoDateText(period.First));
  writer.Key("to");
  writer.String(core::IsoDateText(period.Last));
  writer.Key("doors");
  writer.BeginArray();
  int rank = 1;
  for (const report::PeriodDoor& door : report::DoorsByEntries(state.History, period)) {
    writer.BeginObject();
    writer.Key("rank");
    writer.Integer(rank++);
    writer.Key("place");
    writer.Integer(door.DoorPlace);
    writer.Key("name");
    writer.String(ShownName(core::ProperCase(door.Name).View()));
    PeriodFigures(writer, door.Figures);
    writer.EndObject();
  }
  writer.EndArray();
  writer.Key("callers");
  writer.BeginArray();
  rank = 1;
  for (const report::PeriodCaller& caller : report::CallersByMinutes(state.History, period)) {
    if (!core::IsListedCaller(state, caller.Name)) continue;
    writer.BeginObject();
    writer.Key("rank");
    writer.Integer(rank++);
    writer.Key("name");
    writer.String(ShownName(core::ProperCase(caller.Name).View()));
    PeriodFigures(writer, caller.Figures);
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
}

}  // namespace

std::optional<std::string> IsoDate(std::string_view dateText) {
  std::optional<core::Date> date = core::ReadDateText(dateText);
  if (!date) return std::nullopt;
  return core::IsoDateText(*date);
}

std::optional<std::string> IsoTime(std::string_view timeText) {
  std::optional<std::array<int, 3>> digits = SixDigits(timeText);
  if (!digits || (*digits)[0] > 23 || (*digits)[1] > 59 || (*digits)[2] > 59) return std::nullopt;
  return TwoDigits((*digits)[0]) + ":" + TwoDigits((*digits)[1]) + ":" + TwoDigits((*digits)[2]);
}

core::Date AveragesDay(const core::RunState& state, const platform::LocalTime& now) {
  std::optional<core::Date> lastRun = core::ReadDateText(state.LastRunDate.View());
  return lastRun ? *lastRun : core::DateOf(now);
}

std::string StatisticsDocument(const core::RunState& state, const core::Date& averagesDay) {
  JsonWriter writer;
  writer.BeginObject();
  writer.Key("schema");
  writer.Integer(SCHEMA_VERSION);
  writer.Key("program");
  writer.String("ZorVand " + std::string(state.ProgramVersion.View()));
  writer.Key("system");
  writer.String(ShownName(state.Bbs.BbsSystemName.View()));
  writer.Key("sysop");
  writer.String(ShownName(state.Bbs.BbsSysopName.View()));
  std::optional<std::string> date = IsoDate(state.LastRunDate.View());
  std::optional<std::string> time = IsoTime(state.LastRunTime.View());
  writer.Key("lastRun");
  OptionalString(writer, date && time ? std::optional(*date + "T" + *time) : std::nullopt);
  writer.Key("statisticsSince");
  OptionalString(writer, IsoDate(state.StartDate.View()));
  Doors(writer, state, averagesDay);
  Callers(writer, state, averagesDay);
  if (state.Settings.HistoryOn) {
    Period(writer, "week", state, averagesDay, history::WEEK_DAYS);
    Period(writer, "month", state, averagesDay, history::MONTH_DAYS);
  }
  writer.EndObject();
  return writer.Text();
}

}  // namespace zorvand::json
