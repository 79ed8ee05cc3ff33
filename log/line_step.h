// The work on one line of a log, written once for both readings (in turn,
// log_scan.cc, and in windows, window_reading.h): the line is trimmed of
// spaces, passed over when shorter than MIN_EXAMINED_LENGTH, dated in the
// log's style (log_style.h), tested against the last run and the run's
// moment (NewerLineTest) and, when newer, searched for the texts that
// attribution looks for, past its stamp columns where no text can begin
// in them (log_style.h). The reading says what becomes of it, as a Reading
// with:
//
//   void Line();        every line, before anything else
//   void NotNewer(const LineStamp&, Newness, std::string_view line,
//                 const HeaderDate& before);
//                       a dated line that is Older or Later (line as read),
//                       and what the lines before carried to it
//   void Newer(const LineStamp&, const SearchedLine&);
//                       a newer line, with what the search found in it
//                       (nothing found: NOTHING_FOUND)
//
// The reading in turn applies each line at once; a window writes down the
// lines that matter for the scan's thread to apply (window_reading.h).
#pragma once

#include <string_view>

#include "log/attribution.h"
#include "log/key_search.h"
#include "log/line_stamp.h"
#include "log/log_line.h"

namespace zorvand::log {

// What a newer line in which the search finds no text holds.
inline const SearchedLine NOTHING_FOUND{};

template <typename Dating>
class LineStep {
 public:
  using Carried = typename Dating::Carried;

  // search and keys are the attribution's, or a helper's copies of them.
  LineStep(Dating dating, const NewerLineTest& test, KeySearch& search, const AttributionKeys& keys)
      : dating_(dating),
        test_(test),
        search_(search),
        keys_(keys),
        skipStamps_(keys.NoKeyInStamps[static_cast<int>(Dating::STYLE)]),
        tuning_(search.Tuning()) {}

  const NewerLineTest& Test() const { return test_; }
  Dating& Dates() { return dating_; }
  // What the lines before the last one taken carried to it: where a reading
  // that starts at that line starts from (Dating::StartFrom).
  const Carried& BeforeLastLine() const { return beforeLast_; }

  // Inline, so that the reading's loop over the lines keeps what the step
  // needs in registers.
  template <typename Reading>
  [[gnu::always_inline]] void Take(std::string_view line, Reading& reading) {
    reading.Line();
    beforeLast_ = dating_.State();
    std::string_view trimmed = TrimSpaces(line);
    if (trimmed.size() < MIN_EXAMINED_LENGTH) return;
    LineStamp stamp;
    if (!dating_.Date(trimmed, stamp)) return;
    Newness newness = test_.Classify(stamp);
    if (newness != Newness::Newer) {
      return reading.NotNewer(stamp, newness, line, Dating::DateOf(beforeLast_));
    }
    // The search raises what it looks at, and the dating took its few
    // columns raised already: no line is raised in full.
    std::size_t from =
        skipStamps_ && Dating::HasPlainStamp(trimmed, tuning_) ? Dating::STAMP_LENGTH : 0;
    search_.SearchRaising(trimmed, from);
    if (search_.Found().empty()) return reading.Newer(stamp, NOTHING_FOUND);
    reading.Newer(stamp, keys_.ReadSearch(search_, trimmed, Dating::NAME_COLUMN));
  }

 private:
  Dating dating_;
  const NewerLineTest test_;
  KeySearch& search_;
  const AttributionKeys& keys_;
  bool skipStamps_;
  platform::Tuning tuning_;
  Carried beforeLast_{};
};

}  // namespace zorvand::log
