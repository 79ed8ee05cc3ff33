#include "log/window_reading.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "log/line_step.h"
#include "log/log_line.h"
#include "platform/line_reader.h"
#include "platform/range_file.h"

namespace zorvand::log {
namespace {

// A window's reader has a buffer of its own for each thread; a small one
// stays in the thread's heap from one window to the next.
constexpr std::size_t WINDOW_READ_BUFFER = 64 * 1024;

// The bits of a record's flag byte.
constexpr std::uint8_t NEWER = 1;
constexpr std::uint8_t SEARCHED = 2;
constexpr std::uint8_t USER_OFF_LINE = 4;
constexpr std::uint8_t ON_LINE = 8;
constexpr std::uint8_t BACK = 16;
constexpr std::uint8_t ON_LINE_SPACE = 32;

// A count in seven bits a byte, lowest first, the high bit set on every
// byte but the last (Writer::WriteRecord): the lines between two records
// take one byte or two.
std::uint64_t TakeCount(std::string_view& in) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    auto byte = static_cast<unsigned char>(in.front());
    in.remove_prefix(1);
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

std::uint8_t TakeByte(std::string_view& in) {
  auto byte = static_cast<std::uint8_t>(in.front());
  in.remove_prefix(1);
  return byte;
}

// The test by which the FrontDoor dating takes a line for a header.
bool IsHeader(std::string_view trimmed) {
  return trimmed.size() >= MIN_EXAMINED_LENGTH && trimmed[0] == '-' &&
         trimmed.substr(0, DATE_HEADER_MARK.size()) == DATE_HEADER_MARK;
}

}  // namespace

std::vector<std::uint64_t> WindowStarts(std::uint64_t size, std::uint64_t windowSize) {
  const std::uint64_t smallest = std::max<std::uint64_t>(windowSize / 16, 1);
  // The first windows, each pair twice as large as the pair before; the
  // last ones the same the other way round.
  std::vector<std::uint64_t> ramp;
  for (std::uint64_t part = smallest; part < windowSize; part *= 2)
    ramp.insert(ramp.end(), {part, part});
  std::uint64_t rampBytes = 0;
  for (std::uint64_t part : ramp) rampBytes += part;

  std::vector<std::uint64_t> sizes;
  if (size < 2 * rampBytes) {
    sizes.assign((size + smallest - 1) / smallest, smallest);
  } else {
    std::uint64_t middle = size - 2 * rampBytes;
    sizes = ramp;
    // Whole windows between.
    for (std::uint64_t n = middle / windowSize; n > 0; --n) sizes.push_back(windowSize);
    // The bytes left over go into the last growing window, or the first
    // whole one.
    if (middle < windowSize) {
      sizes.back() += middle;
    } else {
      sizes[ramp.size()] += middle % windowSize;
    }
    sizes.insert(sizes.end(), ramp.rbegin(), ramp.rend());
  }
  std::vector<std::uint64_t> starts = {0};
  for (std::uint64_t part : sizes) starts.push_back(std::min(starts.back() + part, size));
  if (starts.size() == 1) starts.push_back(0);  // an empty file: one window
  return starts;
}

WindowReader::WindowReader(const AttributionKeys& keys, const KeySearch& search,
                           const WindowScan& scan)
    : keys_(keys), scan_(scan), search_(search) {}

// What the reading of one window carries from line to line, and the lines
// that matter written down as the step takes them (line_step.h).
class WindowReader::Writer {
 public:
  Writer(const WindowScan& scan, const AttributionKeys& keys, WindowFindings& findings)
      : scan_(scan), keys_(keys), findings_(findings) {}

  void Line() { line_ = findings_.Lines++; }
  void NotNewer(const LineStamp& stamp, Newness newness, std::string_view line,
                const HeaderDate& before) {
    Dated(stamp, false, nullptr);
    if (!findings_.Held && scan_.Places.HoldsBack(stamp, newness)) {
      findings_.Held = true;
      findings_.HeldAt = partAt_ + reader_->OffsetOf(line);
      findings_.HeldLine = line_;
      findings_.HeldCarried = before;
    }
  }
  // A newer line is written down with what the search found in it only
  // where that can change something (AttributionKeys::CanChange); the
  // doors' keys among the texts found are picked out once, for that test
  // and for the record.
  void Newer(const LineStamp& stamp, const SearchedLine& found) {
    ++findings_.NewerLines;
    doorCount_ = 0;
    for (std::int16_t key : found.Found) {
      doors_[doorCount_] = key;
      doorCount_ += keys_.FirstDoorOfKey[key] != 0 ? 1 : 0;
    }
    bool searched = doorCount_ > 0 || AttributionKeys::MayChangeCaller(found);
    Dated(stamp, true, searched ? &found : nullptr);
  }

