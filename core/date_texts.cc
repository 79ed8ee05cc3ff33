/*
 * Forms the date and time texts, both the packed ones for stamps and the ones the bulletins show.
 * Each part goes through TwoDigits or YearPart, so parts have a fixed width and simply follow one
 * another. With the largest unit first, stamps of one century sort as text in order of time.
 */
#include "core/date_texts.h"

#include "core/text_utils.h"

namespace zorvand::core {
namespace {

Text TwoDigits(int value) { return ZeroPad2(DecimalText(value).View()); }

}  // namespace

ShortText<2> YearPart(const platform::LocalTime& now) {
  Text year = DecimalText(now.Year);
  // The min keeps the start within the text, since substr throws on a start past the end. A year
  // 987 passes on only its "7".
  return ZeroPad2(year.View().substr(std::min<std::size_t>(2, year.Length()), 2));
}

DateText TodayDateText(const platform::LocalTime& now) {
  DateText date = YearPart(now);
  date.Append(TwoDigits(now.Month).View());
  date.Append(TwoDigits(now.Day).View());
  return date;
}

TimeText NowTimeText(const platform::LocalTime& now) {
  TimeText time = TwoDigits(now.Hour);
  time.Append(TwoDigits(now.Minute).View());
  time.Append(TwoDigits(now.Second).View());
  return time;
}

std::optional<DateFormat> DateFormatNamed(std::string_view value) {
  static constexpr struct {
    std::string_view Name;
    DateFormat Form;
  } FORMS[] = {{"YY/MM/DD", DateFormat::YyMmDd},
               {"DD/MM/YY", DateFormat::DdMmYy},
               {"MM/DD/YY", DateFormat::MmDdYy},
               {"YYYY-MM-DD", DateFormat::YyyyMmDd}};
  for (const auto& form : FORMS) {
    // The match is exact: lower case or a trailing space finds nothing.
    if (form.Name == value) return form.Form;
  }
  return std::nullopt;
}

std::string DateInFormat(const Date& date, DateFormat format) {
  std::string day(TwoDigits(date.Day).View());
  std::string month(TwoDigits(date.Month).View());
  if (format == DateFormat::YyyyMmDd) {
    std::string year(DecimalText(date.Year).View());
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    return year + "-" + month + "-" + day;
  }
  // YearPart takes a clock reading but uses only its year, so the other parts may stay zero.
  platform::LocalTime clock{};
  clock.Year = date.Year;
  std::string year(YearPart(clock).View());
  if (format == DateFormat::DdMmYy) return day + "/" + month + "/" + year;
  if (format == DateFormat::MmDdYy) return month + "/" + day + "/" + year;
  // What remains is YyMmDd.
  return year + "/" + month + "/" + day;
}

}  // namespace zorvand::core
