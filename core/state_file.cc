/*
 * Turns a StateRecord into the bytes of the state file and back, and moves those bytes to and from
 * the platform's files. Encoding builds each entry's body first, because its size stands before
 * it, then adds the header and a CRC-32 over everything written so far. Decoding proves the CRC
 * before it looks at a field, and gives a whole record or nothing. ReadLog and ReadHistory must
 * take their fields in the same order and widths as LogBody and HistoryBody put them, so the two
 * sides change together.
 */
#include "core/state_file.h"

#include <algorithm>
#include <memory>

#include "platform/crc32.h"
#include "platform/replacement_file.h"

namespace zorvand::core {
namespace {

// Numbers written least significant byte first, byte by byte.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void Byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  // Writes the low bytes of value and drops whatever lies above them: 0x0102 in two bytes goes out
  // as 02 01. The caller picks a width that holds the value.
  void Number(std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Text(std::string_view text) { out_.append(text); }

 private:
  // A reference, so the string must outlive the writer; bytes are added behind what it already
  // holds.
  std::string& out_;
};

// Reads fields from the front of bytes; every read first checks that the
// field is there, and a field that is not leaves the reader failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  bool Failed() const { return failed_; }
  bool AtEnd() const { return rest_.empty(); }
  // Folds the field from its last byte to its first: 02 01 gives 1, then 1 << 8 | 2 = 0x0102.
  // After a failure the field is empty and the result 0, so a caller may read several numbers and
  // ask Failed once at the end.
  std::uint64_t Number(std::size_t bytes) {
    std::string_view field = Take(bytes);
    std::uint64_t value = 0;
    for (std::size_t i = field.size(); i-- > 0;) {
      // Without the cast a byte of 0x80 or more would be negative where char is signed, and would
      // set all the higher bits of value.
      value = value << 8 | static_cast<unsigned char>(field[i]);
    }
    return value;
  }
  // A failure sticks: nothing is consumed, and later calls fail too, even for a field that would
  // fit. The view returned points into the caller's bytes and lives no longer than they do.
  std::string_view Take(std::size_t bytes) {
    if (failed_ || rest_.size() < bytes) {
      failed_ = true;
      return {};
    }
    std::string_view field = rest_.substr(0, bytes);
    rest_.remove_prefix(bytes);
    return field;
  }
  template <std::size_t N>
  void Chars(std::array<char, N>& chars) {
    std::string_view field = Take(N);
    if (!failed_) std::copy(field.begin(), field.end(), chars.begin());
  }

