/*
 * Reads the history file, works out what a run changes in it and stages the result. LoadHistory
 * opens the file and either knows it again by its record or reads it through; StageHistory then
 * takes that StoredHistory with the run's rows and stages either a cut with rows to append or a
 * whole new file, described in HistoryUpdate. The short way through the tail gives up whenever a
 * condition does not hold, and the whole file is taken instead. ListSums is filled along the way
 * and cleared when a way is given up, so that no row is summed twice.
 */
#include "history/history_file.h"

#include <algorithm>
#include <compare>
#include <limits>
#include <tuple>
#include <vector>

#include "core/calendar.h"
#include "history/history_csv.h"
#include "history/history_reader.h"
#include "history/history_sort.h"
#include "history/history_tail.h"
#include "history/kept_rows.h"
#include "history/merged_rows.h"
#include "platform/crc32.h"

namespace zorvand::history {
namespace {

// The length of YYYY-MM-DD. The header has 49 characters and its LF is the 50th, so the rows start
// at offset 50.
constexpr std::size_t DATE_LENGTH = 10;
// Where the rows of a file as the run writes it start: after its header.
constexpr std::uint64_t ROWS_START = HISTORY_HEADER.size() + 1;

core::Refusal Refuse(platform::Platform& os, const HistoryFault& fault) {
  const std::string line = std::to_string(fault.Line);
  return core::Refusal{
      "Error in " + std::string(HISTORY_FILE) + " line " + line + ": " + fault.What,
      "cannot read the history " + core::PlaceOn(os, HISTORY_FILE) + ": line " + line + ": " +
          fault.What};
}

// Rows are ordered by day, then door, then caller; the door's name is no part of the key. The
// tuple holds references into row, so it must be used while row lives.
auto KeyOf(const RowLine& row) { return std::tie(row.Date, row.DoorPlace, row.CallerName); }

// The key of the row before, to tell whether the rows come in order.
class OrderNotes {
 public:
  // Whether row comes after the row before (or shares its key, unless
  // strictly), and takes it as the row before.
  bool InOrder(const RowLine& row, bool strictly) {
    bool inOrder = true;
    // The first row has none before it and is in order.
    if (seen_) {
      auto order = KeyOf(row) <=> std::tie(date_, place_, callerView_);
      inOrder = order > 0 || (!strictly && order == 0);
    }
    seen_ = true;
    date_ = row.Date;
    place_ = row.DoorPlace;
    // The bytes are copied so that the key holds whatever becomes of the row's text when the next
    // row is read. The view is set after the copy, since assign may move the string's storage.
    caller_.assign(row.CallerName);
    callerView_ = caller_;
    return inOrder;
  }

 private:
  bool seen_ = false;
  core::Date date_;
  int place_ = 0;
  std::string caller_;
  std::string_view callerView_;
};

// The day of a date, computed once for the rows of a day.
class Days {
 public:
  std::int64_t Of(const core::Date& date) {
    // DayCount runs again only when the date changes, which is seldom in rows sorted by day.
    if (!known_ || date != date_) {
      date_ = date;
      day_ = core::DayCount(date);
      known_ = true;
    }
    return day_;
  }

