// Any bytes as a DOS text: the line reader hands out exactly the lines of a
// plain reading of the rules (fuzz/plain_lines.h), Ctrl-Z bytes among them,
// through buffers of sizes around its 64-byte blocks, both ways of taking
// lines and every form of the search for line ends (platform/tuning.h), and
// every line it hands out is followed by the readable bytes it promises.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/plain_lines.h"
#include "platform/fake_platform.h"
#include "platform/line_reader.h"
#include "platform/tuning.h"

namespace {

using namespace zorvand;

// Reads the bytes after the line, so that the address sanitizer finds any
// that are not there.
void TouchPadding(std::string_view line) {
  volatile char sink = 0;
  for (std::size_t i = 0; i < platform::LINE_PADDING; ++i)
    sink = sink ^ line.data()[line.size() + i];
}

std::vector<std::string> ReaderLines(const std::string& text, std::size_t bufferSize, bool forEach,
                                     platform::Tuning tuning) {
  platform::FakePlatform os;
  os.AddFile("RA.LOG", text);
  auto file = os.Open("RA.LOG", platform::Access::Read);
  platform::LineReader reader(*file, "RA.LOG", bufferSize, tuning);
  std::vector<std::string> lines;
  auto take = [&lines](std::string_view line) {
    TouchPadding(line);
    lines.emplace_back(line);
  };
  if (forEach) {
    reader.ForEachLine(take);
  } else {
    std::string_view line;
    while (reader.Next(line)) take(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> expected = fuzz::PlainLines(text);
  for (std::size_t bufferSize : {1, 2, 63, 64, 65, 200, 4096}) {
    for (bool forEach : {false, true}) {
      if (ReaderLines(text, bufferSize, forEach, platform::BestTuning()) != expected) std::abort();
    }
  }
  // Every other form of the search for line ends, through one buffer size.
  for (platform::Tuning tuning : platform::ALL_TUNINGS) {
    if (platform::CanRun(tuning) && ReaderLines(text, 65, true, tuning) != expected) std::abort();
  }
  return 0;
}
