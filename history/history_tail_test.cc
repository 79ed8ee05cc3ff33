#include "history/history_tail.h"

#include <gtest/gtest.h>

#include <string>

#include "core/calendar.h"
#include "platform/memory_file.h"

namespace zorvand::history {
namespace {

const std::string HEADER = "date,door,door_name,caller,entries,visits,minutes\n";

std::int64_t Day(int year, int month, int day) { return core::DayCount({year, month, day}); }

// Forty days of rows, each day's lines of another length, so that the
// blocks read from the end cut lines anywhere.
std::string Days() {
  std::string text = HEADER;
  for (std::int64_t day = Day(2026, 11, 11); day <= Day(2026, 12, 20); ++day) {
    std::string date = core::IsoDateText(core::DateOfDayCount(day));
    for (int caller = 0; caller < 1 + day % 7; ++caller) {
      text += date + ",1,TW," + std::string(1 + (day + caller) % 9, 'A') + ",1,1,5\n";
    }
  }
  return text;
}

// The held bytes read back whole and line by line, from blocks of every
// size, agree with the file.
TEST(HistoryTailTest, HeldBlocksReadAsTheFile) {
  const std::string text = Days();
  for (std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{100}}) {
    HeldTail held;
    held.StartAt(text.size(), text.substr(text.size() - block));
    for (std::uint64_t from = text.size() - block; from > 0;) {
      std::uint64_t count = std::min<std::uint64_t>(block, from);
      held.PutInFront(from - count, text.substr(from - count, count));
      from -= count;
    }
    EXPECT_EQ(held.Bytes(0, text.size()), text) << block;
    for (std::uint64_t at = 0; at < text.size(); ++at) {
      std::size_t feed = text.find('\n', at);
      ASSERT_EQ(held.AfterLineFeed(at), feed == std::string::npos ? text.size() : feed + 1)
          << "block " << block << ", at " << at;
    }
  }
}

// The lines found from the end: the first of the day wanted, and the first
// of the day cut, with the bytes the proof of the cut needs before it.
TEST(HistoryTailTest, FindsTheDaysFromTheEnd) {
  const std::string text = Days();
  static const struct {
    const char* name;
    std::int64_t firstDay;
    std::int64_t cutDay;
    std::uint64_t proof;
  } cases[] = {
      {"the last day", Day(2026, 12, 20), Day(2026, 12, 20), 0},
      {"a month, cut at its last day", Day(2026, 11, 21), Day(2026, 12, 20), 64},
      {"a month, cut at its first day", Day(2026, 11, 21), Day(2026, 11, 21), 64},
      {"a day after the last", Day(2026, 12, 21), Day(2026, 12, 21), 0},
      {"before the first", Day(2026, 1, 1), Day(2026, 11, 11), 3000},
      {"a proof longer than the days", Day(2026, 12, 19), Day(2026, 12, 20), 1u << 20},
  };
  for (const auto& c : cases) {
    platform::MemoryFile file(text);
    std::optional<HistoryTail> tail =
        ReadHistoryTail(file, text.size(), HEADER.size(), c.firstDay, c.cutDay, c.proof, "");
    ASSERT_TRUE(tail) << c.name;
    auto firstOf = [&](std::int64_t day) -> std::uint64_t {
      for (std::size_t at = HEADER.size(); at < text.size(); at = text.find('\n', at) + 1) {
        if (core::DayCount(*core::ReadIsoDate(text.substr(at, 10))) >= day) return at;
      }
      return text.size();
    };
    EXPECT_EQ(tail->FirstLine, firstOf(c.firstDay)) << c.name;
    EXPECT_EQ(tail->CutAt, firstOf(c.cutDay)) << c.name;
    std::uint64_t proofFrom = tail->CutAt > c.proof ? tail->CutAt - c.proof : 0;
    EXPECT_LE(tail->Held.Begin(), std::min<std::uint64_t>(proofFrom, tail->FirstLine)) << c.name;
    EXPECT_EQ(tail->Held.Bytes(tail->Held.Begin(), text.size()), text.substr(tail->Held.Begin()))
        << c.name;
  }
}

// A line that starts with no date is no file as the run writes it.
TEST(HistoryTailTest, ALineWithoutADateIsNoTail) {
  const std::string text =
      HEADER + "2026-12-19,1,TW,A,1,1,5\nnot a date\n2026-12-20,1,TW,A,1,1,5\n";
  platform::MemoryFile file(text);
  EXPECT_FALSE(ReadHistoryTail(file, text.size(), HEADER.size(), Day(2026, 12, 1),
                               Day(2026, 12, 20), 0, ""));
}

}  // namespace
}  // namespace zorvand::history
