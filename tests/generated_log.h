// Lines of the logs that the long end-to-end tests write day by day, in both
// styles, and the CONFIG.RA of the BBS they run on.
#pragma once

#include <chrono>
#include <string>

namespace zorvand::testing {

// A number as two digits, zero-padded.
std::string Two(int value);
// The time of day, HH:MM:SS, of seconds from midnight.
std::string Clock(int seconds);

// An Opus-style line at seconds from the start of day (86400 and more is a
// later day), without its line end.
std::string OpusLogLine(std::chrono::sys_days day, int seconds, const std::string& text);
// A FrontDoor-style date header of day for the given node, without line ends.
std::string FrontDoorDateHeader(std::chrono::sys_days day, int node);
// A FrontDoor-style line at seconds (of any day), without its line end.
std::string FrontDoorLogLine(int seconds, const std::string& text);

// The five doors of the generated BBS: their log keys and their names, in
// the order of their places in the option file.
inline constexpr const char* GENERATED_DOOR_KEYS[] = {"TW2002", "LORD", "BRE", "USURPER", "GWAR"};
inline constexpr const char* GENERATED_DOOR_NAMES[] = {
    "TRADE WARS 2002", "LEGEND OF THE RED DRAGON", "BARREN REALMS ELITE", "USURPER", "GLOBAL WAR"};

// The DOORNAME and DOORLOG lines of those doors, for the option file.
std::string GeneratedDoorOptions();

// CONFIG.RA of Harbour Lights BBS, its text files in C:\RA\TXT\, in the log
// style given (0 Opus, 1 FrontDoor).
std::string GeneratedConfigRa(int logFormat);

}  // namespace zorvand::testing
