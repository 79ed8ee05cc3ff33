#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace zorvand::platform {
namespace {

TEST(Cp437Test, ShowsTheSystemsCharactersInUtf8) {
  static const struct {
    const char* name;
    std::string cp437;
    std::string utf8;
  } cases[] = {
      {"ascii and controls stay", "a\b \b\x1B[0m\n", "a\b \b\x1B[0m\n"},
      {"bullet prefix", " \xFE ", " \xE2\x96\xA0 "},
      {"double box line", "\xC9\xCD\xBB\xBA\xC8\xBC\xCC\xB9", "╔═╗║╚╝╠╣"},
      {"accented letters", "\x80\x81\xA5", "ÇüÑ"},
      {"last byte is no-break space", "\xFF", "\xC2\xA0"},
      {"runs of ascii between high bytes",
       "ab\xFE\xFE"
       "cd\xFE"
       "e",
       "ab\xE2\x96\xA0\xE2\x96\xA0"
       "cd\xE2\x96\xA0"
       "e"},
      {"empty text", "", ""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendCp437AsUtf8(c.cp437, out);
    EXPECT_EQ(out, c.utf8) << c.name;
  }
}

// A text converts as its bytes one by one do, wherever the high bytes stand.
TEST(Cp437Test, TextConvertsAsItsBytesAlone) {
  std::string text;
  std::string expected;
  for (int code = 0; code < 256; ++code) {
    for (int repeat = 0; repeat < code % 3 + 1; ++repeat) {
      std::string single(1, static_cast<char>(code));
      text += single;
      AppendCp437AsUtf8(single, expected);
    }
  }
  std::string out = "kept ";
  AppendCp437AsUtf8(text, out);
  EXPECT_EQ(out, "kept " + expected);
}

// A high byte anywhere in a long run of ASCII is found and converted.
TEST(Cp437Test, HighByteInEveryPlaceOfALongText) {
  for (std::size_t at = 0; at < 40; ++at) {
    std::string text(40, '.');
    text[at] = '\xFE';
    std::string out;
    AppendCp437AsUtf8(text, out);
    EXPECT_EQ(out, std::string(at, '.') + "\xE2\x96\xA0" + std::string(39 - at, '.'))
        << "at " << at;
  }
}

// Every form of the search for a high byte, in texts of every length up to
// 40 with a high byte in every place or none.
TEST(Cp437Test, FindHighFormsAgree) {
  for (Tuning tuning : ALL_TUNINGS) {
    if (!CanRun(tuning)) continue;
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text(length, 'a');
        if (at < length) text[at] = static_cast<char>(0x80 + at);
        const char* begin = text.data();
        const char* end = begin + length;
        ASSERT_EQ(cp437_parts::FindHigh(begin, end, tuning) - begin, static_cast<long>(at))
            << TuningName(tuning) << ": length " << length;
      }
    }
  }
}

// Every byte comes back from its UTF-8 form.
TEST(Cp437Test, Utf8ComesBackAsTheSameBytes) {
  for (int code = 0; code < 256; ++code) {
    std::string single(1, static_cast<char>(code));
    std::string utf8;
    AppendCp437AsUtf8(single, utf8);
    std::string back;
    EXPECT_TRUE(AppendUtf8AsCp437(utf8, back)) << code;
    EXPECT_EQ(back, single) << code;
  }
  std::string back;
  EXPECT_TRUE(AppendUtf8AsCp437("J\xC3\xBCrgen M\xC3\xBCller \xE2\x96\xA0", back));
  EXPECT_EQ(back, "J\x81rgen M\x81ller \xFE");
}

TEST(Cp437Test, Utf8ThatHasNoCp437Form) {
  static const struct {
    const char* name;
    std::string utf8;
  } cases[] = {
      {"a character code page 437 has not", "\xE2\x82\xAC"},  // the euro sign
      {"a character beyond the basic plane", "\xF0\x9F\x98\x80"},
      {"a code page 437 byte as it stands", "M\x81ller"},
      {"a sequence cut short", "\xC3"},
      {"a continuation byte alone", "\xBC"},
      {"an overlong form of a letter", "\xC1\x81"},
      {"an overlong form of U+00E9", "\xE0\x83\xA9"},
      {"a surrogate", "\xED\xA0\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80"},
      {"a lead byte followed by ASCII",
       "\xE2\x96"
       "A"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(AppendUtf8AsCp437(c.utf8, out)) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::platform
