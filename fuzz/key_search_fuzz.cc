// Any key set and any lines: every form of the key search that this build
// holds and this processor runs (platform/tuning.h) finds each text at its
// first occurrence, as a plain find over the raised line does, and every
// form gives the same list of texts found, in the same order.
//
// The input: its first byte chooses the kind of key set (bit 0: the texts of
// one or two characters are kept, which sends the search to its pass over
// every position; otherwise they are dropped, as no real option file has
// them, so that the passes by blocks and by groups run), then the keys, one
// a line, up to an empty line, then the log lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "log/key_search.h"
#include "log/log_line.h"
#include "platform/tuning.h"

namespace {

using namespace zorvand;

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

int PlainPosition(const std::string& raisedLine, std::string_view key) {
  std::size_t at = raisedLine.find(key);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bool shortKeys = data[0] & 1;
  std::vector<std::string_view> parts =
      Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  std::vector<log::KeySearch> searches;
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (platform::CanRun(tuning)) searches.emplace_back(tuning);
  }
  std::vector<std::string> keys;
  std::vector<int> numbers;
  std::size_t part = 0;
  for (; part < parts.size() && !parts[part].empty(); ++part) {
    std::string_view key = parts[part].substr(0, 40);
    if ((key.size() < 3 && !shortKeys) ||
        keys.size() == static_cast<std::size_t>(log::KeySearch::MAX_KEYS)) {
      continue;
    }
    keys.emplace_back(key);
    for (log::KeySearch& search : searches) {
      int number = search.Add(log::KeySearch::Key(key));
      if (&search == &searches.front()) numbers.push_back(number);
      if (number != numbers.back()) std::abort();
    }
  }
  for (++part; part < parts.size(); ++part) {
    std::string_view line = parts[part].substr(0, 255);
    // Bytes of any value after the line, as the reader leaves them.
    std::string padded(line);
    padded.append(log::KeySearch::SEARCH_PADDING, '\x8D');
    std::string raised;
    for (char c : line) raised += log::Raised(c);
    std::vector<std::int16_t> firstFound;
    for (log::KeySearch& search : searches) {
      search.SearchRaising(std::string_view(padded.data(), line.size()));
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (search.Position(numbers[k]) != PlainPosition(raised, keys[k])) std::abort();
      }
      std::vector<std::int16_t> found(search.Found().begin(), search.Found().end());
      if (&search == &searches.front()) firstFound = found;
      if (found != firstFound) std::abort();
    }
  }
  return 0;
}
