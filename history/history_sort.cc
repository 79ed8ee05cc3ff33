#include "history/history_sort.h"

#include <algorithm>
#include <queue>
#include <tuple>

#include "core/calendar.h"
#include "platform/range_file.h"

namespace zorvand::history {
namespace {

constexpr std::size_t RUN_WINDOW = 64 * 1024;
constexpr std::size_t WRITE_PIECE = 64 * 1024;

auto KeyOf(const core::HistoryRow& row) {
  return std::tie(row.Date, row.DoorPlace, row.CallerName);
}

auto KeyOf(const RowLine& row) { return std::tie(row.Date, row.DoorPlace, row.CallerName); }

// Sorts a piece and adds the rows of each key up into the first of them,
// which keeps its door name.
void SortAndSum(std::vector<core::HistoryRow>& rows) {
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const core::HistoryRow& a, const core::HistoryRow& b) { return KeyOf(a) < KeyOf(b); });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (kept > 0 && KeyOf(rows[kept - 1]) == KeyOf(rows[i])) {
      core::HistoryRow& sum = rows[kept - 1];
      sum.Entries = core::HistorySum(sum.Entries, rows[i].Entries);
      sum.Visits = core::HistorySum(sum.Visits, rows[i].Visits);
      sum.Minutes = core::HistorySum(sum.Minutes, rows[i].Minutes);
      continue;
    }
    if (kept != i) rows[kept] = std::move(rows[i]);
    ++kept;
  }
  rows.resize(kept);
}

// What a row takes of memory, near enough to stop a piece at its size.
std::size_t RowBytes(const core::HistoryRow& row) {
  return sizeof(row) + row.DoorName.size() + row.CallerName.size();
}

core::HistoryRow RowOf(const RowLine& line) {
  return {line.Date,
          line.DoorPlace,
          std::string(line.DoorName),
          std::string(line.CallerName),
          line.Entries,
          line.Visits,
          line.Minutes};
}

// A piece sorted in memory.
class PieceRows final : public RowSource {
 public:
  explicit PieceRows(const std::vector<core::HistoryRow>& rows) : rows_(rows) {}
  bool Next(RowLine& line) override {
    if (next_ == rows_.size()) return false;
    ShowRow(rows_[next_++], line);
    return true;
  }

 private:
  const std::vector<core::HistoryRow>& rows_;
  std::size_t next_ = 0;
};

// One run of the scratch file, read back through a window of its own.
class RunRows {
 public:
  RunRows(platform::InputFile& scratch, std::uint64_t begin, std::uint64_t end)
      : range_(scratch, begin, end), reader_(range_, 0, 0, /*fromHeader=*/false, RUN_WINDOW) {}

  // Moves to the next row; false at the end of the run.
  bool Advance() {
    if (reader_.Next(row_)) return true;
    // The scratch file is the run's own: a line it cannot read is a
    // failed read of the disk.
    if (reader_.Fault()) {
      throw platform::IoError(platform::DOS_READ_PAST_END, "reading", std::string(HISTORY_SCRATCH));
    }
    return false;
  }
  const RowLine& Row() const { return row_; }

 private:
  platform::RangeFile range_;
  HistoryReader reader_;
  RowLine row_;
};

// The runs merged: the least row first, and of rows that share a key the
// one of the earlier run, which holds earlier rows of the file.
class MergedRuns final : public RowSource {
 public:
  explicit MergedRuns(std::vector<std::unique_ptr<RunRows>> runs) : runs_(std::move(runs)) {
    for (std::size_t run = 0; run < runs_.size(); ++run) {
      if (runs_[run]->Advance()) heap_.push(run);
    }
  }

  bool Next(RowLine& line) override {
    // The row handed out last holds until now; its run moves on only here.
    if (handedOut_) {
      if (runs_[*handedOut_]->Advance()) heap_.push(*handedOut_);
      handedOut_.reset();
    }
    if (heap_.empty()) return false;
    handedOut_ = heap_.top();
    heap_.pop();
    line = runs_[*handedOut_]->Row();
    return true;
  }

 private:
  struct Later {
    const MergedRuns* merged;
    bool operator()(std::size_t a, std::size_t b) const {
      const RowLine& x = merged->runs_[a]->Row();
      const RowLine& y = merged->runs_[b]->Row();
      return std::tuple(KeyOf(x), a) > std::tuple(KeyOf(y), b);
    }
  };

  std::vector<std::unique_ptr<RunRows>> runs_;
  std::priority_queue<std::size_t, std::vector<std::size_t>, Later> heap_{Later{this}};
  std::optional<std::size_t> handedOut_;
};

}  // namespace

SortedFileRows::SortedFileRows(platform::Platform& os, platform::InputFile& file,
                               std::int64_t firstKept, std::size_t pieceBytes)
    : os_(os), file_(file), firstKept_(firstKept), pieceBytes_(pieceBytes) {}

SortedFileRows::~SortedFileRows() {
  rows_.reset();
  scratchIn_.reset();
  scratch_.reset();
  if (!runs_.empty()) os_.Remove(HISTORY_SCRATCH);
}

void SortedFileRows::WriteRun() {
  SortAndSum(piece_);
  if (!scratch_) scratch_ = os_.Create(HISTORY_SCRATCH, "");
  std::string lines;
  for (const core::HistoryRow& row : piece_) {
    csv_parts::AppendRowLine(lines, row);
    if (lines.size() >= WRITE_PIECE) {
      scratch_->Write(lines);
      written_ += lines.size();
      lines.clear();
    }
  }
  scratch_->Write(lines);
  written_ += lines.size();
  runs_.push_back(written_);
  piece_.clear();
}

std::optional<HistoryFault> SortedFileRows::Sort() {
  os_.Remove(HISTORY_SCRATCH);
  HistoryReader reader(file_, 0, 1, /*fromHeader=*/true);
  RowLine line;
  std::size_t bytes = 0;
  core::Date lastDate;
  std::int64_t lastDay = 0;
  bool dated = false;
  while (reader.Next(line)) {
    if (!dated || line.Date != lastDate) {
      lastDate = line.Date;
      lastDay = core::DayCount(line.Date);
      dated = true;
    }
    if (lastDay < firstKept_) continue;
    piece_.push_back(RowOf(line));
    bytes += RowBytes(piece_.back());
    if (bytes >= pieceBytes_) {
      WriteRun();
      bytes = 0;
    }
  }
  if (reader.Fault()) {
    piece_.clear();
    return reader.Fault();
  }
  if (runs_.empty()) {
    SortAndSum(piece_);
    rows_ = std::make_unique<PieceRows>(piece_);
    return std::nullopt;
  }
  if (!piece_.empty()) WriteRun();
  piece_.shrink_to_fit();
  scratch_->Close();
  scratch_.reset();
  scratchIn_ = os_.Open(HISTORY_SCRATCH, platform::Access::Staged);
  std::vector<std::unique_ptr<RunRows>> runs;
  std::uint64_t begin = 0;
  for (std::uint64_t end : runs_) {
    runs.push_back(std::make_unique<RunRows>(*scratchIn_, begin, end));
    begin = end;
  }
  rows_ = std::make_unique<MergedRuns>(std::move(runs));
  return std::nullopt;
}

}  // namespace zorvand::history
