#include "platform/host_paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "platform/io_error.h"
#include "platform/posix_platform.h"

namespace zorvand::platform {
namespace {

namespace fs = std::filesystem;

// A host tree that stands for two DOSBox drives: C: is <tmp>/c, D: is <tmp>/d.
class HostPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/zorvand-paths-XXXXXX";
    root_ = fs::path(mkdtemp(pattern));
    fs::create_directories(root_ / "c/ra/txt");
    fs::create_directories(root_ / "d/Logs");
    Touch(root_ / "c/ra/config.ra");
    Touch(root_ / "c/ra/RA.LOG");
    Touch(root_ / "d/Logs/System.Log");
    // Index 2 is drive C and 3 is drive D, counted from A; the other drives stay empty and so
    // unmapped.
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
  // This current directory decides the cases without a full path: "CONFIG.RA" and "C:CONFIG.RA"
  // start in c/ra, and "\RA\CONFIG.RA" starts at the root of C.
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
  // System.Log lies in d/Logs, but "D:" starts at the root of D here, where there is no such file.
  EXPECT_FALSE(paths.Resolve("D:SYSTEM.LOG", "opening").Exists);
}

TEST_F(HostPathsTest, NewFilesKeepTheNameAsWritten) {
  HostPaths::Found found = In(root_).Resolve("c:\\RA\\TXT\\ZORVAND.ANS", "creating");
  // The directories take the host's spelling, "ra/txt"; only the new last name stays in capitals.
  EXPECT_EQ(found.Path, Host("c/ra/txt/ZORVAND.ANS"));
  EXPECT_FALSE(found.Exists);
}

TEST_F(HostPathsTest, HostPathsAreUsedAsTheyStand) {
  std::string host = Host("c/ra/config.ra");
  EXPECT_EQ(In(root_).Resolve(host, "opening").Path, host);
}

TEST_F(HostPathsTest, CurrentDriveOutsideEveryMountIsTheHostRoot) {
  std::string onCurrentDrive = "\\";
  // Dropping the leading "/" and putting "\" in its place makes this a path from the current
  // drive's root, where it would otherwise count as a host path. The other slashes stay, as both
  // kinds separate names.
  onCurrentDrive += Host("c/ra/CONFIG.RA").substr(1);
  // Neither mapped directory holds /tmp, so the walk starts at "/" and still finds "config.ra" for
  // "CONFIG.RA".
  HostPaths::Found found = In("/tmp").Resolve(onCurrentDrive, "opening");
  EXPECT_EQ(found.Path, Host("c/ra/config.ra"));
}

// Each names where it looked on the host (the folders found, then the rest
// as written) and why it stopped there; a drive without its folder has no
// host path, and names its variable.
TEST_F(HostPathsTest, MissingDirectoriesAndUnmappedDrivesAreError3) {
  HostPaths paths = In(root_);
  static const struct {
    const char* dosPath;
    const char* host;  // below the root; "" none
    const char* reason;
  } cases[] = {
      {"C:\\NOWHERE\\CONFIG.RA", "c/NOWHERE/CONFIG.RA", "No such file or directory"},
      {"C:\\RA\\Gone\\Deeper\\X.LOG", "c/ra/Gone/Deeper/X.LOG", "No such file or directory"},
      {"E:\\RA\\CONFIG.RA", "", "ZORVAND_DRIVE_E is not set"},
      {"C:\\RA\\CONFIG.RA\\X", "c/ra/config.ra/X", "Not a directory"},
  };
  for (const auto& c : cases) {
    try {
      paths.Resolve(c.dosPath, "opening");
      ADD_FAILURE() << c.dosPath << " resolved";
    } catch (const IoError& error) {
      EXPECT_EQ(error.Code(), DOS_PATH_NOT_FOUND) << c.dosPath;
      EXPECT_EQ(error.Path(), c.dosPath);
      EXPECT_EQ(error.HostPath(), *c.host ? Host(c.host) : "") << c.dosPath;
      EXPECT_EQ(error.Reason(), c.reason) << c.dosPath;
      EXPECT_EQ(paths.HostPathOf(c.dosPath), error.HostPath()) << c.dosPath;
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
    // Clearing bit 0x20 makes an ASCII letter upper case: 'f' is 0x66 and becomes 0x46, 'F', while
    // 'G' stays as it is. The second path also shows that a later drive replaces an earlier one.
    EXPECT_EQ(paths.UnmappedDriveNamed(), dosPath[0] & ~0x20) << dosPath;
  }
}

TEST_F(HostPathsTest, ReadOnlyFilesRefuseWritingAsUnderDos) {
  PosixPlatform os(In(root_ / "c/ra"));
  chmod(Host("c/ra/config.ra").c_str(), 0444);
  EXPECT_NE(os.Open("CONFIG.RA", Access::Read), nullptr);
  // The first attempt opens the file for writing and the second creates over it; both must be
  // refused.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (attempt == 0)
        os.Open("CONFIG.RA", Access::ReadWrite);
      else
        os.Create("config.ra", "");
      ADD_FAILURE() << "attempt " << attempt << " was allowed";
    } catch (const IoError& error) {
      EXPECT_EQ(error.Code(), DOS_ACCESS_DENIED) << "attempt " << attempt;
    }
  }
  try {
    os.Open("MISSING.DAT", Access::Read);
    ADD_FAILURE() << "missing file opened";
  } catch (const IoError& error) {
    // A missing file in a directory that exists has its own code, apart from the one for a missing
    // directory.
    EXPECT_EQ(error.Code(), DOS_FILE_NOT_FOUND);
  }
}

