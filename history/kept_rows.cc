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

// What one piece of the bytes held: its sums, and the keys of its first
// and last rows, by which the pieces are seen to follow one another.
struct Piece {
  std::uint64_t From = 0;
  std::uint64_t To = 0;
  ListSums* Lists = nullptr;  // the run's own for the first piece
  ListSums Own;
  bool Read = false;
  bool Empty = true;
  RowKey First;
  RowKey Last;
};

void ReadPiece(const HeldTail& held, std::int64_t listsFrom, Piece& piece) {
  std::unique_ptr<platform::InputFile> file = held.Open();
  HistoryReader reader(*file, piece.From, 0, /*fromHeader=*/false);
  RowLine row;
  core::Date date;
  std::int64_t day = 0;
  bool dated = false;
  // The key of the row before.
  core::Date lastDate;
  int lastPlace = 0;
  std::string lastCaller;
  while (reader.Offset() < piece.To && reader.Next(row)) {
    if (!row.AsWritten) return;
    if (piece.Empty) {
      piece.First = RowKey{row.Date, row.DoorPlace, std::string(row.CallerName)};
      piece.Empty = false;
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
      piece.Lists->Add(row.Date, day, row.DoorPlace, row.DoorName, row.CallerName,
                       {row.Entries, row.Visits, row.Minutes});
    }
  }
  if (reader.Fault() || reader.Offset() != piece.To) return;
  if (!piece.Empty) piece.Last = RowKey{lastDate, lastPlace, lastCaller};
  piece.Read = true;
}

// Where the pieces start: `from`, then line starts about equally apart.
std::vector<std::uint64_t> PieceStarts(const HeldTail& held, std::uint64_t from, std::uint64_t to,
                                       unsigned pieces) {
  std::vector<std::uint64_t> starts{from};
  for (unsigned i = 1; i < pieces; ++i) {
    std::uint64_t at = from + (to - from) / pieces * i;
    std::uint64_t line = held.AfterLineFeed(std::max(at, starts.back()));
    if (line >= to) break;
    if (line > starts.back()) starts.push_back(line);
  }
  return starts;
}

}  // namespace

bool SumKeptRows(const HeldTail& held, std::uint64_t from, std::uint64_t to, std::int64_t listsFrom,
                 ListSums& lists, unsigned helpers, std::uint64_t minPiece) {
  if (to <= from) return to == from;
  const std::uint64_t most =
      std::max<std::uint64_t>((to - from) / std::max<std::uint64_t>(minPiece, 1), 1);
  const unsigned count = static_cast<unsigned>(std::min<std::uint64_t>(helpers + 1ull, most));
  std::vector<std::uint64_t> starts = PieceStarts(held, from, to, count);
  std::vector<Piece> pieces(starts.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    pieces[i].From = starts[i];
    pieces[i].To = i + 1 < starts.size() ? starts[i + 1] : to;
    if (i == 0) {
      pieces[i].Lists = &lists;
    } else {
      pieces[i].Own = lists.Cleared();
      pieces[i].Lists = &pieces[i].Own;
    }
  }
  // The first piece is the caller's; the others each a thread's, or the
  // caller's in turn when no thread can be started.
  std::vector<std::thread> threads;
  std::size_t inTurn = pieces.size();
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    try {
      threads.emplace_back(
          [&held, listsFrom, &piece = pieces[i]] { ReadPiece(held, listsFrom, piece); });
    } catch (const std::system_error&) {
      inTurn = i;
      break;
    }
  }
  ReadPiece(held, listsFrom, pieces[0]);
  for (std::size_t i = inTurn; i < pieces.size(); ++i) ReadPiece(held, listsFrom, pieces[i]);
  for (std::thread& thread : threads) thread.join();

  const RowKey* last = nullptr;
  for (Piece& piece : pieces) {
    if (!piece.Read) return false;
    if (piece.Empty) continue;
    if (last && piece.First.Tied() <= last->Tied()) return false;
    last = &piece.Last;
  }
  for (std::size_t i = 1; i < pieces.size(); ++i) lists.AddLater(pieces[i].Own);
  return true;
}

}  // namespace zorvand::history