  // The part read next, which starts at offset at of the file.
  void StartPart(const platform::LineReader& reader, std::uint64_t at) {
    reader_ = &reader;
    partAt_ = at;
    linesBefore_ = findings_.Lines;
  }
  // The part has ended, and its reading, at the end of the file or at a
  // Ctrl-Z, when toTheEnd; the state of the dating before its last line,
  // and after.
  void EndPart(bool toTheEnd, const HeaderDate& beforeLast, const HeaderDate& atEnd) {
    bool atCtrlZ = reader_->EndedAtCtrlZ();
    findings_.EndsText = findings_.EndsText || atCtrlZ;
    if (toTheEnd || atCtrlZ) {
      findings_.ReachedTextEnd = true;
      findings_.TextEnd = partAt_ + reader_->TextEnd();
    }
    if (findings_.Lines > linesBefore_) {
      findings_.BeforeLast = beforeLast;
      findings_.AtEnd = atEnd;
    }
  }

  // The window has been read: Records holds only what was written.
  void EndRecords() { findings_.Records.resize(written_); }

  // The FrontDoor date carried from one part of the window to the next.
  HeaderDate Date;

 private:
  // The first dated line may change the mark or end a visit left open by
  // the windows before; a later one where its newness changes, or after a
  // line that may have entered a door.
  void Dated(const LineStamp& stamp, bool newer, const SearchedLine* found) {
    // A line that drops what the lines before it held, in this window and
    // in the windows before (PlaceRules).
    if (scan_.Places.DropsHold(stamp)) {
      findings_.DropsHold = true;
      findings_.Held = false;
    }
    bool searched = found != nullptr;
    // Only the history's visit clock ends visits at the line after one that
    // may have entered a door.
    bool matters = searched || !anyDated_ || newer != lastNewer_ || lastSearched_;
    anyDated_ = true;
    lastNewer_ = newer;
    lastSearched_ = searched && scan_.KeepStamps;
    if (matters) WriteRecord(newer, stamp, found);
  }
  void WriteRecord(bool newer, const LineStamp& stamp, const SearchedLine* found);

