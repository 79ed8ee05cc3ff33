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
  };
  for (const auto& c : cases) {
    std::string out;
    AppendCp437AsUtf8(c.cp437, out);
    EXPECT_EQ(out, c.utf8) << c.name;
  }
}

}  // namespace
}  // namespace zorvand::platform
