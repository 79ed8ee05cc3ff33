/*
 * Checks the text helpers against expected results, mostly from tables, together with the lengths
 * at which short texts are cut. The inputs sit at the edges of the rules: blanks at either end,
 * tabs, bytes above ASCII and texts longer than their type holds.
 */
#include "core/text_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::core {
namespace {

TEST(TextUtilsTest, ProperCase) {
  static const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"TRADE WARS", "Trade Wars"},
      {"o'BRIEN-SMITH", "O'brien-smith"},
      {"mcDONALD", "Mcdonald"},
      {"  two  SPACES", "  Two  Spaces"},
      {"", ""},
      {"a", "A"},
      {"MR\tJOHN", "Mr\tjohn"},  // a tab does not start a word
      {"\x81"
       "BERT 2ND",
       "\x81"
       "bert 2nd"},  // a code page 437 letter stays
      {"3RD EYE", "3rd Eye"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProperCase(c.in).View(), c.out) << c.in;
}

TEST(TextUtilsTest, CaseMappingTouchesOnlyTheEnglishLetters) {
  // In ASCII "`" and "{" stand just outside "a" to "z", and "@" just before "A", so a range one
  // too wide would show here.
  EXPECT_EQ(UpperCase("abc xyz \x81\x84\xA4 {}`@").View(), "ABC XYZ \x81\x84\xA4 {}`@");
  EXPECT_EQ(UpperCase(std::string(300, 'a')).View(), std::string(255, 'A'));
}

TEST(TextUtilsTest, Trims) {
  static const struct {
    std::string in;
    std::string leading;
    std::string trailing;
    std::string upperTrim;
  } cases[] = {
      {"  none ", "none ", "  none", "NONE"},
      {"    ", "", "", ""},
      {"", "", "", ""},
      {"\ta b\t", "\ta b\t", "\ta b\t", "\tA B\t"},  // only 0x20 is a space
      {" in  side ", "in  side ", " in  side", "IN  SIDE"},
  };
  for (const auto& c : cases) {
    // The brackets in the failure message make leading and trailing spaces visible.
    EXPECT_EQ(TrimLeadingSpaces(c.in).View(), c.leading) << "[" << c.in << "]";
    EXPECT_EQ(TrimTrailingSpaces(c.in).View(), c.trailing) << "[" << c.in << "]";
    EXPECT_EQ(UpperTrim(c.in).View(), c.upperTrim) << "[" << c.in << "]";
  }
}

TEST(TextUtilsTest, ZeroPad2) {
  EXPECT_EQ(ZeroPad2("").View(), "00");
  EXPECT_EQ(ZeroPad2("7").View(), "07");
  // A space counts as a character, so just one zero goes in front.
  EXPECT_EQ(ZeroPad2(" ").View(), "0 ");
  EXPECT_EQ(ZeroPad2("12").View(), "12");
  EXPECT_EQ(ZeroPad2("1990").View(), "1990");
}

TEST(TextUtilsTest, ShortTextsKeepTheirFirstCharacters) {
  ShortText<40> name = std::string(45, 'N');
  EXPECT_EQ(name.Length(), 40u);
  ShortText<3> value = "NONE";
  EXPECT_EQ(value.View(), "NON");
  // Appending to a full text leaves it unchanged.
  value.Append("X");
  EXPECT_EQ(value.View(), "NON");
  ShortText<6> date = "9103";
  // Four of the six places are taken, so "05" fits and "12" is dropped.
  date.Append("0512");
  EXPECT_EQ(date.View(), "910305");
}

}  // namespace
}  // namespace zorvand::core
