// A sysop's file read whole: its bytes as they stand, a file past the size
// refused without its bytes, a missing or unreadable file with the reason.
#include "core/sysop_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"
#include "platform/io_error.h"

namespace zorvand::core {
namespace {

TEST(SysopFileTest, ReadWholeUpToItsSize) {
  platform::FakePlatform os;
  const std::string bytes = std::string("\x1B[1;34m\xC9\0\xFF\r\n", 11) + std::string(40000, 'x');
  os.AddFile("C:\\LOOK\\DOORS.ANS", bytes);
  SysopFile read = ReadSysopFile(os, "C:\\LOOK\\DOORS.ANS", bytes.size());
  EXPECT_FALSE(read.Problem) << *read.Problem;
  EXPECT_EQ(read.Bytes, bytes);

  SysopFile tooLarge = ReadSysopFile(os, "C:\\LOOK\\DOORS.ANS", bytes.size() - 1);
  EXPECT_EQ(tooLarge.Problem, "it is larger than " + std::to_string(bytes.size() - 1) + " bytes");
  EXPECT_EQ(tooLarge.Bytes, "");
}

TEST(SysopFileTest, AFileThatCannotBeReadSaysWhy) {
  platform::FakePlatform os;
  SysopFile missing = ReadSysopFile(os, "C:\\LOOK\\NONE.ANS", 100);
  EXPECT_EQ(missing.Problem, "it cannot be read: I/O error 2 (file not found)");
  ASSERT_TRUE(missing.Error);
  EXPECT_EQ(missing.Error->Path(), "C:\\LOOK\\NONE.ANS");
  os.AddFile("C:\\LOOK\\DOORS.ANS", "text");
  os.FailRead(1, platform::DOS_ACCESS_DENIED);
  SysopFile denied = ReadSysopFile(os, "C:\\LOOK\\DOORS.ANS", 100);
  ASSERT_TRUE(denied.Problem);
  EXPECT_EQ(denied.Bytes, "");
  EXPECT_EQ(denied.Problem, "it cannot be read: I/O error 5 (access denied)");
}

}  // namespace
}  // namespace zorvand::core
