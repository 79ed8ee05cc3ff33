#include "history/written_line.h"

#include <bit>
#include <cstdint>

#include "core/history_table.h"
#include "platform/simd/plain.h"
#include "platform/simd/sse2.h"
#include "platform/tuning.h"

namespace zorvand::history {
namespace {

// Characters that, first in a name, make the writer add an apostrophe or
// the reader take one off (see history_csv.h).
bool GuardedFirstCharacter(char c) {
  return c == '\'' || c == '=' || c == '+' || c == '-' || c == '@';
}

// A name up to its comma, which is passed over: printable ASCII but the
// comma and the quote (which a field in quotes would hold) is a name's own
// character, the comma ends it, and anything else sends the line to the
// full reader. A name longer than the history holds is the full reader's
// to cut.
bool ReadName(const char*& at, const char* end, std::string_view& name) {
  const char* start = at;
  if (at < end && GuardedFirstCharacter(*at)) return false;
  at = written_line_parts::NameEnd(at, end, platform::BestTuning());
  if (at == end || *at != ',') return false;
  name = {start, static_cast<std::size_t>(at - start)};
  if (name.size() > core::HISTORY_NAME_MAX) return false;
  ++at;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A count as the writer writes one, "0" or no leading zero, and short
// enough to fit in 64 bits without a test (19 digits), then `after`. A
// count beyond the history's largest is the full reader's to stop there.
bool ReadCount(const char*& at, const char* end, char after, std::uint64_t& count) {
  const char* start = at;
  count = 0;
  while (at < end && IsDigit(*at)) count = count * 10 + static_cast<unsigned>(*at++ - '0');
  std::ptrdiff_t digits = at - start;
  if (digits == 0 || digits > 19 || (digits > 1 && *start == '0')) return false;
  if (count > core::MAX_HISTORY_COUNT) return false;
  if (at == end || *at != after) return false;
  ++at;
  return true;
}

// The door's place, 1 to 100, written without leading zeros, then a comma.
bool ReadPlace(const char*& at, const char* end, int& place) {
  place = 0;
  const char* start = at;
  while (at < end && IsDigit(*at) && at - start < 3) place = place * 10 + (*at++ - '0');
  if (at == start || *start == '0' || place > 100) return false;
  if (at == end || *at != ',') return false;
  ++at;
  return true;
}

}  // namespace

namespace written_line_parts {

const char* NameEnd(const char* at, const char* end, platform::Tuning tuning) {
  if (platform::TakesSse2(tuning)) return platform::sse2::FindNameStop(at, end);
  return platform::plain::FindNameStop(at, end);
}

}  // namespace written_line_parts

bool ReadWrittenLine(std::string_view text, std::size_t at, WrittenLine& line) {
  constexpr std::size_t DATE_LENGTH = 10;
  const char* p = text.data() + at;
  const char* end = text.data() + text.size();
  if (end - p <= static_cast<std::ptrdiff_t>(DATE_LENGTH) || p[DATE_LENGTH] != ',') return false;
  line.DateText = {p, DATE_LENGTH};
  p += DATE_LENGTH + 1;
  if (!ReadPlace(p, end, line.DoorPlace)) return false;
  if (!ReadName(p, end, line.DoorName) || !ReadName(p, end, line.CallerName)) return false;
  if (!ReadCount(p, end, ',', line.Entries) || !ReadCount(p, end, ',', line.Visits) ||
      !ReadCount(p, end, '\n', line.Minutes)) {
    return false;
  }
  line.End = static_cast<std::size_t>(p - text.data());
  return true;
}

}  // namespace zorvand::history
