// The failures the in-memory platform makes on demand: the n-th read, of
// whichever file, apart from the count of creates, writes, closes and
// renames; and which file a name holds, as a run that records a file sees.
#include "platform/fake_platform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zorvand::platform {
namespace {

// Makes one counted read for each call, of at most four bytes.
std::size_t ReadSome(InputFile& file) {
  std::array<char, 4> buffer{};
  return file.Read(buffer);
}

TEST(FakePlatformTest, TheNthReadFailsWithItsCodeAndPath) {
  FakePlatform os;
  os.AddFile("C:\\RA\\RA.LOG", "> 20 Dec 08:05:30 RA   Ann Walker on-line");
  os.AddFile("ZORVAND.CFG", "DOORLOG TW2002");
  auto log = os.Open("c:\\ra\\ra.log", Access::Read);
  auto options = os.Open("ZORVAND.CFG", Access::Read);
  ASSERT_EQ(ReadSome(*log), 4u);
  // One read is already counted, so this plans the fourth overall: one of the options, one of the
  // log, then the log read inside the try.
  os.FailRead(3, DOS_ACCESS_DENIED);
  os.Create("ZORVAND.NEW", "")->Write("written");  // not a read
  EXPECT_EQ(ReadSome(*options), 4u);
  EXPECT_EQ(ReadSome(*log), 4u);
  try {
    ReadSome(*log);
    ADD_FAILURE() << "the third read did not fail";
  } catch (const IoError& error) {
    EXPECT_EQ(error.Code(), DOS_ACCESS_DENIED);
    EXPECT_EQ(error.Action(), "reading");
    EXPECT_EQ(error.Path(), "c:\\ra\\ra.log") << "the path as opened";
  }
  // The text is long enough for all these reads to come back full, so a short count would mean a
  // fault and not the end of the file.
  EXPECT_EQ(ReadSome(*log), 4u) << "only the one read fails";
  // Five entries for four successful reads, as the failed one is listed as well.
  EXPECT_EQ(os.ReadFrom,
            (std::vector<std::string>{"c:\\ra\\ra.log", "ZORVAND.CFG", "c:\\ra\\ra.log",
                                      "c:\\ra\\ra.log", "c:\\ra\\ra.log"}));
}

TEST(FakePlatformTest, FailReadZeroFailsNothing) {
  FakePlatform os;
  os.AddFile("ZORVAND.DAT", std::string(81, '\0'));
  auto file = os.Open("ZORVAND.DAT", Access::Read);
  os.FailRead(2);
  // Cancels the plan of the line before, which would have made the second read in the loop throw.
  os.FailRead(0);
  for (int read = 0; read < 3; ++read) EXPECT_NO_THROW(ReadSome(*file)) << "read " << read + 1;
}

FileStatus StatusOf(FakePlatform& os, std::string_view path) {
  std::optional<FileStatus> status = os.Open(path, Access::Read)->Status();
  EXPECT_TRUE(status.has_value()) << path;
  return status.value_or(FileStatus{});
}

// Written over in place or renamed, a file stays the same file; created
// anew, or removed and put back, it is another.
TEST(FakePlatformTest, AFileKeepsItsIdentityUntilItIsMadeAnew) {
  FakePlatform os;
  os.AddFile("RA.LOG", "first line\r\n");
  const FileStatus first = StatusOf(os, "RA.LOG");
  EXPECT_EQ(first.Size, 12u);

  os.AddFile("ra.log", "first line\r\nsecond line\r\n");
  FileStatus appended = StatusOf(os, "RA.LOG");
  EXPECT_EQ(appended.Device, first.Device);
  EXPECT_EQ(appended.Inode, first.Inode) << "written over in place";
  EXPECT_EQ(appended.Size, 25u);
  EXPECT_GT(appended.ModifiedSeconds, first.ModifiedSeconds);

  os.Rename("RA.LOG", "RA.001");
  EXPECT_EQ(StatusOf(os, "RA.001").Inode, first.Inode) << "renamed";
  os.AddFile("RA.LOG", "new log\r\n");
  EXPECT_NE(StatusOf(os, "RA.LOG").Inode, first.Inode) << "a new file at the old name";

  std::uint64_t before = StatusOf(os, "RA.LOG").Inode;
  os.Create("RA.LOG", "")->Write("made anew\r\n");
  EXPECT_NE(StatusOf(os, "RA.LOG").Inode, before) << "created afresh";
  before = StatusOf(os, "RA.LOG").Inode;
  os.Remove("RA.LOG");
  os.AddFile("RA.LOG", "made anew\r\n");
  EXPECT_NE(StatusOf(os, "RA.LOG").Inode, before) << "removed and put back";
}

}  // namespace
}  // namespace zorvand::platform
