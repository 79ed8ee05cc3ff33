#include "platform/host_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/io_error.h"
#include "platform/posix_platform.h"

namespace zorvand::platform {
namespace {

namespace fs = std::filesystem;

// A host tree that stands for two DOSBox drives: C: is <tmp>/c, D: is <tmp>/d.
class HostPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zorvand-paths-XXXXXX";
    root_ = fs::path(mkdtemp(pattern));
    fs::create_directories(root_ / "c/ra/txt");
    fs::create_directories(root_ / "d/Logs");
    Touch(root_ / "c/ra/config.ra");
    Touch(root_ / "c/ra/RA.LOG");
    Touch(root_ / "d/Logs/System.Log");
    drives_[2] = (root_ / "c").string();
    drives_[3] = (root_ / "d").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

  HostPaths In(const fs::path& currentDirectory) { return HostPaths(drives_, currentDirectory); }

  std::string Host(const std::string& relative) { return (root_ / relative).string(); }

  fs::path root_;
  std::array<std::string, 26> drives_;
};

TEST_F(HostPathsTest, FindsExistingFilesWhateverTheirCase) {
  HostPaths paths = In(root_ / "c/ra");
  static const struct {
    const char* dosPath;
    const char* host;
  } cases[] = {
      {"C:\\RA\\CONFIG.RA", "c/ra/config.ra"},
      {"c:\\ra\\config.ra", "c/ra/config.ra"},
      {"C:/RA/Config.Ra", "c/ra/config.ra"},
      {"C:\\\\RA\\\\CONFIG.RA", "c/ra/config.ra"},
      {"\\RA\\CONFIG.RA", "c/ra/config.ra"},  // current drive: C holds the current directory
      {"CONFIG.RA", "c/ra/config.ra"},        // current directory
      {"ra.log", "c/ra/RA.LOG"},
      {".\\TXT\\..\\CONFIG.RA", "c/ra/config.ra"},
      {"C:CONFIG.RA", "c/ra/config.ra"},  // drive-relative, on the current directory
      {"D:\\LOGS\\SYSTEM.LOG", "d/Logs/System.Log"},
      {"D:SYSTEM.LOG", "d/SYSTEM.LOG"},                 // not the current drive: its root
      {"C:\\..\\..\\RA\\CONFIG.RA", "c/ra/config.ra"},  // no climbing above a drive's root
  };
  for (const auto& c : cases) {
    HostPaths::Found found = paths.Resolve(c.dosPath, "opening");
    EXPECT_EQ(found.Path, Host(c.host)) << c.dosPath;
  }
  EXPECT_TRUE(paths.Resolve("C:\\RA\\CONFIG.RA", "opening").Exists);
  EXPECT_FALSE(paths.Resolve("D:SYSTEM.LOG", "opening").Exists);
}

TEST_F(HostPathsTest, NewFilesKeepTheNameAsWritten) {
  HostPaths::Found found = In(root_).Resolve("c:\\RA\\TXT\\ZORVAND.ANS", "creating");
  EXPECT_EQ(found.Path, Host("c/ra/txt/ZORVAND.ANS"));
  EXPECT_FALSE(found.Exists);
}

TEST_F(HostPathsTest, HostPathsAreUsedAsTheyStand) {
  std::string host = Host("c/ra/config.ra");
  EXPECT_EQ(In(root_).Resolve(host, "opening").Path, host);
}

TEST_F(HostPathsTest, CurrentDriveOutsideEveryMountIsTheHostRoot) {
  std::string onCurrentDrive = "\\";
  onCurrentDrive += Host("c/ra/CONFIG.RA").substr(1);
  HostPaths::Found found = In("/tmp").Resolve(onCurrentDrive, "opening");
  EXPECT_EQ(found.Path, Host("c/ra/config.ra"));
}

TEST_F(HostPathsTest, MissingDirectoriesAndUnmappedDrivesAreError3) {
  HostPaths paths = In(root_);
  for (const char* dosPath :
       {"C:\\NOWHERE\\CONFIG.RA", "E:\\RA\\CONFIG.RA", "C:\\RA\\CONFIG.RA\\X"}) {
    try {
      paths.Resolve(dosPath, "opening");
      ADD_FAILURE() << dosPath << " resolved";
    } catch (const IoError& error) {
      EXPECT_EQ(error.Code(), DOS_PATH_NOT_FOUND) << dosPath;
      EXPECT_EQ(error.Path(), dosPath);
    }
  }
  // Only the drive without a directory is remembered, for the hint.
  EXPECT_EQ(paths.UnmappedDriveNamed(), 'E');
}

TEST_F(HostPathsTest, RemembersTheLastUnmappedDriveNamed) {
  HostPaths paths = In(root_ / "c/ra");
  EXPECT_EQ(paths.UnmappedDriveNamed(), '\0');
  paths.Resolve("C:\\RA\\CONFIG.RA", "opening");
  paths.Resolve("\\RA\\CONFIG.RA", "opening");
  EXPECT_EQ(paths.UnmappedDriveNamed(), '\0') << "mapped drives and the current drive";
  for (const char* dosPath : {"f:\\BBS\\RA.LOG", "G:LOGS\\RA.LOG"}) {
    EXPECT_THROW(paths.Resolve(dosPath, "opening"), IoError) << dosPath;
    EXPECT_EQ(paths.UnmappedDriveNamed(), dosPath[0] & ~0x20) << dosPath;
  }
}

TEST_F(HostPathsTest, ReadOnlyFilesRefuseWritingAsUnderDos) {
  PosixPlatform os(In(root_ / "c/ra"));
  chmod(Host("c/ra/config.ra").c_str(), 0444);
  EXPECT_NE(os.Open("CONFIG.RA", Access::Read), nullptr);
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (attempt == 0)
        os.Open("CONFIG.RA", Access::ReadWrite);
      else
        os.Create("config.ra");
      ADD_FAILURE() << "attempt " << attempt << " was allowed";
    } catch (const IoError& error) {
      EXPECT_EQ(error.Code(), DOS_ACCESS_DENIED) << "attempt " << attempt;
    }
  }
  try {
    os.Open("MISSING.DAT", Access::Read);
    ADD_FAILURE() << "missing file opened";
  } catch (const IoError& error) {
    EXPECT_EQ(error.Code(), DOS_FILE_NOT_FOUND);
  }
}

TEST_F(HostPathsTest, RenameReplacesAnExistingFileUnderItsOwnName) {
  PosixPlatform os(In(root_ / "c/ra"));
  auto file = os.Create("RA.NEW");
  file->Write("new");
  file->Close();
  os.Rename("RA.NEW", "RA.LOG");
  EXPECT_FALSE(fs::exists(root_ / "c/ra/RA.NEW"));
  std::ifstream renamed(root_ / "c/ra/RA.LOG");
  std::string content;
  renamed >> content;
  EXPECT_EQ(content, "new");
}

}  // namespace
}  // namespace zorvand::platform