TEST_F(HostPathsTest, RenameReplacesAnExistingFileUnderItsOwnName) {
  PosixPlatform os(In(root_ / "c/ra"));
  auto file = os.Create("RA.NEW", "");
  file->Write("new");
  file->Close();
  os.Rename("RA.NEW", "RA.LOG");
  EXPECT_FALSE(fs::exists(root_ / "c/ra/RA.NEW"));
  std::ifstream renamed(root_ / "c/ra/RA.LOG");
  std::string content;
  renamed >> content;
  EXPECT_EQ(content, "new");
}

// The status of an open file names the file as the host does: the same
// after an append, another once a file is made anew at the name.
TEST_F(HostPathsTest, AFileStatusIsTheHostsOwn) {
  PosixPlatform os(In(root_ / "c/ra"));
  std::string host = Host("c/ra/RA.LOG");
  { std::ofstream(host, std::ios::binary) << "first\r\n"; }
  struct stat info {};
  ASSERT_EQ(stat(host.c_str(), &info), 0);
  std::optional<FileStatus> first = os.Open("RA.LOG", Access::Read)->Status();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Device, static_cast<std::uint64_t>(info.st_dev));
  EXPECT_EQ(first->Inode, static_cast<std::uint64_t>(info.st_ino));
  EXPECT_EQ(first->Size, 7u);
  EXPECT_EQ(first->ModifiedSeconds, info.st_mtim.tv_sec);
  EXPECT_EQ(first->ModifiedNanoseconds, static_cast<std::uint32_t>(info.st_mtim.tv_nsec));

  { std::ofstream(host, std::ios::binary | std::ios::app) << "second\r\n"; }
  std::optional<FileStatus> appended = os.Open("RA.LOG", Access::Read)->Status();
  ASSERT_TRUE(appended.has_value());
  EXPECT_EQ(appended->Inode, first->Inode);
  EXPECT_EQ(appended->Size, 15u);

  // Rotated: the old file kept under another name, a new one made. (A file
  // removed outright may hand its inode to the next one made.)
  os.Rename("RA.LOG", "RA.001");
  std::unique_ptr<OutputFile> made = os.Create("RA.LOG", "");
  made->Write("made anew\r\n");
  made->Close();
  std::optional<FileStatus> anew = os.Open("RA.LOG", Access::Read)->Status();
  ASSERT_TRUE(anew.has_value());
  EXPECT_NE(anew->Inode, first->Inode);
}