 private:
  bool known_ = false;
  core::Date date_;
  std::int64_t day_ = 0;
};

// One ReadAt may give fewer bytes than asked for, so this goes on until the buffer is full or a
// read gives 0. A result shorter than the buffer means that the file ended.
std::size_t ReadAtMost(platform::InputFile& file, std::uint64_t at, std::span<char> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    std::size_t got = file.ReadAt(at + done, buffer.subspan(done));
    if (got == 0) break;
    done += got;
  }
  return done;
}

// The oldest day of a file as the run writes it, from its header and
// first row: nothing inside when it has no row, nothing at all when it
// does not start as the run writes it.
std::optional<std::optional<std::int64_t>> OldestDay(platform::InputFile& file,
                                                     std::uint64_t size) {
  char start[ROWS_START + DATE_LENGTH];
  std::size_t got = ReadAtMost(file, 0, start);
  std::string_view text(start, got);
  // Compared byte for byte: a byte order mark, a CR LF or a capital letter in the header, all of
  // which ParseHistory reads, sends the file to the whole rewrite.
  if (!text.starts_with(std::string(HISTORY_HEADER) + "\n")) return std::nullopt;
  // The type is written out because a plain nullopt would empty the outer optional, which says
  // that the file does not start as the run writes it.
  if (size == ROWS_START) return std::optional<std::int64_t>();
  if (got < sizeof start) return std::nullopt;
  std::optional<core::Date> date = core::ReadIsoDate(text.substr(ROWS_START));
  if (!date) return std::nullopt;
  return std::optional<std::int64_t>(core::DayCount(*date));
}

struct RunDays {
  std::int64_t Today = 0;
  std::int64_t FirstKept = 0;
  std::int64_t ListsFrom = 0;
};

// The first day of the lists within HISTORYDAYS of `last`.
std::int64_t ListsFrom(const ListSums& lists, std::int64_t firstKept) {
  std::optional<core::Date> first = lists.FirstDay();
  // Without a first day the result is the largest number, so no row is late enough to be summed.
  return first ? std::max(core::DayCount(*first), firstKept)
               : std::numeric_limits<std::int64_t>::max();
}

RunDays DaysOfRun(const core::RunState& state, platform::Platform& os, const ListSums& lists) {
  platform::LocalTime clock = core::RunClockOf(state, os);
  RunDays days;
  days.Today = core::DayCount(core::DateOf(clock));
  // Today is one of the kept days: with 30 days and today as day 1000, the first kept is 971, and
  // 971 to 1000 are 30 days.
  days.FirstKept = days.Today - state.Settings.HistoryDays + 1;
  days.ListsFrom = ListsFrom(lists, days.FirstKept);
  return days;
}

void AddToLists(const RowLine& row, std::int64_t day, ListSums& lists) {
  lists.Add(row.Date, day, row.DoorPlace, row.DoorName, row.CallerName,
            {row.Entries, row.Visits, row.Minutes});
}

std::string LastOf(std::string bytes) {
  if (bytes.size() > HISTORY_CHECKED_MAX) bytes.erase(0, bytes.size() - HISTORY_CHECKED_MAX);
  return bytes;
}

// This run's moment, as the state file keeps it.
core::StampText MomentOf(const core::RunState& state) {
  core::StampText moment(state.MomentDate.View());
  moment.Append(state.MomentTime.View());
  return moment;
}

// The status that a file staged under its temporary name has, which the
// file keeps when it is renamed into place.
platform::FileStatus StagedStatus(platform::Platform& os, const platform::ReplacementFile& file) {
  return os.Open(file.Temporary(), platform::Access::Staged)
      ->Status()
      .value_or(platform::FileStatus{});
}

bool IsFileOf(const std::optional<platform::FileStatus>& status, const core::HistoryPlace& record) {
  // A file replaced or changed since it was recorded differs in at least one of these, as far as
  // its status can show; without a status there is no match.
  return status && status->Device == record.Device && status->Inode == record.Inode &&
         status->Size == record.Size && status->ModifiedSeconds == record.ModifiedSeconds &&
         status->ModifiedNanoseconds == record.ModifiedNanoseconds;
}

// What a run does with a file as the last run left it, when it can: cut it
// where the first day this run adds to starts.
enum class TailOutcome { Staged, Unchanged, Whole };

// Tries to leave the older part of the file in place. Whole means that nothing is staged and the
// caller must write the file anew; the ways out that come after rows were summed clear lists
// first.
TailOutcome StageTail(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                      const RunDays& days, const std::vector<core::HistoryRow>& runRows,
                      ListSums& lists, HistoryUpdate& update) {
  platform::InputFile& file = *stored.File;
  const core::HistoryPlace& record = *stored.Record;
  const std::uint64_t size = record.Size;
  const std::uint32_t doorNames = DoorNamesChecksum(state.Doors);
  // A cut leaves the rows before it as they are, so door names other than those recorded need a
  // whole rewrite.
  if (record.DoorNames != doorNames) return TailOutcome::Whole;
  std::optional<std::optional<std::int64_t>> oldest = OldestDay(file, size);
  if (!oldest) return TailOutcome::Whole;
  const int historyDays = state.Settings.HistoryDays;
  // Lets the file hold up to HISTORY_EXTRA_DAYS days before the first kept one, so that the
  // passing of a single day does not force a rewrite. A file without rows has no oldest day and
  // passes.
  if (*oldest && days.Today - **oldest >= historyDays + HISTORY_EXTRA_DAYS) {
    return TailOutcome::Whole;
  }
  // The rows before the first kept day are dropped by a whole rewrite only.
  auto added = std::find_if(runRows.begin(), runRows.end(), [&](const core::HistoryRow& row) {
    return core::DayCount(row.Date) >= days.FirstKept;
  });
  // Nothing to add: the file stays as it is, and its tail is read only for the lists. Its record
  // still holds, apart from the moment.
  if (added == runRows.end()) {
    std::optional<HistoryTail> tail =
        ReadHistoryTail(file, size, ROWS_START, days.ListsFrom,
                        std::numeric_limits<std::int64_t>::max(), 0, std::move(stored.LastBytes));
    if (!tail) return TailOutcome::Whole;
    if (!SumKeptRows(tail->Held, tail->FirstLine, size, days.ListsFrom, lists, os.ScanHelpers())) {
      lists = lists.Cleared();
      return TailOutcome::Whole;
    }
    update.Left = record;
    update.Left->Moment = MomentOf(state);
    return TailOutcome::Unchanged;
  }
  // Cut only a regular file with one name, and the same as was read.
  try {
    std::unique_ptr<platform::InputFile> inPlace = os.Open(HISTORY_FILE, platform::Access::InPlace);
    if (!IsFileOf(inPlace->Status(), record)) return TailOutcome::Whole;
  } catch (const platform::IoError&) {
    // A file that cannot be opened for a change in place does not end the run; the whole rewrite
    // is tried instead.
    return TailOutcome::Whole;
  }
  const std::int64_t cutDay = core::DayCount(added->Date);
  // The tail must reach back to the earlier of the two days. With lists from day 95 and a cut at
  // day 100, SumKeptRows takes days 95 to 99 and the merge takes the file's rows from day 100 on,
  // where the run may add to a row already there. LastBytes is moved away here, and the whole
  // rewrite does not need it.
  std::optional<HistoryTail> tail =
      ReadHistoryTail(file, size, ROWS_START, std::min(cutDay, days.ListsFrom), cutDay,
                      platform::CUT_PROOF_SIZE, std::move(stored.LastBytes));
  if (!tail) return TailOutcome::Whole;
  std::unique_ptr<platform::InputFile> held = tail->Held.Open();
  if (!SumKeptRows(tail->Held, tail->FirstLine, tail->CutAt, days.ListsFrom, lists,
                   os.ScanHelpers())) {
    lists = lists.Cleared();
    return TailOutcome::Whole;
  }
  auto rows = std::make_unique<platform::ReplacementFile>(os, HISTORY_FILE);
  HistoryOutput out(*rows);
  HistoryReader fromCut(*held, tail->CutAt, 0, /*fromHeader=*/false);
  MergeSettings settings = SettingsOf(state.Doors, days.FirstKept, days.ListsFrom);
  settings.AsTheRunWrote = true;
  std::span<const core::HistoryRow> runSpan(&*added,
                                            static_cast<std::size_t>(runRows.end() - added));
  // The reader stops at a fault just as it does at the end, so a merge that is done may have seen
  // only some of the rows; Fault tells the two apart.
  if (MergeRows(fromCut, runSpan, settings, out, lists) != Merged::Done || fromCut.Fault()) {
    lists = lists.Cleared();
    return TailOutcome::Whole;
  }
  // Flush comes before Finish, and the status and size are read after both, when the rows are
  // complete.
  out.Flush();
  rows->Finish();
  // The sizes are unsigned, so a cut nearer to the start than CUT_PROOF_SIZE would wrap around;
  // the proof then starts at 0.
  const std::uint64_t proofFrom =
      tail->CutAt > platform::CUT_PROOF_SIZE ? tail->CutAt - platform::CUT_PROOF_SIZE : 0;
  std::string proof = tail->Held.Bytes(proofFrom, tail->CutAt);
  // The file as the commit leaves it: the same file, cut and appended to,
  // with the rows' time of modification.
  platform::FileStatus left = StagedStatus(os, *rows);
  // The staged rows lie in a file of their own, but the history keeps its identity when it is
  // appended to. With a cut at 5000 and 300 bytes of rows, the recorded size is 5300.
  left.Device = record.Device;
  left.Inode = record.Inode;
  left.Size = tail->CutAt + rows->Size();
  // The proof goes in front because a few short rows may be fewer bytes than the record keeps; its
  // last bytes then reach back before the cut.
  update.Left =
      RecordOf(HISTORY_FILE, left, LastOf(proof + out.LastBytes()), doorNames, MomentOf(state));
  update.Append = platform::StagedAppend{
      size, tail->CutAt, platform::Crc32(platform::CRC32_START, proof), std::move(rows)};
  return TailOutcome::Staged;
}

// The whole new file: the header, then the rows of fileRows (or none)
// merged with this run's.
Merged WriteWhole(core::RunState& state, platform::Platform& os, const RunDays& days,
                  RowSource* fileRows, const std::vector<core::HistoryRow>& runRows,
                  ListSums& lists, HistoryUpdate& update) {
  auto file = std::make_unique<platform::ReplacementFile>(os, HISTORY_FILE);
  HistoryOutput out(*file);
  out.Write(std::string(HISTORY_HEADER) + "\n");
  MergeSettings settings = SettingsOf(state.Doors, days.FirstKept, days.ListsFrom);
  struct NoRows final : RowSource {
    bool Next(RowLine&) override { return false; }
  } none;
  if (MergeRows(fileRows ? *fileRows : none, runRows, settings, out, lists) != Merged::Done) {
    // The unfinished file is dropped on return and update is left as it was, so the caller can
    // sort the rows and try again.
    lists = lists.Cleared();
    return Merged::OutOfOrder;
  }
  out.Flush();
  file->Finish();
  update.Left = RecordOf(HISTORY_FILE, StagedStatus(os, *file), out.LastBytes(),
                         DoorNamesChecksum(state.Doors), MomentOf(state));
  update.Whole = std::move(file);
  return Merged::Done;
}

core::Outcome StageWhole(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                         const RunDays& days, const std::vector<core::HistoryRow>& runRows,
                         ListSums& lists, HistoryUpdate& update) {
  if (!stored.File) {
    // The run's own rows are the only ones here and StageHistory has sorted them, so the result is
    // not looked at.
    WriteWhole(state, os, days, nullptr, runRows, lists, update);
    return {};
  }
  if (stored.InOrder) {
    HistoryReader reader(*stored.File, 0, 1, /*fromHeader=*/true);
    Merged merged = WriteWhole(state, os, days, &reader, runRows, lists, update);
    // Asked before the result of the merge, which may be done although the reader stopped early.
    // The new file staged by then lacks the rows after the fault and must be dropped.
    if (reader.Fault()) {
      update = HistoryUpdate{};
      lists = lists.Cleared();
      return Refuse(os, *reader.Fault());
    }
    if (merged == Merged::Done) return {};
  }
  // Reached when the rows were known to be out of order or the merge found them so. The file's
  // rows are sorted first and then merged in the same way.
  SortedFileRows sorted(os, *stored.File, days.FirstKept);
  if (std::optional<HistoryFault> fault = sorted.Sort()) return Refuse(os, *fault);
  WriteWhole(state, os, days, &sorted.Rows(), runRows, lists, update);
  return {};
}

// Reads every line of file, noting whether its rows come in order; the
// fault of the first line that cannot be read.
std::optional<HistoryFault> ReadWhole(platform::InputFile& file, bool& inOrder,
                                      std::int64_t listsFrom = 0, ListSums* lists = nullptr) {
  HistoryReader reader(file, 0, 1, /*fromHeader=*/true);
  OrderNotes order;
  Days days;
  RowLine row;
  inOrder = true;
  while (reader.Next(row)) {
    // InOrder stands first so that it runs for every row and notes its key. With days 3, 1, 2 the
    // second row turns inOrder false, and the third, in order after 1, does not turn it back.
    inOrder = order.InOrder(row, /*strictly=*/false) && inOrder;
    std::int64_t day = days.Of(row.Date);
    if (lists && day >= listsFrom) AddToLists(row, day, *lists);
  }
  // After a fault, lists holds the rows before it, and the caller must clear them.
  return reader.Fault();
}

}  // namespace

