#include "history/kept_rows.h"

#include <algorithm>
#include <compare>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "core/calendar.h"
#include "history/history_reader.h"

namespace zorvand::history {
namespace {

// The key that orders the rows, held beyond the line it was read from.
struct RowKey {
  core::Date Date;
  int DoorPlace = 0;
  std::string CallerName;

  auto Tied() const { return std::tie(Date, DoorPlace, CallerName); }
};

// What one part of the bytes held: its sums, and the keys of its first
// and last rows, by which the parts are seen to follow one another.
struct Part {
  std::uint64_t From = 0;
  std::uint64_t To = 0;
  ListSums* Lists = nullptr;  // the run's own for the first part
  ListSums Own;
  bool Read = false;
  bool Empty = true;
  RowKey First;
  RowKey Last;
};

void ReadPart(const HeldTail& held, std::int64_t listsFrom, Part& part) {
  std::unique_ptr<platform::InputFile> file = held.Open();
  HistoryReader reader(*file, part.From, 0, /*fromHeader=*/false);
  RowLine row;
  core::Date date;
  std::int64_t day = 0;
  bool dated = false;
  // The key of the row before.
  core::Date lastDate;
  int lastPlace = 0;
  std::string lastCaller;
  while (reader.Offset() < part.To && reader.Next(row)) {
    if (!row.AsWritten) return;
    if (part.Empty) {
      part.First = RowKey{row.Date, row.DoorPlace, std::string(row.CallerName)};
      part.Empty = false;
    } else if (std::tie(row.Date, row.DoorPlace, row.CallerName) <=
               std::make_tuple(lastDate, lastPlace, std::string_view(lastCaller))) {
      return;
    }
    lastDate = row.Date;
    lastPlace = row.DoorPlace;
    lastCaller.assign(row.CallerName);
    if (!dated || row.Date != date) {
      date = row.Date;
      day = core::DayCount(date);
      dated = true;
    }
    if (day >= listsFrom) {
      part.Lists->Add(row.Date, day, row.DoorPlace, row.DoorName, row.CallerName,
                      {row.Entries, row.Visits, row.Minutes});
    }
  }
  if (reader.Fault() || reader.Offset() != part.To) return;
  if (!part.Empty) part.Last = RowKey{lastDate, lastPlace, lastCaller};
  part.Read = true;
}

// Where the parts start: `from`, then line starts about equally apart.
std::vector<std::uint64_t> PartStarts(const HeldTail& held, std::uint64_t from, std::uint64_t to,
                                      unsigned parts) {
  std::vector<std::uint64_t> starts{from};
  for (unsigned i = 1; i < parts; ++i) {
    std::uint64_t at = from + (to - from) / parts * i;
    std::uint64_t line = held.AfterLineFeed(std::max(at, starts.back()));
    if (line >= to) break;
    if (line > starts.back()) starts.push_back(line);
  }
  return starts;
}

}  // namespace

bool SumKeptRows(const HeldTail& held, std::uint64_t from, std::uint64_t to, std::int64_t listsFrom,
                 ListSums& lists, unsigned helpers, std::uint64_t minPart) {
  if (to <= from) return to == from;
  const std::uint64_t most =
      std::max<std::uint64_t>((to - from) / std::max<std::uint64_t>(minPart, 1), 1);
  const unsigned count = static_cast<unsigned>(std::min<std::uint64_t>(helpers + 1ull, most));
  std::vector<std::uint64_t> starts = PartStarts(held, from, to, count);
  std::vector<Part> parts(starts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i].From = starts[i];
    parts[i].To = i + 1 < starts.size() ? starts[i + 1] : to;
    if (i == 0) {
      parts[i].Lists = &lists;
    } else {
      parts[i].Own = lists.Cleared();
      parts[i].Lists = &parts[i].Own;
    }
  }
  // The first part is the caller's; the others each a thread's, or the
  // caller's in turn when no thread can be started.
  std::vector<std::thread> threads;
  std::size_t inTurn = parts.size();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    try {
      threads.emplace_back(
          [&held, listsFrom, &part = parts[i]] { ReadPart(held, listsFrom, part); });
    } catch (const std::system_error&) {
      inTurn = i;
      break;
    }
  }
  ReadPart(held, listsFrom, parts[0]);
  for (std::size_t i = inTurn; i < parts.size(); ++i) ReadPart(held, listsFrom, parts[i]);
  for (std::thread& thread : threads) thread.join();

  const RowKey* last = nullptr;
  for (Part& part : parts) {
    if (!part.Read) return false;
    if (part.Empty) continue;
    if (last && part.First.Tied() <= last->Tied()) return false;
    last = &part.Last;
  }
  for (std::size_t i = 1; i < parts.size(); ++i) lists.AddLater(parts[i].Own);
  return true;
}

}  // namespace zorvand::history
