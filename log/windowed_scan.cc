#include "log/windowed_scan.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "log/attribution.h"
#include "log/console_batch.h"
#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/progress.h"
#include "log/progress_line.h"
#include "log/visit_clock.h"
#include "log/window_reading.h"

namespace zorvand::log {
namespace {

// As the reading in turn: the steps are written every STEPS_AT_ONCE lines
// and where the mark changes, so that a failed read leaves the same marks
// on the console.
constexpr std::uint32_t STEPS_AT_ONCE = 2048;

// The helpers and the windows they have read. Helper h reads windows h,
// h + helpers, h + 2 * helpers, ..., each into the next of its DEPTH slots
// as soon as the scan has given it back; the scan takes the windows in
// order, so each helper is at most DEPTH windows ahead of it.
class WindowHelpers {
 public:
  static constexpr std::uint64_t DEPTH = 4;

  WindowHelpers(const WindowPlan& plan, std::uint64_t windows, platform::InputFile& file,
                const Attribution& attribution, const WindowScan& scan)
      : windows_(windows), lanes_(plan.Helpers) {
    try {
      for (unsigned h = 0; h < plan.Helpers; ++h) {
        lanes_[h].Thread = std::thread([this, h, &file, &attribution, &scan] {
          WindowReader reader(attribution, scan);
          Work(h, file, reader);
        });
      }
    } catch (...) {
      Stop();
      throw;
    }
  }
  ~WindowHelpers() { Stop(); }
  WindowHelpers(const WindowHelpers&) = delete;
  WindowHelpers& operator=(const WindowHelpers&) = delete;

  // What window n found, once its helper is done with it; n in order from 0.
  const WindowFindings& Take(std::uint64_t n) {
    Lane& lane = lanes_[n % lanes_.size()];
    std::uint64_t turn = n / lanes_.size();
    std::unique_lock lock(lane.Guard);
    lane.Changed.wait(lock, [&] { return lane.Read > turn; });
    return lane.Slots[turn % DEPTH];
  }
  // Gives window n's slot back to its helper.
  void GiveBack(std::uint64_t n) {
    Lane& lane = lanes_[n % lanes_.size()];
    {
      std::lock_guard lock(lane.Guard);
      lane.Applied = n / lanes_.size() + 1;
    }
    lane.Changed.notify_all();
  }

 private:
  // A cache line of its own for each, as the helpers count at once.
  struct alignas(64) Lane {
    std::mutex Guard;
    std::condition_variable Changed;
    std::array<WindowFindings, DEPTH> Slots;
    std::uint64_t Read = 0;     // the helper's windows read, in its order
    std::uint64_t Applied = 0;  // those the scan has given back
    bool Stopping = false;
    std::thread Thread;
  };

  void Work(unsigned h, platform::InputFile& file, WindowReader& reader) {
    Lane& lane = lanes_[h];
    for (std::uint64_t turn = 0;; ++turn) {
      std::uint64_t window = h + turn * lanes_.size();
      if (window >= windows_) return;
      {
        std::unique_lock lock(lane.Guard);
        lane.Changed.wait(lock, [&] { return lane.Stopping || turn < lane.Applied + DEPTH; });
        if (lane.Stopping) return;
      }
      // The slot is the helper's alone until it counts it read.
      reader.Read(file, window, lane.Slots[turn % DEPTH]);
      {
        std::lock_guard lock(lane.Guard);
        lane.Read = turn + 1;
      }
      lane.Changed.notify_all();
    }
  }

  void Stop() {
    for (Lane& lane : lanes_) {
      {
        std::lock_guard lock(lane.Guard);
        lane.Stopping = true;
      }
      lane.Changed.notify_all();
    }
    for (Lane& lane : lanes_) {
      if (lane.Thread.joinable()) lane.Thread.join();
    }
  }

  std::uint64_t windows_;
  std::vector<Lane> lanes_;
};

}  // namespace

bool ReadInWindows(core::RunState& state, platform::InputFile& file, platform::Console& console,
                   const platform::LocalTime& now, const OpusToday& today, bool frontDoor,
                   const WindowPlan& plan) {
  WindowScan scan;
  scan.WindowSize = std::max<std::uint64_t>(plan.WindowSize, 1);
  scan.Windows =
      std::max<std::uint64_t>((file.SizeHint() + scan.WindowSize - 1) / scan.WindowSize, 1);
  scan.FrontDoor = frontDoor;
  scan.Today = today;
  scan.LastRunStamp = LastRunStamp(state);
  scan.NameColumn = frontDoor ? FRONTDOOR_NAME_COLUMN : OPUS_NAME_COLUMN;
  scan.KeepStamps = state.Settings.HistoryOn;

  state.CurrentCaller = "";
  auto attribution = std::make_unique<Attribution>(state);
  WindowHelpers helpers(plan, scan.Windows, file, *attribution, scan);

  ProgressIndicator progress;
  const bool marks = console.WantsProgressMarks();
  BeginProgressLine(console, marks, state.ProgressMark);
  std::unique_ptr<VisitClock> visits;
  if (state.Settings.HistoryOn) {
    visits = std::make_unique<VisitClock>(state, core::HistoryDate{now.Year, now.Month, now.Day});
  }
  bool visitsOpen = false;
  ConsoleBatch batch(console);
  LogCount count;
  std::uint32_t unwritten = 0;
  auto writeSteps = [&] {
    count.LinesRead += unwritten;
    if (marks) ProgressSteps(progress, state.ProgressMark, unwritten, batch);
    unwritten = 0;
  };
  // The steps of lines read, written where the reading in turn writes them.
  auto stepLines = [&](std::uint64_t lines) {
    while (lines >= STEPS_AT_ONCE - unwritten) {
      lines -= STEPS_AT_ONCE - unwritten;
      unwritten = STEPS_AT_ONCE;
      writeSteps();
    }
    unwritten += static_cast<std::uint32_t>(lines);
  };

  for (std::uint64_t n = 0; n < scan.Windows; ++n) {
    const WindowFindings& findings = helpers.Take(n);
    WindowRecords records(findings.Records);
    WindowRecord record;
    std::uint64_t stepped = 0;
    while (records.Next(record, scan.KeepStamps)) {
      stepLines(record.Line + 1 - stepped);
      stepped = record.Line + 1;
      if (visitsOpen) {
        visits->LineDated(record.Stamp);
        visitsOpen = false;
      }
      char mark = record.Newer ? 'o' : '.';
      if (mark != state.ProgressMark) {
        writeSteps();
        state.ProgressMark = mark;
      }
      if (!record.Newer || !record.Searched) continue;
      attribution->Apply(record.Found);
      if (visits && !attribution->LineVisits().empty()) {
        visits->DoorsEntered(record.Stamp, attribution->LineVisits());
        visitsOpen = visits->HasOpenVisits();
      }
    }
    stepLines(findings.Lines - stepped);
    count.NewerLines += findings.NewerLines;
    if (findings.Failure) std::rethrow_exception(findings.Failure);
    bool ended = findings.EndsText;
    helpers.GiveBack(n);
    if (ended) break;
  }
  if (visits) visits->LogEnded();
  writeSteps();
  batch.PassOn();
  EndProgressLine(console, marks, count);
  return attribution->UserTableFull();
}

}  // namespace zorvand::log