core::Outcome LoadHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                          const std::optional<core::HistoryPlace>& record) {
  // The file's rows are not kept in memory; StageHistory takes whatever is in Rows later as the
  // rows of this run.
  state.History.Rows.clear();
  stored = StoredHistory{};
  stored.File = platform::TryOpen(os, HISTORY_FILE);
  if (!stored.File) return {};
  // A file known by its record is not read line by line; the record is kept in stored, which is
  // what lets StageHistory try the cut.
  if (record && IsAsRecorded(*record, *stored.File, stored.LastBytes)) {
    stored.Record = record;
    return {};
  }
  // The check may have filled these bytes even though the file did not match.
  stored.LastBytes.clear();
  if (std::optional<HistoryFault> fault = ReadWhole(*stored.File, stored.InOrder)) {
    stored = StoredHistory{};
    return Refuse(os, *fault);
  }
  return {};
}

core::Outcome StageHistory(core::RunState& state, StoredHistory& stored, platform::Platform& os,
                           ListSums& lists, HistoryUpdate& update) {
  // Worked out before lists is replaced below, because the first day of the lists is read from it.
  const RunDays days = DaysOfRun(state, os, lists);
  std::vector<core::HistoryRow> runRows = std::move(state.History.Rows);
  // A vector that was moved from has no promised content, so it is emptied outright.
  state.History.Rows = {};
  SortRunRows(runRows);
  lists = lists.Cleared();
  update = HistoryUpdate{};
  if (stored.File && stored.Record) {
    TailOutcome outcome = StageTail(state, stored, os, days, runRows, lists, update);
    if (outcome != TailOutcome::Whole) return {};
    update = HistoryUpdate{};
  }
  return StageWhole(state, stored, os, days, runRows, lists, update);
}

