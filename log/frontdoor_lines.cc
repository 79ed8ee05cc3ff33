#include "log/frontdoor_lines.h"

#include <algorithm>

#include "core/text_utils.h"
#include "log/log_line.h"
#include "log/month_names.h"

namespace zorvand::log {
namespace {

core::ShortText<2> Columns2(std::string_view line, std::size_t first) {
  const char part[2] = {RaisedColumn(line, first), RaisedColumn(line, first + 1)};
  return std::string_view(part, 2);
}

void ReadHeader(std::string_view line, HeaderDate& carried) {
  carried.HeaderDay = Columns2(line, 17);
  carried.HeaderYear = Columns2(line, 24);
  const char monthText[3] = {RaisedColumn(line, 20), RaisedColumn(line, 21),
                             RaisedColumn(line, 22)};
  carried.HeaderMonth = static_cast<std::int16_t>(LookUpMonth(std::string_view(monthText, 3)));
}

// A carried part is two characters once a header has set it; before the
// first header it is empty and padded, as the date is formed for every line.
template <std::size_t Max>
void PadCarried(core::ShortText<Max>& part) {
  if (part.Length() < 2) part = core::ZeroPad2(part.View());
}

}  // namespace

bool DateFrontDoorLine(std::string_view logLine, HeaderDate& carried, LineStamp& stamp) {
  if (logLine.size() < MIN_EXAMINED_LENGTH) return false;
  if (logLine.substr(0, DATE_HEADER_MARK.size()) == DATE_HEADER_MARK) ReadHeader(logLine, carried);
  PadCarried(carried.HeaderYear);
  PadCarried(carried.HeaderDay);
  if (carried.HeaderMonth < 1 || carried.HeaderMonth > 12) return false;
  if (logLine[0] != '>') return false;

  std::string_view year = carried.HeaderYear.View();
  std::string_view month = MonthPart(carried.HeaderMonth);
  std::string_view day = carried.HeaderDay.View();
  char* out = stamp.Chars.data();
  const char date[6] = {year[0], year[1], month[0], month[1], day[0], day[1]};
  std::copy_n(date, 6, out);
  static constexpr std::size_t TIME_COLUMNS[6] = {3, 4, 6, 7, 9, 10};
  for (std::size_t i = 0; i < 6; ++i) out[6 + i] = RaisedColumn(logLine, TIME_COLUMNS[i]);
  return true;
}

}  // namespace zorvand::log
