/*
 * Follows a replacement through success, failure at each step and refusal, checking each time what
 * is left under both the target's name and the temporary one.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include "platform/fake_platform.h"

namespace zorvand::platform {
namespace {

TEST(ReplacementFileTest, TemporaryNamesStayInTheSameDirectory) {
  EXPECT_EQ(TemporaryNameFor("C:\\RA\\TXT\\ZORVAND.ANS"), "C:\\RA\\TXT\\ZORVAND.AN$");
  EXPECT_EQ(TemporaryNameFor("ZORVIST.DAT"), "ZORVIST.DA$");
  // The last character is already "$", so the other mark is used to keep the two names apart.
  EXPECT_EQ(TemporaryNameFor("ODD.$"), "ODD.~");
}

TEST(ReplacementFileTest, TheOldFileStaysUntilCommit) {
  FakePlatform os;
  os.AddFile("ZORVIST.DAT", "old");
  {
    ReplacementFile file(os, "ZORVIST.DAT");
    file.Write("new");
    file.Finish();
    // Finish only closes the temporary file; the target changes at the rename in Commit.
    EXPECT_EQ(os.Content("ZORVIST.DAT"), "old");
    file.Commit();
  }
  EXPECT_EQ(os.Content("ZORVIST.DAT"), "new");
  EXPECT_FALSE(os.Exists("ZORVIST.DA$"));
}

TEST(ReplacementFileTest, AFailureLeavesTheOldFileAndNoTemporary) {
  // Operations: create, write, close, rename; each in turn fails.
  for (int failing = 1; failing <= 4; ++failing) {
    FakePlatform os;
    os.AddFile("ZORVIST.DAT", "old");
    os.FailOperation(failing);
    try {
      // A failed create throws from the constructor, so no destructor runs and there is nothing to
      // remove. In the later cases the destructor removes the temporary file while the exception
      // leaves the try block, before the checks below.
      ReplacementFile file(os, "ZORVIST.DAT");
      file.Write("new");
      file.Commit();
      ADD_FAILURE() << "operation " << failing << " did not fail";
    } catch (const IoError& error) {
      EXPECT_EQ(error.Code(), DOS_WRITE_FAILED);
    }
    EXPECT_EQ(os.Content("ZORVIST.DAT"), "old") << "operation " << failing;
    EXPECT_FALSE(os.Exists("ZORVIST.DA$")) << "operation " << failing;
  }
}

TEST(ReplacementFileTest, RefusesAReadOnlyTarget) {
  FakePlatform os;
  os.AddFile("ZORVIST.DAT", "old", /*readOnly=*/true);
  try {
    ReplacementFile file(os, "ZORVIST.DAT");
    ADD_FAILURE() << "read-only file accepted";
  } catch (const IoError& error) {
    EXPECT_EQ(error.Code(), DOS_ACCESS_DENIED);
  }
  // The target is refused before the temporary file is created.
  EXPECT_FALSE(os.Exists("ZORVIST.DA$"));
}

}  // namespace
}  // namespace zorvand::platform
