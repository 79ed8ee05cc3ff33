/*
 * Builds log lines, door options and a CONFIG.RA image as strings, keeping no state and leaving
 * all file writing to the tests. Opus lines carry their own date, while FrontDoor lines depend on
 * a date header written before them.
 */
#include "tests/generated_log.h"

#include <iterator>

namespace zorvand::testing {
namespace {

using namespace std::chrono;

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first because c_encoding() numbers it 0.
const char* const WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string DayAndMonth(year_month_day date) {
  return Two(static_cast<int>(static_cast<unsigned>(date.day()))) + " " +
         MONTHS[static_cast<unsigned>(date.month()) - 1];
}

// Stores a length byte, then overwrites the bytes after it, so the record keeps its size only
// while the text fits; one byte limits the length to 255.
void PutText(std::string& record, std::size_t offset, const std::string& text) {
  record[offset] = static_cast<char>(text.size());
  record.replace(offset + 1, text.size(), text);
}

}  // namespace

// Pads but never cuts: 7 gives "07", 123 stays "123".
std::string Two(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

// Hours do not wrap at 24, so callers reduce seconds modulo 86400 first.
std::string Clock(int seconds) {
  return Two(seconds / 3600) + ":" + Two(seconds / 60 % 60) + ":" + Two(seconds % 60);
}

// Whole days in seconds move the date: 87000 on 18 Dec gives 19 Dec 00:10:00.
std::string OpusLogLine(sys_days day, int seconds, const std::string& text) {
  year_month_day date{day + days{seconds / 86400}};
  return "> " + DayAndMonth(date) + " " + Clock(seconds % 86400) + " RA   " + text;
}

std::string FrontDoorDateHeader(sys_days day, int node) {
  year_month_day date{day};
  return "----------  " + std::string(WEEKDAYS[weekday{day}.c_encoding()]) + " " +
         DayAndMonth(date) + " " + Two(static_cast<int>(date.year()) % 100) + ", RA 2.02 line #" +
         std::to_string(node);
}

// Drops whole days, so 87000 prints 00:10:00 with nothing to mark the new date.
std::string FrontDoorLogLine(int seconds, const std::string& text) {
  return "> " + Clock(seconds % 86400) + "  " + text;
}

// Keys and names pair by index, so both arrays must keep the same length and order.
std::string GeneratedDoorOptions() {
  std::string options;
  for (std::size_t i = 0; i < std::size(GENERATED_DOOR_KEYS); ++i) {
    options += "DOORNAME " + std::string(GENERATED_DOOR_NAMES[i]) + "\r\nDOORLOG " +
               GENERATED_DOOR_KEYS[i] + "\r\n";
  }
  return options;
}

// Fields sit at fixed offsets in a zero-filled record; logFormat goes in as a raw byte, not a
// digit character.
std::string GeneratedConfigRa(int logFormat) {
  std::string record(6331, '\0');
  PutText(record, 812, "C:\\RA\\TXT\\");
  PutText(record, 1258, "Harbour Lights BBS");
  PutText(record, 1374, "Ann Walker");
  record[1547] = static_cast<char>(logFormat);
  return record;
}

}  // namespace zorvand::testing
