// Times the work the log scan does on each line, step by step, on the lines
// of the benchmark's synthetic log (bench/log_writer.h) in both styles, so
// that a change to one step can be measured alone:
//
//   build-bench/line_bench [--benchmark_filter=Opus]
//
// Every figure is per line read (items_per_second); AttributeLine runs the
// attribution as the scan does on the lines that a first run attributes,
// and counts per line read too. ScanLog times the whole
// step over the same log on the in-memory platform: a first run (every line
// attributed) and a daily run (no line newer than the last run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/log_writer.h"
#include "core/run_state.h"
#include "log/attribution.h"
#include "log/console_batch.h"
#include "log/frontdoor_lines.h"
#include "log/line_stamp.h"
#include "log/log_line.h"
#include "log/log_scan.h"
#include "log/opus_lines.h"
#include "log/progress.h"
#include "platform/cp437.h"
#include "platform/fake_platform.h"
#include "platform/line_reader.h"

namespace {

using namespace zorvand;

enum Style { OPUS = 0, FRONTDOOR = 1 };

// The thirty doors of bench/run_bench.sh.
const std::vector<std::string> DOOR_KEYS = {
    "TW2002", "LORD",     "BRE",    "USURPER",  "GWAR",    "BJACK",    "SRE",      "FEUDAL",
    "OOII",   "MUTANTS",  "YANKEE", "PIMPWARS", "CAVERNS", "ARROWBBS", "NYPOKER",  "SOLARREALMS",
    "TRIVIA", "HANGMAN",  "CHESS",  "DARKNESS", "BARONS",  "LEGEND2",  "EXITILUS", "KANNONS",
    "ADVENT", "STARTREK", "VIRUS",  "RETROWAR", "OMEGA",   "EMPIRE"};

const platform::LocalTime TODAY = {2026, 12, 20, 8, 0, 0};
constexpr int DAYS = 4;
constexpr int CALLS_PER_DAY = 250;

// The lines are views of texts held whole, as the line reader hands them out
// of its buffer, so that they lie one after another in memory.
struct Sample {
  std::string Text;                     // the log as the file holds it
  std::vector<std::string_view> Lines;  // each line as read, without its line end
  // The lines that a first run attributes, those that are dated, trimmed
  // as the scan hands them over, one after another and followed by the
  // padding that the line reader leaves after every line.
  std::string AttributedText;
  std::vector<std::string_view> Attributed;
};

Sample MakeSample(Style style) {
  bench::Random random(20261219);
  bench::Output out(bench::Output::Mode::Keep);
  bench::LogWriter writer(style == OPUS, DOOR_KEYS, out, random);
  long first = bench::DaysFromCivil(2026, 12, 20 - DAYS);
  for (long z = first; z < first + DAYS; ++z) {
    bench::Day day;
    bench::CivilFromDays(z, day.Year, day.Month, day.DayOfMonth);
    day.Weekday = static_cast<int>(((z % 7) + 7) % 7);
    bench::WriteDay(writer, day, style == OPUS, CALLS_PER_DAY);
  }
  Sample sample;
  sample.Text = out.Kept();
  std::vector<std::pair<std::size_t, std::size_t>> attributed;  // offset and length
  const log::OpusToday today = log::OpusTodayFor(TODAY);
  log::HeaderDate carried;
  for (std::string_view rest = sample.Text; !rest.empty();) {
    std::size_t end = rest.find("\r\n");
    std::string_view line = rest.substr(0, end);
    sample.Lines.push_back(line);
    std::string_view trimmed = log::TrimSpaces(line);
    log::LineStamp stamp;
    if (trimmed.size() >= log::MIN_EXAMINED_LENGTH &&
        (style == OPUS ? log::DateOpusLine(trimmed, today, stamp)
                       : log::DateFrontDoorLine(trimmed, carried, stamp))) {
      attributed.emplace_back(sample.AttributedText.size(), trimmed.size());
      sample.AttributedText += trimmed;
    }
    rest.remove_prefix(end + 2);
  }
  sample.AttributedText.append(platform::LINE_PADDING, ' ');
  for (auto [offset, length] : attributed) {
    sample.Attributed.emplace_back(sample.AttributedText.data() + offset, length);
  }
  return sample;
}

const Sample& SampleOf(Style style) {
  static const Sample opus = MakeSample(OPUS);
  static const Sample frontDoor = MakeSample(FRONTDOOR);
  return style == OPUS ? opus : frontDoor;
}

void PerLine(benchmark::State& state, const Sample& sample) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample.Lines.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample.Text.size()));
}

