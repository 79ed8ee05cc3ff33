#include "log/resume_point.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/calendar.h"
#include "log/line_stamp.h"
#include "platform/crc32.h"

namespace zorvand::log {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// The CRC-32 of the length bytes before `before`, or nothing when the file
// no longer holds them.
std::optional<std::uint32_t> ChecksumBefore(platform::InputFile& file, std::uint64_t before,
                                            std::uint32_t length) {
  std::array<char, 16 * 1024> chunk;
  std::uint32_t crc = platform::CRC32_START;
  for (std::uint64_t at = before - length; at < before;) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), before - at));
    std::size_t got = file.ReadAt(at, std::span<char>(chunk.data(), want));
    if (got == 0) return std::nullopt;
    crc = platform::Crc32(crc, std::string_view(chunk.data(), got));
    at += got;
  }
  return crc;
}

// The byte at offset, read alone.
char ByteAt(platform::InputFile& file, std::uint64_t offset) {
  char byte = 0;
  file.ReadAt(offset, std::span<char>(&byte, 1));
  return byte;
}

// Just after the last carriage return or line feed in [from, to), or from
// when there is none: read backwards a chunk at a time.
std::uint64_t AfterLastLineEnd(platform::InputFile& file, std::uint64_t from, std::uint64_t to) {
  std::array<char, 4096> chunk;
  while (to > from) {
    std::uint64_t at = to - std::min<std::uint64_t>(chunk.size(), to - from);
    std::size_t got =
        file.ReadAt(at, std::span<char>(chunk.data(), static_cast<std::size_t>(to - at)));
    for (std::size_t i = got; i-- > 0;) {
      if (chunk[i] == CR || chunk[i] == LF) return at + i + 1;
    }
    to = at;
  }
  return from;
}

// Where the text's last line starts when it is no whole line that the next
// run may pass over (see resume_point.h), or the end of the text: a Ctrl-Z
// that ended the text opens the last line or stands in it; at the end of
// the file, only a line feed ends the last line for good. from is where
// the reading started, a line start.
std::uint64_t EndResumePoint(platform::InputFile& file, std::uint64_t from, std::uint64_t textEnd,
                             bool atCtrlZ) {
  if (textEnd == from) return textEnd;
  char last = ByteAt(file, textEnd - 1);
  if (atCtrlZ) return last == CR || last == LF ? textEnd : AfterLastLineEnd(file, from, textEnd);
  if (last == LF) return textEnd;
  return AfterLastLineEnd(file, from, last == CR ? textEnd - 1 : textEnd);
}

// The FrontDoor date and last entry's time as the state file holds them:
// the characters in the stamp's order and in the text's order.
void PutCarried(const HeaderDate& carried, core::LogPlace& place) {
  for (std::size_t i = 0; i < place.CarriedDate.size(); ++i) {
    place.CarriedDate[i] = static_cast<char>(carried.DateColumns >> (8 * i));
  }
  for (std::size_t i = 0; i < place.CarriedClock.size(); ++i) {
    place.CarriedClock[i] = static_cast<char>(carried.LastEntryClock >> (56 - 8 * i));
  }
}

HeaderDate CarriedOf(const core::LogPlace& place) {
  HeaderDate carried;
  for (std::size_t i = 0; i < place.CarriedDate.size(); ++i) {
    carried.DateColumns |= std::uint64_t{static_cast<unsigned char>(place.CarriedDate[i])}
                           << (8 * i);
  }
  for (std::size_t i = 0; i < place.CarriedClock.size(); ++i) {
    carried.LastEntryClock |= std::uint64_t{static_cast<unsigned char>(place.CarriedClock[i])}
                              << (56 - 8 * i);
  }
  return carried;
}

}  // namespace

PlaceRules::PlaceRules(LogStyle style, const NewerLineTest& test, const platform::LocalTime& now)
    : test_(test), opus_(style == LogStyle::Opus) {
  core::Date next = core::DateOfDayCount(core::DayCount(core::DateOf(now)) + 1);
  platform::LocalTime tomorrow = now;
  tomorrow.Year = next.Year;
  tomorrow.Month = next.Month;
  tomorrow.Day = next.Day;
  tomorrow_ = OpusTodayFor(tomorrow);
  OpusToday today = OpusTodayFor(now);
  thisYear_ = {static_cast<char>(today.YearCharacters & 0xFF),
               static_cast<char>(today.YearCharacters >> 8 & 0xFF)};
}