 private:
  std::string_view rest_;
  bool failed_ = false;
};

constexpr std::size_t STAMP_LENGTH = 12;

// The same bounds that ReadPath demands, so that an entry written is not refused for its path when
// read back.
bool IsKeptPath(std::string_view path) { return !path.empty() && path.size() <= STATE_PATH_MAX; }

void WritePath(Writer& out, std::string_view path) {
  out.Number(path.size(), 2);
  out.Text(path);
}

// A stamp of fewer than twelve characters (none taken yet) is padded with
// zero bytes, which a stamp read back leaves out again.
void WriteStamp(Writer& out, const StampText& stamp) {
  out.Text(stamp.View());
  for (std::size_t i = stamp.Length(); i < STAMP_LENGTH; ++i) out.Byte(0);
}

StampText ReadStamp(Reader& in) {
  std::string_view field = in.Take(STAMP_LENGTH);
  // A full stamp has no zero byte: find gives npos, which min brings down to the twelve
  // characters. Twelve zero bytes give an empty stamp, and so does a failed Take.
  return field.substr(0, std::min(field.find('\0'), field.size()));
}

std::string LogBody(const LogPlace& log) {
  std::string body;
  Writer out(body);
  WritePath(out, log.Path);
  out.Number(log.Device, 8);
  out.Number(log.Inode, 8);
  out.Number(log.Size, 8);
  out.Number(log.ResumeAt, 8);
  out.Number(log.LinesBefore, 8);
  out.Number(log.LinesBeforeDated, 8);
  out.Byte(log.Style);
  out.Text(std::string_view(log.CarriedDate.data(), log.CarriedDate.size()));
  out.Text(std::string_view(log.CarriedClock.data(), log.CarriedClock.size()));
  out.Number(log.CheckedLength, 4);
  out.Number(log.Checksum, 4);
  WriteStamp(out, log.Moment);
  return body;
}

std::string HistoryBody(const HistoryPlace& history) {
  std::string body;
  Writer out(body);
  WritePath(out, history.Path);
  out.Number(history.Device, 8);
  out.Number(history.Inode, 8);
  out.Number(history.Size, 8);
  // Converting to unsigned keeps the two's complement pattern, so a time before 1970 survives: -2
  // is written as FE and seven FF, and the cast in ReadHistory makes it -2 again.
  out.Number(static_cast<std::uint64_t>(history.ModifiedSeconds), 8);
  out.Number(history.ModifiedNanoseconds, 4);
  out.Number(history.CheckedLength, 4);
  out.Number(history.Checksum, 4);
  out.Number(history.DoorNames, 4);
  WriteStamp(out, history.Moment);
  return body;
}

// The path of a body, which must fill the rest of it after the fixed fields.
std::optional<std::string> ReadPath(Reader& in, std::size_t bodySize, std::size_t fixedSize) {
  auto length = static_cast<std::size_t>(in.Number(2));
  // fixedSize already counts the two length bytes, so a log with a path of 12 characters must have
  // a body of exactly 85 + 12 = 97 bytes. Once this holds, the fixed fields after the path are
  // known to fit.
  if (in.Failed() || length == 0 || length > STATE_PATH_MAX || bodySize != fixedSize + length) {
    return std::nullopt;
  }
  return std::string(in.Take(length));
}

std::optional<LogPlace> ReadLog(std::string_view body) {
  Reader in(body);
  LogPlace log;
  std::optional<std::string> path = ReadPath(in, body.size(), STATE_LOG_BODY_SIZE);
  if (!path) return std::nullopt;
  log.Path = std::move(*path);
  log.Device = in.Number(8);
  log.Inode = in.Number(8);
  log.Size = in.Number(8);
  log.ResumeAt = in.Number(8);
  log.LinesBefore = in.Number(8);
  log.LinesBeforeDated = in.Number(8);
  log.Style = static_cast<std::uint8_t>(in.Number(1));
  in.Chars(log.CarriedDate);
  in.Chars(log.CarriedClock);
  log.CheckedLength = static_cast<std::uint32_t>(in.Number(4));
  log.Checksum = static_cast<std::uint32_t>(in.Number(4));
  log.Moment = ReadStamp(in);
  // A resume point past the bytes read, or a stretch checked that runs
  // before the file, is no place a run left.
  if (in.Failed() || !in.AtEnd() || log.ResumeAt > log.Size || log.CheckedLength > log.ResumeAt ||
      log.LinesBeforeDated > log.LinesBefore) {
    return std::nullopt;
  }
  return log;
}

std::optional<HistoryPlace> ReadHistory(std::string_view body) {
  Reader in(body);
  HistoryPlace history;
  std::optional<std::string> path = ReadPath(in, body.size(), STATE_HISTORY_BODY_SIZE);
  if (!path) return std::nullopt;
  history.Path = std::move(*path);
  history.Device = in.Number(8);
  history.Inode = in.Number(8);
  history.Size = in.Number(8);
  history.ModifiedSeconds = static_cast<std::int64_t>(in.Number(8));
  history.ModifiedNanoseconds = static_cast<std::uint32_t>(in.Number(4));
  history.CheckedLength = static_cast<std::uint32_t>(in.Number(4));
  history.Checksum = static_cast<std::uint32_t>(in.Number(4));
  history.DoorNames = static_cast<std::uint32_t>(in.Number(4));
  history.Moment = ReadStamp(in);
  // The checked bytes are the last ones of the file, so there cannot be more of them than the file
  // has.
  if (in.Failed() || !in.AtEnd() || history.CheckedLength > history.Size) return std::nullopt;
  return history;
}

// Reads at most `limit` bytes; one more tells that the file is larger.
std::optional<std::string> ReadUpTo(platform::InputFile& file, std::size_t limit) {
  std::string bytes;
  char buffer[4096];
  // With <= a file of exactly limit bytes gets one more read, which finds the end and returns it;
  // a larger one leaves the loop. No more than limit plus one buffer is ever held, whatever the
  // file's size.
  while (bytes.size() <= limit) {
    std::size_t got = file.Read(buffer);
    if (got == 0) return bytes;
    bytes.append(buffer, got);
  }
  return std::nullopt;
}

}  // namespace

// Compares the path byte for byte. The pointer goes into Logs and is good only until that vector
// changes.
const LogPlace* StateRecord::LogAt(std::string_view path) const {
  for (const LogPlace& log : Logs) {
    if (log.Path == path) return &log;
  }
  return nullptr;
}