// A new file is created afresh: what stood at its name is removed, never
// opened or written through; a directory or a read-only file is refused.
TEST_F(HostPathsTest, CreateNeverWritesThroughWhatStandsAtTheName) {
  PosixPlatform os(In(root_ / "c/ra"));
  // Holds "x". A write that followed the link of the first case would turn it into "new".
  Touch(root_ / "c/sentinel");
  static const struct {
    const char* name;
    int kind;  // 0 link to the sentinel, 1 FIFO, 2 stale file, 3 directory, 4 read-only file
    bool created;
  } cases[] = {{"a link", 0, true},
               {"a FIFO", 1, true},
               {"a stale file", 2, true},
               {"a directory", 3, false},
               {"a read-only file", 4, false}};
  for (const auto& c : cases) {
    std::string at = Host("c/ra/NEW.TMP");
    if (c.kind == 0) fs::create_symlink(root_ / "c/sentinel", at);
    if (c.kind == 1) {
      ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
    }
    if (c.kind == 2 || c.kind == 4) Touch(at);
    if (c.kind == 3) fs::create_directory(at);
    if (c.kind == 4) chmod(at.c_str(), 0444);
    try {
      // Opening a FIFO for writing waits for a reader, and there is none here, so code that opened
      // the old entry could hang in this test.
      std::unique_ptr<OutputFile> file = os.Create("NEW.TMP", "");
      file->Write("new");
      file->Close();
      EXPECT_TRUE(c.created) << c.name << " was written";
      // symlink_status looks at the entry itself; a link left in place would otherwise pass as the
      // regular file it points to.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at))) << c.name;
      std::ifstream written(at);
      std::string content;
      written >> content;
      EXPECT_EQ(content, "new") << c.name;
    } catch (const IoError& error) {
      EXPECT_FALSE(c.created) << c.name << ": " << error.what();
      EXPECT_EQ(error.Code(), DOS_ACCESS_DENIED) << c.name;
    }
    // Checked after refused cases as well as after successful ones.
    std::ifstream sentinel(root_ / "c/sentinel");
    std::string content;
    sentinel >> content;
    EXPECT_EQ(content, "x") << c.name;
    // Frees the name for the next case. For a link this removes the link and not its target, and
    // the directory is empty, so a plain remove is enough.
    fs::remove(at);
  }
}