class MemoryFile final : public platform::InputFile {
 public:
  explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(std::span<char> buffer) override {
    std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
    std::copy_n(bytes_.data() + position_, count, buffer.data());
    position_ += count;
    return count;
  }
  void Seek(std::uint64_t offset) override { position_ = offset; }
  bool CanReadAt() const override { return true; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    std::size_t at = std::min<std::size_t>(offset, bytes_.size());
    std::size_t count = std::min(buffer.size(), bytes_.size() - at);
    std::copy_n(bytes_.data() + at, count, buffer.data());
    return count;
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

class NullConsole final : public platform::Console {
 public:
  void Write(std::string_view text) override { Bytes += text.size(); }
  void Flush() override {}
  void WriteErrorLine(std::string_view) override {}
  bool WantsProgressMarks() const override { return true; }
  std::size_t Bytes = 0;
};

void BM_ReadLines(benchmark::State& state, Style style) {
  const Sample& sample = SampleOf(style);
  for (auto _ : state) {
    MemoryFile file(sample.Text);
    platform::LineReader reader(file, "RA.LOG");
    std::string_view line;
    std::size_t count = 0;
    while (reader.Next(line)) count += line.size();
    benchmark::DoNotOptimize(count);
  }
  PerLine(state, sample);
}

void BM_Normalise(benchmark::State& state, Style style) {
  const Sample& sample = SampleOf(style);
  log::LogLineBuffer buffer;
  for (auto _ : state) {
    for (std::string_view line : sample.Lines) {
      benchmark::DoNotOptimize(buffer.Raise(log::TrimSpaces(line)).data());
    }
  }
  PerLine(state, sample);
}

void BM_DateLine(benchmark::State& state, Style style) {
  const Sample& sample = SampleOf(style);
  const log::OpusToday today = log::OpusTodayFor(TODAY);
  const std::string_view lastRun = "261219060000";
  for (auto _ : state) {
    log::HeaderDate carried;
    int newer = 0;
    for (std::string_view line : sample.Lines) {
      std::string_view trimmed = log::TrimSpaces(line);
      if (trimmed.size() < log::MIN_EXAMINED_LENGTH) continue;
      log::LineStamp stamp;
      bool dated = style == OPUS ? log::DateOpusLine(trimmed, today, stamp)
                                 : log::DateFrontDoorLine(trimmed, carried, stamp);
      newer += dated && log::IsNewerThanLastRun(stamp.View(), lastRun);
    }
    benchmark::DoNotOptimize(newer);
  }
  PerLine(state, sample);
}

void SetUpDoors(core::RunState& run) {
  core::ResetRunState(run);
  for (std::size_t i = 0; i < DOOR_KEYS.size(); ++i) {
    run.Doors[static_cast<int>(i) + 1].LogKey = DOOR_KEYS[i];
  }
  run.Users[1].Name = "DUMMY";
}

void BM_AttributeLine(benchmark::State& state, Style style) {
  const Sample& sample = SampleOf(style);
  auto run = std::make_unique<core::RunState>();
  SetUpDoors(*run);
  log::Attribution attribution(*run);
  int nameColumn = style == OPUS ? log::OPUS_NAME_COLUMN : log::FRONTDOOR_NAME_COLUMN;
  for (auto _ : state) {
    for (std::string_view line : sample.Attributed) attribution.AttributeTrimmed(line, nameColumn);
  }
  benchmark::DoNotOptimize(run->Doors[1].Uses);
  PerLine(state, sample);
}

void BM_ProgressMarks(benchmark::State& state) {
  const Sample& sample = SampleOf(OPUS);
  NullConsole console;
  for (auto _ : state) {
    log::ProgressIndicator progress;
    log::ConsoleBatch marks(console);
    // As the scan writes them: the steps of the lines that share a mark in
    // runs of up to 2048, the mark changing from run to run.
    constexpr std::size_t RUN = 2048;
    for (std::size_t at = 0; at < sample.Lines.size(); at += RUN) {
      auto steps = static_cast<std::uint32_t>(std::min(RUN, sample.Lines.size() - at));
      log::ProgressSteps(progress, at / RUN % 2 ? 'o' : '.', steps, marks);
    }
  }
  benchmark::DoNotOptimize(console.Bytes);
  PerLine(state, sample);
}

// The console's conversion of what the marks of a block of lines become.
void BM_ConsoleConversion(benchmark::State& state) {
  std::string marks;
  for (int i = 0; i < 61; ++i) marks += 'o';
  for (int i = 0; i < 61; ++i) marks += "\b \b";
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (int block = 0; block < 64; ++block) platform::AppendCp437AsUtf8(marks, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 64 * 122);  // lines whose marks these are
}

void BM_ScanLog(benchmark::State& state, Style style, bool daily) {
  const Sample& sample = SampleOf(style);
  auto run = std::make_unique<core::RunState>();
  platform::FakePlatform os;
  os.Clock = TODAY;
  os.AddFile("C:\\RA\\RA.LOG", sample.Text);
  for (auto _ : state) {
    state.PauseTiming();
    SetUpDoors(*run);
    run->Settings.LogFile = "C:\\RA\\RA.LOG";
    run->Bbs.LogFormat = static_cast<std::uint8_t>(style);
    if (daily) {
      run->LastRunDate = "261220";
      run->LastRunTime = "060000";
    }
    os.Terminal.Output.clear();
    os.ReadFrom.clear();
    state.ResumeTiming();
    log::ScanLog(*run, os);
  }
  benchmark::DoNotOptimize(run->Doors[1].Uses);
  PerLine(state, sample);
}

BENCHMARK_CAPTURE(BM_ReadLines, Opus, OPUS);
BENCHMARK_CAPTURE(BM_ReadLines, FrontDoor, FRONTDOOR);
BENCHMARK_CAPTURE(BM_Normalise, Opus, OPUS);
BENCHMARK_CAPTURE(BM_Normalise, FrontDoor, FRONTDOOR);
BENCHMARK_CAPTURE(BM_DateLine, Opus, OPUS);
BENCHMARK_CAPTURE(BM_DateLine, FrontDoor, FRONTDOOR);
BENCHMARK_CAPTURE(BM_AttributeLine, Opus, OPUS);
BENCHMARK_CAPTURE(BM_AttributeLine, FrontDoor, FRONTDOOR);
BENCHMARK(BM_ProgressMarks);
BENCHMARK(BM_ConsoleConversion);
BENCHMARK_CAPTURE(BM_ScanLog, OpusFirstRun, OPUS, false);
BENCHMARK_CAPTURE(BM_ScanLog, OpusDailyRun, OPUS, true);
BENCHMARK_CAPTURE(BM_ScanLog, FrontDoorFirstRun, FRONTDOOR, false);
BENCHMARK_CAPTURE(BM_ScanLog, FrontDoorDailyRun, FRONTDOOR, true);

}  // namespace

BENCHMARK_MAIN();