std::string EncodeStateFile(const StateRecord& record) {
  std::vector<std::pair<std::uint8_t, std::string>> entries;
  for (const LogPlace& log : record.Logs) {
    // Counts the entries kept, not the logs seen, so a log left out for its path takes no place.
    // The history is added after this loop and does not count against the limit.
    if (entries.size() == STATE_LOGS_MAX) break;
    if (IsKeptPath(log.Path)) entries.emplace_back(STATE_LOG_ENTRY, LogBody(log));
  }
  if (record.History && IsKeptPath(record.History->Path)) {
    entries.emplace_back(STATE_HISTORY_ENTRY, HistoryBody(*record.History));
  }
  std::string bytes;
  Writer out(bytes);
  out.Text(STATE_FILE_SIGNATURE);
  out.Number(STATE_FILE_VERSION, 2);
  out.Number(entries.size(), 2);
  for (const auto& [kind, body] : entries) {
    out.Byte(kind);
    // Two bytes are enough: the longest body is a log's, 85 + 1024 = 1109 bytes.
    out.Number(body.size(), 2);
    out.Text(body);
  }
  // The checksum is computed before Number appends it, so it covers the header and the entries but
  // not itself.
  out.Number(platform::Crc32(platform::CRC32_START, bytes), 4);
  return bytes;
}

std::optional<StateRecord> DecodeStateFile(std::string_view bytes) {
  // Also keeps the subtraction on the next line from wrapping around on a very short input.
  if (bytes.size() < STATE_HEADER_SIZE + STATE_CHECKSUM_SIZE) return std::nullopt;
  std::string_view covered = bytes.substr(0, bytes.size() - STATE_CHECKSUM_SIZE);
  Reader trailer(bytes.substr(covered.size()));
  if (trailer.Number(STATE_CHECKSUM_SIZE) != platform::Crc32(platform::CRC32_START, covered)) {
    return std::nullopt;
  }
  Reader in(covered);
  if (in.Take(STATE_FILE_SIGNATURE.size()) != STATE_FILE_SIGNATURE ||
      in.Number(2) != STATE_FILE_VERSION) {
    return std::nullopt;
  }
  StateRecord record;
  for (std::uint64_t entries = in.Number(2); entries > 0; --entries) {
    auto kind = static_cast<std::uint8_t>(in.Number(1));
    std::string_view body = in.Take(static_cast<std::size_t>(in.Number(2)));
    // Stops at the first entry that is cut off, so a count larger than the entries present ends
    // here and no half-read body is parsed.
    if (in.Failed()) return std::nullopt;
    if (kind == STATE_LOG_ENTRY) {
      std::optional<LogPlace> log = ReadLog(body);
      // A second entry for the same path is refused, since LogAt could return only the first of
      // them.
      if (!log || record.LogAt(log->Path) || record.Logs.size() == STATE_LOGS_MAX) {
        return std::nullopt;
      }
      record.Logs.push_back(std::move(*log));
    } else if (kind == STATE_HISTORY_ENTRY) {
      std::optional<HistoryPlace> history = ReadHistory(body);
      if (!history || record.History) return std::nullopt;
      record.History = std::move(*history);
    }
  }
  // Bytes left after the last counted entry mean that the count is too small.
  if (in.Failed() || !in.AtEnd()) return std::nullopt;
  return record;
}

StateFileFinding ReadStateFile(platform::Platform& os, std::string_view path) {
  StateFileFinding finding;
  if (!os.Exists(path)) return finding;
  // Set before the file is opened, so that each early return below reports a failure; only a
  // record decoded in full changes it to Proven.
  finding.Found = StateFileFinding::Verdict::Failed;
  std::optional<std::string> bytes;
  try {
    // The system's own file: never reached through a link.
    std::unique_ptr<platform::InputFile> file = os.Open(path, platform::Access::Staged);
    bytes = ReadUpTo(*file, STATE_FILE_MAX);
  } catch (const platform::IoError&) {
    return finding;
  }
  std::optional<StateRecord> record;
  if (bytes) record = DecodeStateFile(*bytes);
  if (!record) return finding;
  finding.Found = StateFileFinding::Verdict::Proven;
  finding.Record = std::move(*record);
  return finding;
}

StateRecord TakeStateFile(platform::Platform& os) {
  StateFileFinding finding = ReadStateFile(os);
  if (finding.Found == StateFileFinding::Verdict::Failed) os.Remove(STATE_FILE);
  // Without a proven file the finding's record was never filled, so this is the empty one.
  return std::move(finding.Record);
}

void WriteStateFile(platform::Platform& os, const StateRecord& record) {
  platform::ReplacementFile file(os, STATE_FILE);
  file.Write(EncodeStateFile(record));
  file.Commit();
}

}  // namespace zorvand::core