// The stamp as the next day's dating forms it: the same day and month and
// time, the year by the next day.
bool PlaceRules::NextRunHolds(const LineStamp& stamp) const {
  std::uint64_t monthDay = TextOrderKey(stamp.Chars.data() + 2, 4);
  std::uint64_t year = monthDay > tomorrow_.MonthDayOrder ? tomorrow_.PreviousYearCharacters
                                                          : tomorrow_.YearCharacters;
  LineStamp next = stamp;
  next.Chars[0] = static_cast<char>(year & 0xFF);
  next.Chars[1] = static_cast<char>(year >> 8 & 0xFF);
  if (next.Chars == stamp.Chars) return false;
  return test_.Classify(next) == Newness::Later && test_.HoldsBack(next);
}

ResumeJudgement JudgeLogPlace(const core::LogPlace* place, platform::InputFile& file,
                              std::string_view lastRunStamp, LogStyle style) {
  ResumeJudgement judgement;
  if (place == nullptr) return judgement;
  auto verdict = [&judgement](ResumeVerdict found) {
    judgement.Verdict = found;
    return judgement;
  };
  if (place->Style != static_cast<std::uint8_t>(style)) return verdict(ResumeVerdict::OtherStyle);
  std::optional<platform::FileStatus> status = file.Status();
  if (!status || status->Device != place->Device || status->Inode != place->Inode) {
    return verdict(ResumeVerdict::OtherFile);
  }
  if (status->Size < place->Size) return verdict(ResumeVerdict::Shorter);
  // The last-run stamp is the moment or later, as text: no line before the
  // resume point is newer than it, but those dated more than a day ahead.
  if (place->Moment.Empty() || IsNewerThanLastRun(place->Moment.View(), lastRunStamp)) {
    return verdict(ResumeVerdict::StatisticsOlder);
  }
  if (ChecksumBefore(file, place->ResumeAt, place->CheckedLength) != place->Checksum) {
    return verdict(ResumeVerdict::Changed);
  }
  judgement.Start =
      ReadingStart{place->ResumeAt, place->LinesBefore, place->LinesBeforeDated, CarriedOf(*place)};
  return verdict(ResumeVerdict::Resumes);
}

std::optional<core::LogPlace> PlaceReached(std::string_view path, platform::InputFile& file,
                                           const ReadingStart& start, const ReadingEnd& end,
                                           LogStyle style, std::string_view moment) {
  std::optional<platform::FileStatus> status = file.Status();
  if (!status) return std::nullopt;
  core::LogPlace place;
  place.Path = std::string(path);
  place.Device = status->Device;
  place.Inode = status->Inode;
  place.Style = static_cast<std::uint8_t>(style);
  place.Moment = moment;
  HeaderDate carried;
  if (end.Held) {
    place.ResumeAt = end.HeldAt;
    place.LinesBefore = end.HeldLine;
    carried = end.HeldCarried;
  } else {
    place.ResumeAt = EndResumePoint(file, start.At, end.TextEnd, end.EndedAtCtrlZ);
    // Between it and the end of the text stands one line, or none.
    bool lastLineAgain = place.ResumeAt < end.TextEnd;
    place.LinesBefore = end.Lines - (lastLineAgain ? 1 : 0);
    carried = lastLineAgain ? end.BeforeLast : end.AtEnd;
  }
  place.LinesBeforeDated = start.LinesBeforeDated < start.LinesBefore
                               ? start.LinesBeforeDated
                               : std::min(end.FirstDated, place.LinesBefore);
  if (style == LogStyle::FrontDoor) PutCarried(carried, place);
  place.Size = std::max(status->Size, end.TextEnd);
  place.CheckedLength =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(place.ResumeAt, CHECKED_BEFORE));
  std::optional<std::uint32_t> checksum = ChecksumBefore(file, place.ResumeAt, place.CheckedLength);
  if (!checksum) return std::nullopt;  // cut while the run read it
  place.Checksum = *checksum;
  return place;
}

core::StateRecord NextStateRecord(const core::StateRecord& last,
                                  const std::vector<core::LogPlace>& reached) {
  core::StateRecord next;
  auto add = [&next](const core::LogPlace& place) {
    if (next.Logs.size() < core::STATE_LOGS_MAX && !next.LogAt(place.Path)) {
      next.Logs.push_back(place);
    }
  };
  for (const core::LogPlace& place : reached) add(place);
  for (const core::LogPlace& place : last.Logs) add(place);
  next.History = last.History;
  return next;
}

}  // namespace zorvand::log
