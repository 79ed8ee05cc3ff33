#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "platform/simd/plain.h"
#include "platform/simd/sse2.h"
#include "platform/tuning.h"

namespace zorvand::platform {
namespace {

// Unicode code points of the bytes 0x80 to 0xFF.
constexpr std::array<char32_t, 128> HIGH_HALF = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

void AppendUtf8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
}

}  // namespace

namespace cp437_parts {

const char* FindHigh(const char* at, const char* end, Tuning tuning) {
  if (TakesSse2(tuning)) return sse2::FindHigh(at, end);
  return plain::FindHigh(at, end);
}

}  // namespace cp437_parts

namespace {

// The code point of the UTF-8 sequence at text[at], moving at past it; or
// nothing for a sequence that is not well-formed.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int length = lead < 0x80                    ? 1
               : lead >= 0xC2 && lead <= 0xDF ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
  if (length == 0 || text.size() - at < static_cast<std::size_t>(length)) return std::nullopt;
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    codePoint = codePoint << 6 | (byte(at + i) & 0x3F);
  }
  // The shortest form only, and no surrogate or value past U+10FFFF.
  static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  at += static_cast<std::size_t>(length);
  return codePoint;
}

}  // namespace

bool AppendUtf8AsCp437(std::string_view text, std::string& out) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::optional<char32_t> codePoint = DecodeUtf8(text, at);
    if (!codePoint) return false;
    if (*codePoint < 0x80) {
      out.push_back(static_cast<char>(*codePoint));
      continue;
    }
    const char32_t* found = std::find(HIGH_HALF.begin(), HIGH_HALF.end(), *codePoint);
    if (found == HIGH_HALF.end()) return false;
    out.push_back(static_cast<char>(0x80 + (found - HIGH_HALF.begin())));
  }
  return true;
}

// Console text is mostly ASCII (the progress marks are all of it), so runs
// of bytes below 0x80 are copied whole.
void AppendCp437AsUtf8(std::string_view text, std::string& out) {
  const Tuning tuning = BestTuning();
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const char* high = cp437_parts::FindHigh(at, end, tuning);
    out.append(at, high);
    if (high == end) break;
    AppendUtf8(HIGH_HALF[static_cast<unsigned char>(*high) - 0x80], out);
    at = high + 1;
  }
}

}  // namespace zorvand::platform
