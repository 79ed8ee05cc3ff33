// The table of bulletins: the files of each, the frame that each layout
// fills, and that each bulletin shows a list the report holds.
#include "screens/bulletins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen_fixture.h"

namespace zorvand::screens {
namespace {

TEST(BulletinsTest, TheFilesOfEachBulletinInTheTextDirectory) {
  std::vector<std::string> files;
  for (const Bulletin& bulletin : Bulletins()) {
    for (ScreenVariant variant : {ScreenVariant::Ansi, ScreenVariant::Plain}) {
      files.push_back(std::string(ScreenPath("C:\\RA\\TXT\\", bulletin, variant).View()));
    }
  }
  EXPECT_EQ(files,
            (std::vector<std::string>{"C:\\RA\\TXT\\ZORVAND.ANS", "C:\\RA\\TXT\\ZORVAND.ASC",
                                      "C:\\RA\\TXT\\ZORVIST.ANS", "C:\\RA\\TXT\\ZORVIST.ASC",
                                      "C:\\RA\\TXT\\ZORVWEEK.ANS", "C:\\RA\\TXT\\ZORVWEEK.ASC",
                                      "C:\\RA\\TXT\\ZORVMNTH.ANS", "C:\\RA\\TXT\\ZORVMNTH.ASC",
                                      "C:\\RA\\TXT\\ZORVTIME.ANS", "C:\\RA\\TXT\\ZORVTIME.ASC"}));
  // A text-file directory of 60 characters and its backslash keeps the
  // whole name of every screen.
  std::string directory = "C:\\" + std::string(57, 'T') + "\\";
  EXPECT_EQ(ScreenPath(directory, *BulletinNamed("ZORVIST"), ScreenVariant::Plain),
            directory + "ZORVIST.ASC");
}

// Each title fits the frame with the longest BBS name, and each layout's
// heading and cells fill the 58 columns inside the frame.
TEST(BulletinsTest, EveryLayoutFillsTheFrame) {
  for (const Bulletin& bulletin : Bulletins()) {
    EXPECT_EQ(bulletin.Title.size() % 2, 0u) << bulletin.Title;
    EXPECT_LE(bulletin.Title.size(), 22u) << bulletin.Title;
    const Layout& layout = *bulletin.Rows;
    EXPECT_EQ(layout.HeadingBefore.size() + std::string_view("Door Name").size() +
                  layout.HeadingAfter.size(),
              58u)
        << bulletin.FileName;
    int columns = 0;
    for (const Column& column : layout.Columns) columns += column.Width + column.SpacesAfter;
    EXPECT_EQ(columns, 58) << bulletin.FileName;
    EXPECT_EQ(BulletinNamed(bulletin.FileName), &bulletin);
  }
  EXPECT_EQ(BulletinNamed("ZORVNONE"), nullptr);
}

// The two bulletins since counting began are written on every run, the
// history's three only with its lists.
TEST(BulletinsTest, EachBulletinShowsAListOfTheReport) {
  auto state = testing::ScreenState();
  std::vector<std::string> without;
  for (const Bulletin& bulletin : Bulletins()) {
    if (testing::ReportOf(*state).List(bulletin.List)) without.emplace_back(bulletin.FileName);
  }
  EXPECT_EQ(without, (std::vector<std::string>{"ZORVAND", "ZORVIST"}));
  state->Settings.HistoryOn = true;
  const report::Report report = testing::ReportOf(*state);
  for (const Bulletin& bulletin : Bulletins()) {
    const report::RankedList* list = report.List(bulletin.List);
    ASSERT_NE(list, nullptr) << bulletin.FileName;
    EXPECT_EQ(list->Id.Of, bulletin.List.Of) << bulletin.FileName;
    EXPECT_EQ(list->Id.What, bulletin.List.What) << bulletin.FileName;
  }
}

}  // namespace
}  // namespace zorvand::screens
