// Door use attribution: follows the caller on line from log line to log
// line and credits each door entry once per call, to the door and to that
// caller. Both log styles use it alike; they differ only in the column where
// a caller's name starts.
//
// The caller, as it moves from line to line:
//
//   CurrentCaller   the line holds                      after
//   empty           "ON-LINE "                          the name from the line
//   empty           no "ON-LINE "                       empty, nothing credited
//   a name          "USER OFF-LINE", or "ON-LINE"       empty, or at once the name
//                   without "BACK"                      from the line if it holds
//                                                       "ON-LINE "
//   a name          "ON-LINE" and "BACK", no            the same name
//                   "USER OFF-LINE"
//   a name          none of these                       the same name
//
// Taking a name clears SeenThisCall in every door slot, so each door is
// credited at most once between two names taken.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/run_state.h"
#include "log/key_search.h"
#include "log/log_line.h"
#include "log/user_index.h"

namespace zorvand::log {

// A door that a line enters: every entry line is a visit, and the first
// visit of a call is also the entry that the statistics count.
struct DoorVisit {
  std::int16_t Slot = 0;
  bool CountedEntry = false;
};

// What the search found in one line, as the rules below read it: a scan
// that searches its lines on other threads hands these over.
struct SearchedLine {
  bool UserOffLine = false;  // "USER OFF-LINE"
  bool OnLine = false;       // "ON-LINE"
  bool Back = false;         // "BACK"
  bool OnLineSpace = false;  // "ON-LINE "
  // With OnLineSpace: the characters from the name column to two before the
  // first "ON-LINE", not raised, as a name taken from the line.
  std::string_view Name;
  // Every text found, by its number in the search (KeySearch::Found).
  std::span<const std::int16_t> Found;
};

// What the rules look for in a line: the numbers of the four texts in the
// search, and the first door slot of each text that is a door's key. Set
// once per scan; a thread that searches lines for the scan keeps a copy, so
// that it never reads the memory that the scan's thread writes.
struct AttributionKeys {
  int UserOffLine = 0;
  int OnLine = 0;
  int Back = 0;
  int OnLineSpace = 0;
  std::array<std::int16_t, KeySearch::MAX_KEYS> FirstDoorOfKey{};
  // By LogStyle (Opus, FrontDoor): whether no text can begin within the
  // style's stamp columns (log_style.h), so that the search starts after
  // them.
  std::array<bool, 2> NoKeyInStamps{};

  // Reads what search found in trimmed as the rules need it.
  SearchedLine ReadSearch(const KeySearch& search, std::string_view trimmed, int nameColumn) const;
  // Whether applying the line could change anything, whoever is on line:
  // not for one that only says a caller is back, which most lines of a call
  // do, nor for one with no door's key.
  bool CanChange(const SearchedLine& line) const;
  // The part of that test which needs no keys: whether the line may change
  // the caller on line.
  static bool MayChangeCaller(const SearchedLine& line) {
    return line.UserOffLine || (line.OnLine && !line.Back) || line.OnLineSpace;
  }
};

class Attribution {
 public:
  // Builds the search for the door keys and the index of the callers from
  // state's tables, once per scan. While it is in use, LogKey texts do not
  // change and user names change only through it.
  explicit Attribution(core::RunState& state);

  // Applies one line newer than the last run, trimmed of spaces but not
  // raised, as the scan reads it, to CurrentCaller, the DoorTable and the
  // UserTable. The rules read the line as LogLine holds it, upper-cased: the
  // search raises what it looks at, and only a name taken is raised.
  // nameColumn is where a caller's name starts in the log's style (24 Opus,
  // 13 FrontDoor); the name runs up to two characters before the first
  // "ON-LINE" and is cut to 40 characters. Door and caller credits stop at
  // 32767. trimmed must be followed by KeySearch::SEARCH_PADDING readable
  // bytes, as the line reader's lines are.
  void AttributeTrimmed(std::string_view trimmed, int nameColumn);

  // The same in two steps, for a scan that searches its lines on other
  // threads: each thread searches with a copy of Search, reads what it
  // found with a copy of Keys, and Apply applies that as AttributeTrimmed
  // would have. A line in which the search finds nothing, or nothing that
  // Keys().CanChange, changes nothing.
  const KeySearch& Search() const { return search_; }
  KeySearch& Search() { return search_; }
  const AttributionKeys& Keys() const { return keys_; }
  void Apply(const SearchedLine& line);

  // True once a new caller could not be added because all MAX_USERS slots
  // were in use; the doors kept their credits, that caller's were dropped.
  bool UserTableFull() const { return userTableFull_; }

  // The doors that the last line applied entered, in the order credited,
  // also those that this call has entered before; empty for a line that
  // enters none or has no caller on line. Valid until the next line.
  std::span<const DoorVisit> LineVisits() const {
    return std::span<const DoorVisit>(visits_.data(), visitCount_);
  }

 private:
  void TakeCaller(std::string_view name);
  void CreditDoors(std::span<const std::int16_t> found);
  void CreditCaller();
  void ClearSeenThisCall();

  core::RunState& state_;
  KeySearch search_;
  AttributionKeys keys_;
  // The door slots of each text the search looks for, in slot order: the
  // first, then the next of each; 0 ends a list.
  std::array<std::int16_t, core::MAX_DOORS + 1> nextDoorOfKey_{};
  UserIndex users_;
  LogLineBuffer name_;  // a name taken, raised
  int callerSlot_ = 0;  // the first slot of CurrentCaller once credited; 0 before
  // The slots credited since the flags were last cleared.
  bool everyFlagCleared_ = false;
  int seenCount_ = 0;
  std::array<std::int16_t, core::MAX_DOORS> seenSlots_{};
  bool userTableFull_ = false;
  int visitCount_ = 0;
  std::array<DoorVisit, core::MAX_DOORS> visits_{};
};

// Inline, as the reading in turn runs both for every line in which the
// search finds a text.
inline SearchedLine AttributionKeys::ReadSearch(const KeySearch& search, std::string_view trimmed,
                                                int nameColumn) const {
  SearchedLine line;
  line.UserOffLine = search.Position(UserOffLine) > 0;
  line.OnLine = search.Position(OnLine) > 0;
  line.Back = search.Position(Back) > 0;
  line.OnLineSpace = search.Position(OnLineSpace) > 0;
  if (line.OnLineSpace) {
    // The character just before "ON-LINE" is the space that ends the name;
    // nothing else is trimmed.
    int length = search.Position(OnLine) - nameColumn - 1;
    if (length > 0) line.Name = trimmed.substr(nameColumn - 1, length);
  }
  line.Found = search.Found();
  return line;
}

inline void Attribution::Apply(const SearchedLine& line) {
  visitCount_ = 0;
  if (line.UserOffLine || (line.OnLine && !line.Back)) state_.CurrentCaller.Clear();
  if (line.OnLineSpace && state_.CurrentCaller.Empty()) TakeCaller(line.Name);
  if (state_.CurrentCaller.Empty()) return;  // a door with nobody on line counts for nobody
  CreditDoors(line.Found);
}

}  // namespace zorvand::log