  const WindowScan& scan_;
  const AttributionKeys& keys_;
  WindowFindings& findings_;
  const platform::LineReader* reader_ = nullptr;
  int doorCount_ = 0;  // the doors' keys of the newer line at hand
  std::array<std::int16_t, KeySearch::MAX_KEYS> doors_{};
  // The most one record takes: its count, flags, stamp, keys, and a name
  // of at most a line's characters.
  static constexpr std::size_t MAX_RECORD =
      10 + 1 + STAMP_LENGTH + 1 + KeySearch::MAX_KEYS + 1 + platform::MAX_LINE_LENGTH;
  std::size_t written_ = 0;  // the bytes of Records in use; the rest is room
  std::uint64_t partAt_ = 0;
  std::uint64_t linesBefore_ = 0;  // the window's lines before the part
  std::uint64_t line_ = 0;         // the place of the line at hand
  bool anyDated_ = false;
  bool lastNewer_ = false;
  bool lastSearched_ = false;
  std::uint64_t lastRecord_ = 0;
};

void WindowReader::Read(platform::InputFile& file, std::uint64_t window, WindowFindings& findings) {
  findings.Lines = 0;
  findings.NewerLines = 0;
  findings.Records.clear();
  findings.EndsText = false;
  findings.Failure = nullptr;
  findings.Held = false;
  findings.DropsHold = false;
  findings.ReachedTextEnd = false;
  Writer writer(scan_, keys_, findings);
  if (window == 0) writer.Date = scan_.StartDate;
  try {
    std::uint64_t begin = scan_.Starts[0];
    const std::uint64_t windows = scan_.Starts.size() - 1;
    if (window > 0) {
      std::optional<std::uint64_t> start = platform::AfterLineFeed(file, scan_.Starts[window] - 1);
      if (!start) return;  // the window before holds the rest of the file
      begin = *start;
    }
    std::uint64_t end = platform::RangeFile::TO_THE_END;
    std::exception_ptr failureAtEnd;
    if (window + 1 < windows) {
      std::uint64_t failedAt = 0;
      try {
        end = platform::AfterLineFeed(file, scan_.Starts[window + 1] - 1, &failedAt)
                  .value_or(platform::RangeFile::TO_THE_END);
      } catch (...) {
        // The window's lines are read up to the failed read, and fail
        // there, as the reading in turn fails there.
        end = failedAt;
        failureAtEnd = std::current_exception();
      }
    }
    bool fromHeader = scan_.FrontDoor() && window > 0;
    bool readOn = ReadPart(platform::RangeFile(file, begin, end, failureAtEnd),
                           fromHeader ? Part::FromHeader : Part::Whole, writer);
    // The lines up to the next window's first header are this one's.
    if (scan_.FrontDoor() && readOn && end != platform::RangeFile::TO_THE_END) {
      ReadPart(platform::RangeFile(file, end, platform::RangeFile::TO_THE_END), Part::UpToHeader,
               writer);
    }
  } catch (...) {
    findings.Failure = std::current_exception();
  }
  writer.EndRecords();
}

// Returns whether the window's lines go on after the part: not when a
// Ctrl-Z ended the text, when the first header ended the lines up to it, or
// when the window has no header to start from, and so no lines.
bool WindowReader::ReadPart(platform::RangeFile range, Part part, Writer& writer) {
  return ForLogStyle(
      scan_.Style, scan_.Today,
      [&](auto dating) { return ReadPartAs<decltype(dating)>(range, part, writer); },
      [] { return false; });
}

// The style is a constant of the loop, which runs once per line.
template <typename Dating>
bool WindowReader::ReadPartAs(platform::RangeFile& range, Part part, Writer& writer) {
  platform::LineReader reader(range, "", WINDOW_READ_BUFFER);
  LineStep<Dating> step(Dating(scan_.Today), scan_.Newer, search_, keys_);
  step.Dates().StartFrom(writer.Date);
  writer.StartPart(reader, range.Begin());
  bool taking = part != Part::FromHeader;
  if (part == Part::UpToHeader) {
    std::string_view line;
    while (reader.Next(line)) {
      if (IsHeader(TrimSpaces(line))) {
        taking = false;
        break;
      }
      step.Take(line, writer);
    }
  } else {
    reader.ForEachLine([&](std::string_view line) __attribute__((always_inline)) {
      if (!taking) {
        if (!IsHeader(TrimSpaces(line))) return;
        taking = true;
      }
      step.Take(line, writer);
    });
  }
  writer.Date = Dating::DateOf(step.Dates().State());
  // A Ctrl-Z where this window passes over lines is past the end of the
  // text too: the window before has met it.
  writer.EndPart(range.ToTheEnd() && !(part == Part::UpToHeader && !taking),
                 Dating::DateOf(step.BeforeLastLine()), writer.Date);
  return taking && !reader.EndedAtCtrlZ();
}

// A record is written straight into the room Records holds past what is in
// use: a byte at a time, the string's test for room took as long as the
// rest, and a record put together and appended, the copy.
void WindowReader::Writer::WriteRecord(bool newer, const LineStamp& stamp,
                                       const SearchedLine* found) {
  std::string& out = findings_.Records;
  if (out.size() < written_ + MAX_RECORD) out.resize(std::max(2 * out.size(), written_ + 4096));
  char* const start = out.data() + written_;
  char* at = start;
  for (std::uint64_t count = line_ - lastRecord_;; count >>= 7) {
    if (count < 0x80) {
      *at++ = static_cast<char>(count);
      break;
    }
    *at++ = static_cast<char>(count | 0x80);
  }
  lastRecord_ = line_;
  std::uint8_t flags = newer ? NEWER : 0;
  if (found != nullptr) {
    flags |= SEARCHED | (found->UserOffLine ? USER_OFF_LINE : 0) | (found->OnLine ? ON_LINE : 0) |
             (found->Back ? BACK : 0) | (found->OnLineSpace ? ON_LINE_SPACE : 0);
  }
  *at++ = static_cast<char>(flags);
  if (scan_.KeepStamps) {
    std::memcpy(at, stamp.Chars.data(), STAMP_LENGTH);
    at += STAMP_LENGTH;
  }
  if (found != nullptr) {
    // Of the texts found, only the doors' keys (Newer): the four texts of
    // the caller are in the flags.
    *at++ = static_cast<char>(doorCount_);
    for (int i = 0; i < doorCount_; ++i) *at++ = static_cast<char>(doors_[i]);
    // A name of at most a line's 255 characters.
    if (found->OnLineSpace) {
      *at++ = static_cast<char>(found->Name.size());
      // An empty name may have no bytes to point at, which memcpy may not
      // be given.
      if (!found->Name.empty()) std::memcpy(at, found->Name.data(), found->Name.size());
      at += found->Name.size();
    }
  }
  written_ += static_cast<std::size_t>(at - start);
}

bool WindowRecords::Next(WindowRecord& record, bool keepStamps) {
  if (rest_.empty()) return false;
  line_ += TakeCount(rest_);
  record.Line = line_;
  std::uint8_t flags = TakeByte(rest_);
  record.Newer = (flags & NEWER) != 0;
  record.Searched = (flags & SEARCHED) != 0;
  if (keepStamps) {
    std::memcpy(record.Stamp.Chars.data(), rest_.data(), STAMP_LENGTH);
    rest_.remove_prefix(STAMP_LENGTH);
  }
  record.Found = SearchedLine{};
  if (!record.Searched) return true;
  record.Found.UserOffLine = (flags & USER_OFF_LINE) != 0;
  record.Found.OnLine = (flags & ON_LINE) != 0;
  record.Found.Back = (flags & BACK) != 0;
  record.Found.OnLineSpace = (flags & ON_LINE_SPACE) != 0;
  std::size_t count = TakeByte(rest_);
  for (std::size_t i = 0; i < count; ++i) found_[i] = static_cast<std::int16_t>(TakeByte(rest_));
  record.Found.Found = std::span<const std::int16_t>(found_, count);
  if (record.Found.OnLineSpace) {
    std::size_t length = TakeByte(rest_);
    record.Found.Name = rest_.substr(0, length);
    rest_.remove_prefix(length);
  }
  return true;
}

}  // namespace zorvand::log