HistoryUpdate StageEmptyHistory(core::RunState& state, platform::Platform& os) {
  HistoryUpdate update;
  state.History.Rows.clear();
  // There are no rows to keep or sum, so these days drop nothing, and the new file is the header
  // line alone.
  const RunDays days{0, std::numeric_limits<std::int64_t>::min(), 0};
  ListSums none;
  WriteWhole(state, os, days, nullptr, {}, none, update);
  return update;
}

core::Outcome LoadHistoryLists(const core::RunState& state, platform::Platform& os, ListSums& lists,
                               const std::optional<core::HistoryPlace>& record) {
  std::unique_ptr<platform::InputFile> file = platform::TryOpen(os, HISTORY_FILE);
  if (!file) return {};
  std::optional<core::Date> last = lists.LastDay();
  // The kept days are counted back from the last day of the lists, not from today: with last day
  // 1000 and 30 days, from 971.
  const std::int64_t listsFrom =
      ListsFrom(lists, last ? core::DayCount(*last) - state.Settings.HistoryDays + 1 : 0);
  std::string lastBytes;
  if (record && IsAsRecorded(*record, *file, lastBytes)) {
    std::optional<HistoryTail> tail =
        ReadHistoryTail(*file, record->Size, ROWS_START, listsFrom,
                        std::numeric_limits<std::int64_t>::max(), 0, std::move(lastBytes));
    if (tail) {
      if (SumKeptRows(tail->Held, tail->FirstLine, record->Size, listsFrom, lists,
                      os.ScanHelpers())) {
        return {};
      }
    }
    // The tail may have been summed in part before it was given up, and the whole file is read
    // next.
    lists = lists.Cleared();
  }
  bool inOrder = true;
  // Sums do not depend on the order of the rows, so inOrder is not looked at afterwards.
  if (std::optional<HistoryFault> fault = ReadWhole(*file, inOrder, listsFrom, &lists)) {
    lists = lists.Cleared();
    return Refuse(os, *fault);
  }
  return {};
}

core::Outcome CheckHistoryLines(platform::Platform& os) {
  std::unique_ptr<platform::InputFile> file = platform::TryOpen(os, HISTORY_FILE);
  // Having no file is no error: it is an empty history.
  if (!file) return {};
  if (std::optional<HistoryFault> fault = CheckHistoryFile(*file)) return Refuse(os, *fault);
  return {};
}

}  // namespace zorvand::history
