// The pieces of the frame: runs of spaces, box lines and dots, at most the
// 60 characters of their fill texts.
#include "screens/screen_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::screens {
namespace {

TEST(ScreenFrameTest, FillPiecesHoldAtMostSixtyCharacters) {
  EXPECT_EQ(BoxLine(60), std::string(60, '\xCD'));
  EXPECT_EQ(Spaces(60), std::string(60, ' '));
  EXPECT_EQ(Dots(60), std::string(60, '.'));
  EXPECT_EQ(Dots(70).size(), 60u);
  EXPECT_EQ(Dots(22), std::string(22, '.'));
  EXPECT_EQ(Spaces(1), " ");
  EXPECT_EQ(Dots(0), "");
  EXPECT_EQ(Dots(-3), "");
  EXPECT_EQ(RightAligned("12", 5), "   12");
  EXPECT_EQ(RightAligned("-32768", 5), "-32768") << "a longer text is whole";
}

}  // namespace
}  // namespace zorvand::screens
