/*
 * Turns a list of commit entries into a text record and back. The record is a fixed first line,
 * one line for each entry and an END line with the CRC-32 of the bytes before it, each closed by
 * CR LF. Decoding walks the lines in that order and returns entries only once the END line has
 * matched, so a failure at any line gives nothing, not a partial list. The encoder does not check
 * names: a caller must pass names that IsName accepts, or the record will not decode.
 */
#include "store/commit_record.h"

#include <vector>

#include "platform/crc32.h"

namespace zorvand::store {
namespace {

constexpr std::string_view FIRST_LINE = "ZORVAND COMMIT";
constexpr std::string_view LAST_LINE_START = "END ";
constexpr std::string_view CUT_LINE_START = "APPEND ";
constexpr std::string_view LINE_END = "\r\n";
constexpr std::size_t HEX_DIGITS = 8;
constexpr std::size_t SIZE_DIGITS_MAX = 19;  // below 2^63, so that no size wraps

// Fills from the last digit backwards, four bits at a time, so the width stays at eight: 0x1A
// gives 0000001A.
std::string Hex(std::uint32_t value) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string text(HEX_DIGITS, '0');
  for (std::size_t i = HEX_DIGITS; i-- > 0; value >>= 4) text[i] = DIGITS[value & 0xF];
  return text;
}

// Takes just the form Hex writes: eight digits, capitals only, so "0000001a" is refused.
std::optional<std::uint32_t> ParseHex(std::string_view text) {
  if (text.size() != HEX_DIGITS) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Nineteen digits reach at most 9999999999999999999, which fits the unsigned 64-bit value.
std::optional<std::uint64_t> ParseSize(std::string_view text) {
  if (text.empty() || text.size() > SIZE_DIGITS_MAX) return std::nullopt;
  if (text.size() > 1 && text[0] == '0') return std::nullopt;  // one way to write each size
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

bool IsName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
    // characters. A space, CR or LF in a name would break up the record's fields or lines.
    if (static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

// The words of a line, split at single spaces: a word is never empty.
std::optional<std::vector<std::string_view>> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    std::size_t space = line.find(' ');
    std::string_view word = line.substr(0, space);
    // Two spaces in a row, or one at either end, give an empty word and refuse the line.
    if (word.empty()) return std::nullopt;
    words.push_back(word);
    if (space == std::string_view::npos) return words;
    line.remove_prefix(space + 1);
  }
}

// "APPEND <left> <cut> <kept crc> <size> <crc> <name>"
std::optional<CommitEntry> ParseCutEntry(std::string_view line) {
  std::optional<std::vector<std::string_view>> words = Words(line);
  // APPEND itself is the first of the seven words; a name with a space in it would make eight.
  if (!words || words->size() != 7) return std::nullopt;
  std::optional<std::uint64_t> left = ParseSize((*words)[1]);
  std::optional<std::uint64_t> at = ParseSize((*words)[2]);
  std::optional<std::uint32_t> kept = ParseHex((*words)[3]);
  std::optional<std::uint64_t> size = ParseSize((*words)[4]);
  std::optional<std::uint32_t> checksum = ParseHex((*words)[5]);
  std::string_view name = (*words)[6];
  // A cut may stand at the very end, with at equal to left, but not beyond it.
  if (!left || !at || !kept || !size || !checksum || !IsName(name) || *at > *left) {
    return std::nullopt;
  }
  return CommitEntry{std::string(name), *size, *checksum, CommitCut{*left, *at, *kept}};
}

// "<size> <crc> <name>"
std::optional<CommitEntry> ParseEntry(std::string_view line) {
  if (line.starts_with(CUT_LINE_START)) return ParseCutEntry(line);
  std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  std::optional<std::uint64_t> size = ParseSize(line.substr(0, first));
  std::optional<std::uint32_t> checksum = ParseHex(line.substr(first + 1, second - first - 1));
  std::string_view name = line.substr(second + 1);
  if (!size || !checksum || !IsName(name)) return std::nullopt;
  return CommitEntry{std::string(name), *size, *checksum, std::nullopt};
}

}  // namespace

std::string EncodeCommitRecord(std::span<const CommitEntry> entries) {
  std::string record(FIRST_LINE);
  record.append(LINE_END);
  for (const CommitEntry& entry : entries) {
    if (entry.Cut) {
      record += std::string(CUT_LINE_START) + std::to_string(entry.Cut->LeftSize) + " " +
                std::to_string(entry.Cut->At) + " " + Hex(entry.Cut->KeptChecksum) + " ";
    }
    record += std::to_string(entry.Size) + " " + Hex(entry.Checksum) + " " + entry.Target;
    record.append(LINE_END);
  }
  // Taken before the END line is added, over the same bytes that DecodeCommitRecord checks with
  // substr(0, start).
  std::uint32_t checksum = platform::Crc32(platform::CRC32_START, record);
  record += std::string(LAST_LINE_START) + Hex(checksum);
  record.append(LINE_END);
  return record;
}

std::optional<std::vector<CommitEntry>> DecodeCommitRecord(std::string_view bytes) {
  std::vector<CommitEntry> entries;
  std::size_t start = 0;
  bool first = true;
  while (start < bytes.size()) {
    std::size_t end = bytes.find(LINE_END, start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(start, end - start);
    std::size_t next = end + LINE_END.size();
    if (first) {
      if (line != FIRST_LINE) return std::nullopt;
      first = false;
    } else if (line.starts_with(LAST_LINE_START)) {
      std::optional<std::uint32_t> checksum = ParseHex(line.substr(LAST_LINE_START.size()));
      // Bytes after the END line refuse the record even if its checksum is right.
      bool whole = checksum && next == bytes.size() &&
                   *checksum == platform::Crc32(platform::CRC32_START, bytes.substr(0, start));
      if (!whole) return std::nullopt;
      return entries;
    } else {
      std::optional<CommitEntry> entry = ParseEntry(line);
      if (!entry) return std::nullopt;
      entries.push_back(std::move(*entry));
    }
    start = next;
  }
  // Reached for empty input and for a record whose lines stop before an END line.
  return std::nullopt;
}

}  // namespace zorvand::store