// Only regular files are opened, and a staged file is never reached
// through a link.
// Every failure of the host's files names the host path it was looked for
// at and the reason, as the host or, where the host saw no error, the
// system says it: the one line of the I/O error report holds both.
TEST_F(HostPathsTest, ErrorsNameTheHostPathAndTheReason) {
  PosixPlatform os(In(root_ / "c/ra"));
  ASSERT_EQ(mkfifo(Host("c/ra/PIPE.LOG").c_str(), 0644), 0);
  chmod(Host("c/ra/RA.LOG").c_str(), 0444);
  static const struct {
    const char* name;
    std::function<void(PosixPlatform&)> fail;
    const char* report;  // the error's what(), "{}" for the root
  } cases[] = {
      {"a missing file", [](PosixPlatform& p) { p.Open("MISSING.DAT", Access::Read); },
       "I/O error 2 (file not found) opening MISSING.DAT at {}/c/ra/MISSING.DAT: No such file or "
       "directory"},
      {"a FIFO", [](PosixPlatform& p) { p.Open("PIPE.LOG", Access::Read); },
       "I/O error 5 (access denied) opening PIPE.LOG at {}/c/ra/PIPE.LOG: not a regular file (a "
       "FIFO, a device or a socket)"},
      {"a directory", [](PosixPlatform& p) { p.Open("C:\\RA\\TXT", Access::Read); },
       "I/O error 5 (access denied) opening C:\\RA\\TXT at {}/c/ra/txt: Is a directory"},
      {"a read-only file to replace", [](PosixPlatform& p) { p.Open("RA.LOG", Access::ReadWrite); },
       "I/O error 5 (access denied) opening RA.LOG at {}/c/ra/RA.LOG: the file is read-only"},
      {"a file in a missing folder", [](PosixPlatform& p) { p.Create("C:\\WWW\\X.HT$", ""); },
       "I/O error 3 (path not found) creating C:\\WWW\\X.HT$ at {}/c/WWW/X.HT$: No such file or "
       "directory"},
      {"a rename of a missing file", [](PosixPlatform& p) { p.Rename("GONE.DA$", "GONE.DAT"); },
       "I/O error 101 (write failed) renaming GONE.DA$ to GONE.DAT at {}/c/ra/GONE.DA$ to "
       "{}/c/ra/GONE.DAT: No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string report = c.report;
    for (std::size_t at; (at = report.find("{}")) != std::string::npos;) {
      report.replace(at, 2, root_.string());
    }
    try {
      c.fail(os);
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const IoError& error) {
      EXPECT_EQ(std::string(error.what()), report) << c.name;
    }
  }
}

// What the check asks of a file without opening it: whether a file could be
// created in its directory (as the process would be let), and when it was
// last written.
TEST_F(HostPathsTest, WhetherADirectoryCanBeWrittenAndWhenAFileWas) {
  PosixPlatform os(In(root_ / "c/ra"));
  EXPECT_FALSE(os.WhyNotWritable("C:\\RA\\TXT\\ZORVAND.ANS")) << "an existing directory";
  EXPECT_FALSE(os.WhyNotWritable("C:\\RA\\NEW.DAT")) << "a file not there yet";
  static const struct {
    const char* path;
    int code;
    const char* host;  // below the root
    const char* reason;
  } refused[] = {
      {"C:\\WWW\\ZORVAND.HTM", DOS_PATH_NOT_FOUND, "c/WWW/ZORVAND.HTM",
       "No such file or directory"},
      {"C:\\RA\\CONFIG.RA\\X.ANS", DOS_PATH_NOT_FOUND, "c/ra/config.ra/X.ANS", "Not a directory"},
  };
  for (const auto& c : refused) {
    std::optional<IoError> why = os.WhyNotWritable(c.path);
    ASSERT_TRUE(why) << c.path;
    EXPECT_EQ(why->Code(), c.code) << c.path;
    EXPECT_EQ(why->HostPath(), Host(c.host)) << c.path;
    EXPECT_EQ(why->Reason(), c.reason) << c.path;
  }
  std::optional<IoError> unmapped = os.WhyNotWritable("E:\\X.ANS");
  ASSERT_TRUE(unmapped);
  EXPECT_EQ(unmapped->Reason(), "ZORVAND_DRIVE_E is not set");

  struct timespec times[2] = {{1797166800, 0}, {1797166800, 0}};  // 2026-12-13 13:00:00 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, Host("c/ra/RA.LOG").c_str(), times, 0), 0);
  std::time_t written = 1797166800;
  std::tm local{};
  localtime_r(&written, &local);
  std::optional<LocalTime> modified = os.ModifiedAt("ra.log");
  ASSERT_TRUE(modified);
  EXPECT_EQ(modified->Year, local.tm_year + 1900);
  EXPECT_EQ(modified->Day, local.tm_mday);
  EXPECT_EQ(modified->Hour, local.tm_hour);
  EXPECT_EQ(modified->Second, local.tm_sec);
  EXPECT_FALSE(os.ModifiedAt("MISSING.LOG"));
}

// Only regular files are opened, and a staged file is never reached
// through a link.
TEST_F(HostPathsTest, OnlyRegularFilesAreOpened) {
  PosixPlatform os(In(root_ / "c/ra"));
  // Nothing ever writes to this pipe, so a blocking open for reading would wait forever.
  ASSERT_EQ(mkfifo(Host("c/ra/PIPE.LOG").c_str(), 0644), 0);
  // The link leads to a device, so it must be refused for what it points to; LINK.RA leads to a
  // regular file and may be read through, though not with Staged access.
  fs::create_symlink("/dev/null", Host("c/ra/NULL.LOG"));
  fs::create_symlink(Host("c/ra/config.ra"), Host("c/ra/LINK.RA"));
  static const struct {
    const char* path;
    Access access;
    bool opened;
  } cases[] = {
      {"PIPE.LOG", Access::Read, false},   {"PIPE.LOG", Access::ReadWrite, false},
      {"NULL.LOG", Access::Read, false},   {"TXT", Access::Read, false},
      {"LINK.RA", Access::Read, true},     {"LINK.RA", Access::Staged, false},
      {"CONFIG.RA", Access::Staged, true},
  };
  for (const auto& c : cases) {
    // The access number tells apart the cases that share a path.
    std::string label = std::string(c.path) + " access " + std::to_string(int(c.access));
    try {
      os.Open(c.path, c.access);
      EXPECT_TRUE(c.opened) << label << " was opened";
    } catch (const IoError& error) {
      EXPECT_FALSE(c.opened) << label << ": " << error.what();
      EXPECT_EQ(error.Code(), DOS_ACCESS_DENIED) << label;
      // The error carries the path as asked: "TXT" is found on the host as "txt" but reported in
      // capitals.
      EXPECT_EQ(error.Path(), c.path) << label;
    }
  }
}

// The lock of a directory, taken twice as two processes would (each take
// opens the directory afresh): a run's excludes every other, readers share
// theirs, and a file or a missing directory cannot be locked.
TEST_F(HostPathsTest, ADirectoryIsLockedAloneOrShared) {
  using std::chrono::milliseconds;
  static const struct {
    LockMode held;
    LockMode asked;
    bool granted;
  } cases[] = {
      {LockMode::Exclusive, LockMode::Exclusive, false},
      {LockMode::Exclusive, LockMode::Shared, false},
      {LockMode::Shared, LockMode::Exclusive, false},
      {LockMode::Shared, LockMode::Shared, true},
  };
  PosixPlatform first(In(root_ / "c/ra"));
  PosixPlatform second(In(root_ / "c/ra"));
  for (const auto& c : cases) {
    std::string label = std::to_string(int(c.held)) + " then " + std::to_string(int(c.asked));
    std::unique_ptr<DirectoryLock> held = first.LockDirectory(".", c.held, milliseconds(0));
    ASSERT_NE(held, nullptr) << label;
    auto started = std::chrono::steady_clock::now();
    std::unique_ptr<DirectoryLock> asked =
        second.LockDirectory("TXT\\..", c.asked, milliseconds(60));
    EXPECT_EQ(asked != nullptr, c.granted) << label;
    if (!c.granted) {
      EXPECT_GE(std::chrono::steady_clock::now() - started, milliseconds(60)) << label;
      held.reset();
      EXPECT_NE(second.LockDirectory(".", c.asked, milliseconds(0)), nullptr)
          << label << ": once let go";
    }
  }
  static const struct {
    const char* path;
    int code;
  } refused[] = {{"CONFIG.RA", DOS_PATH_NOT_FOUND}, {"NOWHERE", DOS_FILE_NOT_FOUND}};
  for (const auto& r : refused) {
    try {
      first.LockDirectory(r.path, LockMode::Exclusive, milliseconds(0));
      ADD_FAILURE() << r.path << " was locked";
    } catch (const IoError& error) {
      EXPECT_EQ(error.Code(), r.code) << r.path;
      EXPECT_EQ(error.Path(), r.path) << r.path;
    }
  }
}

}  // namespace
}  // namespace zorvand::platform
