// The members of the document, in the order the manual page lists them.
#include "json/statistics_json.h"

#include <array>

#include "core/calendar.h"
#include "core/text_utils.h"
#include "json/json_writer.h"

namespace zorvand::json {
namespace {

// Two-digit fields of a six-digit text, or nothing when it is not one.
std::optional<std::array<int, 3>> SixDigits(std::string_view text) {
  // The length is checked first, as the three pairs below read the positions 0 to 5 without a
  // check of their own.
  if (text.size() != 6) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Two digits become one number: "26" gives 2 * 10 + 6 = 26, so "261220" as a whole gives {26,
  // 12, 20}. Whether these can be a date or a time is left to the callers.
  auto pair = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return std::array<int, 3>{pair(0), pair(2), pair(4)};
}

// Takes 0 to 99 only: 8 gives "08", but from 100 up the first character would run past '9'.
// IsoTime keeps to this by checking its ranges before it calls.
std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// A missing text becomes null, so the member whose key is already written still gets its value and
// a reader finds the same members in each document.
void OptionalString(JsonWriter& writer, const std::optional<std::string>& text) {
  if (text) {
    writer.String(*text);
  } else {
    writer.Null();
  }
}

// A name as the report holds it, without the spaces around it.
std::string ShownName(std::string_view name) { return std::string(core::Trimmed(name).View()); }

// A since-date the statistics do not hold is null; the report averages it
// over one day, as the bulletins of the next run, which dates it, show it.
void SinceCountingFigures(JsonWriter& writer, const report::ReportRow& row) {
  writer.Key("entries");
  writer.Integer(row.Uses);
  writer.Key("since");
  OptionalString(writer, IsoDate(row.Since.View()));
  writer.Key("averagePerDay");
  writer.Number(row.AveragePerDay);
}

void PeriodFigures(JsonWriter& writer, const report::ReportRow& row, report::Ranked ranked) {
  const report::PeriodFigures& figures = row.Period;
  writer.Key("entries");
  writer.Integer(static_cast<std::int64_t>(figures.Entries));
  writer.Key("visits");
  writer.Integer(static_cast<std::int64_t>(figures.Visits));
  writer.Key("minutes");
  writer.Integer(static_cast<std::int64_t>(figures.Minutes));
  writer.Key("minutesPerVisit");
  writer.Number(report::FigureText(row, report::Figure::MinutesPerVisit));
  if (ranked == report::Ranked::Doors) {
    writer.Key("callers");
    writer.Integer(static_cast<std::int64_t>(figures.Callers));
  }
}

// Every row of a list, not only those the bulletins show: a door with its
// place in the option file, each with the figures of its list.
void Rows(JsonWriter& writer, std::string_view key, const report::RankedList& list) {
  writer.Key(key);
  writer.BeginArray();
  for (const report::ReportRow& row : list.Rows) {
    writer.BeginObject();
    writer.Key("rank");
    writer.Integer(row.Rank);
    if (list.Id.What == report::Ranked::Doors) {
      writer.Key("place");
      writer.Integer(row.Place);
    }
    writer.Key("name");
    writer.String(ShownName(row.Name));
    if (list.Id.Of == report::Span::SinceCounting) {
      SinceCountingFigures(writer, row);
    } else {
      PeriodFigures(writer, row, list.Id.What);
    }
    writer.EndObject();
  }
  writer.EndArray();
}

// The doors and the listed callers of the days that end with the report's
// day, under the period's key.
void Period(JsonWriter& writer, const report::PeriodLists& lists) {
  writer.Key(lists.Period.Key);
  writer.BeginObject();
  writer.Key("from");
  writer.String(core::IsoDateText(lists.First));
  writer.Key("to");
  writer.String(core::IsoDateText(lists.Last));
  Rows(writer, "doors", lists.Doors);
  Rows(writer, "callers", lists.Callers);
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
  // The test of digits must stand first, as the others read its content. An hour of 24 and a
  // second of 60 are both refused.
  if (!digits || (*digits)[0] > 23 || (*digits)[1] > 59 || (*digits)[2] > 59) return std::nullopt;
  return TwoDigits((*digits)[0]) + ":" + TwoDigits((*digits)[1]) + ":" + TwoDigits((*digits)[2]);
}

std::string StatisticsDocument(const report::Report& report) {
  JsonWriter writer;
  writer.BeginObject();
  writer.Key("schema");
  writer.Integer(SCHEMA_VERSION);
  writer.Key("program");
  writer.String("ZorVand " + report.Version);
  writer.Key("system");
  writer.String(ShownName(report.SystemName));
  writer.Key("sysop");
  writer.String(ShownName(report.SysopName));
  std::optional<std::string> date = IsoDate(report.LastRunDate.View());
  std::optional<std::string> time = IsoTime(report.LastRunTime.View());
  writer.Key("lastRun");
  OptionalString(writer, date && time ? std::optional(*date + "T" + *time) : std::nullopt);
  writer.Key("statisticsSince");
  OptionalString(writer, IsoDate(report.StatisticsSince.View()));
  Rows(writer, "doors", report.Doors);
  Rows(writer, "callers", report.Callers);
  for (const report::PeriodLists& lists : report.Periods) Period(writer, lists);
  writer.EndObject();
  return writer.Text();
}

}  // namespace zorvand::json
