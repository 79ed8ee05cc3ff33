// What a real host does to the files of a run: links planted at the names a
// run writes, pipes, devices and directories where it reads, and files that
// belong to other users. The run never writes through a link, never hangs
// on an input, leaves each replaced file its owner and mode, and never
// calls a file missing that is there but may not be read.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e_support.h"

namespace zorvand::testing {
namespace {

namespace fs = std::filesystem;

const std::string TEST_USER = "zorvtest";
const std::string SENTINEL = "sentinel: must never change\r\n";
const std::string SET_ASIDE = StatusLine(
    "ZORVAND.NEW is not a complete statistics update: renamed to ZORVAND.BAD, the statistics "
    "stay as they were");

// An unprivileged user to run as: the test's own user when it is not root,
// else a system user created for the tests (CI runs as root). Nothing when
// neither is possible.
std::optional<RunAs> UnprivilegedUser() {
  if (geteuid() != 0) return RunAs{getuid(), getgid(), 022};
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (passwd* user = getpwnam(TEST_USER.c_str())) return RunAs{user->pw_uid, user->pw_gid, 022};
    // Tests that run at once may race to create it; the loser finds it made.
    std::string command =
        "useradd --system --user-group --no-create-home --home-dir /nonexistent "
        "--shell /usr/sbin/nologin " +
        TEST_USER + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  return std::nullopt;
}

struct stat LinkStat(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

std::string Octal(mode_t mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

class HostileHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.CopyTree(SampleBbs());
    bbs.Write("SENTINEL.TXT", SENTINEL);
    ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {"/I"}, "2026-12-12 06:00:00").Status, 0);
    start = bbs.Files();
  }

  fs::path Host(const std::string& relative) const { return bbs.Drive() / relative; }

  // Every file of the drive that is no link, with its bytes.
  std::map<std::string, std::string> RegularFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& [path, bytes] : bbs.Files()) {
      if (!fs::is_symlink(Host(path))) files[path] = bytes;
    }
    return files;
  }

  void RestoreStart() {
    for (const auto& entry : fs::recursive_directory_iterator(bbs.Drive())) {
      if (fs::is_symlink(entry.symlink_status()) || entry.is_fifo() || entry.is_socket()) {
        fs::remove(entry.path());
      }
    }
    bbs.Restore(start);
  }

  // The whole run over the sample log, as the run started from `start`
  // leaves it when nothing is planted.
  RunResult CleanRun(const std::vector<std::string>& arguments,
                     std::map<std::string, std::string>& files) {
    RestoreStart();
    RunResult result = RunZorvand(bbs, "ZORVAND", arguments);
    EXPECT_EQ(result.Status, 0);
    files = RegularFiles();
    RestoreStart();
    return result;
  }

  ScratchBbs bbs;
  std::map<std::string, std::string> start;
};

// A link to another file at each name that a run writes and renames: the
// file it points at stays as it was, the link is removed (or, at the commit
// record's name, set aside), and the run writes what it always writes.
TEST_F(HostileHostTest, APlantedLinkIsNeverWrittenThrough) {
  const std::string names[] = {"ZORVAND/ZORVAND.DA$", "ZORVAND/ZORVIST.DA$", "ZORVAND/ZORVAND.NE$",
                               "ZORVAND/ZORVAND.NEW", "RA/TXT/ZORVAND.AN$",  "RA/TXT/ZORVAND.AS$",
                               "RA/TXT/ZORVIST.AN$",  "RA/TXT/ZORVIST.AS$"};
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"/I"}}) {
    std::map<std::string, std::string> expected;
    RunResult clean = CleanRun(arguments, expected);
    for (const std::string& name : names) {
      std::string label = name + (arguments.empty() ? ", normal run" : ", /I run");
      fs::create_symlink(Host("SENTINEL.TXT"), Host(name));
      RunResult result = RunZorvand(bbs, "ZORVAND", arguments);
      EXPECT_EQ(bbs.Read("SENTINEL.TXT"), SENTINEL) << label;
      EXPECT_EQ(result.Status, 0) << label << ": " << result.Err;
      EXPECT_EQ(result.Err, "") << label;
      std::string console = clean.Out;
      bool record = name == "ZORVAND/ZORVAND.NEW";
      if (record) {
        std::string doors = StatusLine("Processing 6 Doors");
        console.insert(console.find(doors) + doors.size(), SET_ASIDE);
        EXPECT_TRUE(fs::is_symlink(Host("ZORVAND/ZORVAND.BAD"))) << label;
      }
      EXPECT_EQ(result.Out, console) << label;
      // "/I" writes no bulletin, and leaves their names alone.
      bool written = arguments.empty() || name.starts_with("ZORVAND/");
      EXPECT_EQ(fs::exists(fs::symlink_status(Host(name))), !written) << label;
      EXPECT_TRUE(RegularFiles() == expected) << label << ": the files differ from a clean run";
      for (const char* written : {"ZORVAND/ZORVAND.DAT", "ZORVAND/ZORVIST.DAT"}) {
        EXPECT_TRUE(S_ISREG(LinkStat(Host(written)).st_mode)) << label << ": " << written;
      }
      RestoreStart();
    }
  }
}

// What else may stand at a temporary name: a FIFO is removed unopened (an
// open for writing would wait for a reader for ever); a directory is
// refused.
TEST_F(HostileHostTest, APipeOrADirectoryAtATemporaryName) {
  static const struct {
    const char* name;
    bool directory;
    int status;
    const char* err;  // up to the host path of the name, then ": Is a directory"
  } cases[] = {
      {"RA/TXT/ZORVAND.AN$", false, 0, ""},
      {"ZORVAND/ZORVIST.DA$", false, 0, ""},
      {"ZORVAND/ZORVIST.DA$", true, 5,
       "ZORVAND: I/O error 5 (access denied) creating ZORVIST.DA$ at "},
      {"RA/TXT/ZORVIST.AS$", true, 1,
       "ZORVAND: cannot write the bulletin C:\\RA\\TXT\\ZORVIST.ASC: creating "
       "C:\\RA\\TXT\\ZORVIST.AS$ at "},
  };
  std::map<std::string, std::string> expected;
  CleanRun({}, expected);
  for (const auto& c : cases) {
    std::string label = std::string(c.name) + (c.directory ? " as a directory" : " as a FIFO");
    if (c.directory) {
      fs::create_directory(Host(c.name));
    } else {
      ASSERT_EQ(mkfifo(Host(c.name).c_str(), 0644), 0);
    }
    RunResult result = RunZorvand(bbs, "ZORVAND", {});
    EXPECT_EQ(result.Status, c.status) << label;
    EXPECT_EQ(result.Err,
              c.status == 0 ? std::string() : c.err + Host(c.name).string() + ": Is a directory\n")
        << label;
    if (c.status == 0) {
      EXPECT_TRUE(RegularFiles() == expected) << label;
      EXPECT_FALSE(fs::exists(fs::symlink_status(Host(c.name)))) << label;
    } else if (c.status == 5) {
      EXPECT_TRUE(RegularFiles() == start) << label << ": the statistics changed";
    } else {
      EXPECT_NE(result.Out.find(StatusLine("Error Writing/Creating C:\\RA\\TXT\\ZORVIST.ASC")),
                std::string::npos)
          << label;
    }
    fs::remove(Host(c.name));
    RestoreStart();
  }
}

// A FIFO, a device, a directory or a socket where a run reads is refused
// at once with the I/O error report, and the run changes nothing.
TEST_F(HostileHostTest, OnlyRegularFilesAreRead) {
  auto fifo = [&](const std::string& name) { ASSERT_EQ(mkfifo(Host(name).c_str(), 0644), 0); };
  auto zero = [&](const std::string& name) { fs::create_symlink("/dev/zero", Host(name)); };
  auto socketAt = [&](const std::string& name) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = Host(name).string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
  };
  static const struct {
    const char* name;
    const char* replaced;  // the file it stands in for, removed first; null: none
    const char* planted;
    int kind;  // 0 FIFO, 1 link to /dev/zero, 2 socket, 3 none (an existing name)
    std::vector<std::string> arguments;
    const char* dosPath;
    const char* host;  // below the drive; null: the path is the host's own
  } cases[] = {
      {"the log as a FIFO",
       nullptr,
       "RA/FIFO.LOG",
       0,
       {"C:\\RA\\FIFO.LOG"},
       "C:\\RA\\FIFO.LOG",
       "RA/FIFO.LOG"},
      {"the log as /dev/zero", nullptr, nullptr, 3, {"/dev/zero"}, "/dev/zero", nullptr},
      {"the log as a socket",
       nullptr,
       "RA/SOCKET.LOG",
       2,
       {"C:\\RA\\SOCKET.LOG"},
       "C:\\RA\\SOCKET.LOG",
       "RA/SOCKET.LOG"},
      {"the log as a directory", nullptr, nullptr, 3, {"C:\\RA\\TXT"}, "C:\\RA\\TXT", "RA/TXT"},
      {"the option file as a FIFO",
       "ZORVAND/ZORVAND.CFG",
       "ZORVAND/ZORVAND.CFG",
       0,
       {},
       "ZORVAND.CFG",
       "ZORVAND/ZORVAND.CFG"},
      {"the option file as /dev/zero",
       "ZORVAND/ZORVAND.CFG",
       "ZORVAND/ZORVAND.CFG",
       1,
       {"/I"},
       "ZORVAND.CFG",
       "ZORVAND/ZORVAND.CFG"},
      {"CONFIG.RA as a FIFO",
       "RA/CONFIG.RA",
       "RA/CONFIG.RA",
       0,
       {},
       "C:\\RA\\CONFIG.RA",
       "RA/CONFIG.RA"},
      {"ZORVAND.DAT as a FIFO",
       "ZORVAND/ZORVAND.DAT",
       "ZORVAND/ZORVAND.DAT",
       0,
       {},
       "ZORVAND.DAT",
       "ZORVAND/ZORVAND.DAT"},
      {"ZORVIST.DAT as /dev/zero",
       "ZORVAND/ZORVIST.DAT",
       "ZORVAND/ZORVIST.DAT",
       1,
       {},
       "ZORVIST.DAT",
       "ZORVAND/ZORVIST.DAT"},
  };
  for (const auto& c : cases) {
    if (c.replaced) bbs.Remove(c.replaced);
    if (c.kind == 0) fifo(c.planted);
    if (c.kind == 1) zero(c.planted);
    if (c.kind == 2) socketAt(c.planted);
    auto before = RegularFiles();
    auto started = std::chrono::steady_clock::now();
    RunResult result = RunZorvand(bbs, "ZORVAND", c.arguments);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.name;
    std::string place =
        c.host ? std::string(c.dosPath) + " at " + Host(c.host).string() : std::string(c.dosPath);
    std::string reason = std::string(c.dosPath) == "C:\\RA\\TXT"
                             ? "Is a directory"
                             : "not a regular file (a FIFO, a device or a socket)";
    EXPECT_EQ(result.Err,
              "ZORVAND: I/O error 5 (access denied) opening " + place + ": " + reason + "\n")
        << c.name;
    EXPECT_EQ(result.Status, 5) << c.name;
    EXPECT_TRUE(RegularFiles() == before) << c.name << ": a file changed";
    RestoreStart();
  }
}

// A run as root keeps the sysop's files the sysop's: each replaced file
// keeps its owner, group and mode, and the sysop's own run goes on after it.
// A new file gets the mode of the umask.
TEST_F(HostileHostTest, ReplacedFilesKeepTheirOwnerAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as root and as another user";
  std::optional<RunAs> sysop = UnprivilegedUser();
  ASSERT_TRUE(sysop.has_value()) << "could not create the user " << TEST_USER;
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}).Status, 0);  // the bulletins exist
  const std::pair<const char*, mode_t> files[] = {
      {"ZORVAND/ZORVAND.DAT", 0664}, {"ZORVAND/ZORVIST.DAT", 0660}, {"RA/TXT/ZORVAND.ANS", 0644},
      {"RA/TXT/ZORVAND.ASC", 0640},  {"RA/TXT/ZORVIST.ANS", 0604},  {"RA/TXT/ZORVIST.ASC", 0664}};
  for (const auto& entry : fs::recursive_directory_iterator(bbs.Drive())) {
    ASSERT_EQ(lchown(entry.path().c_str(), sysop->Uid, sysop->Gid), 0) << entry.path();
  }
  ASSERT_EQ(chown(bbs.Drive().c_str(), sysop->Uid, sysop->Gid), 0);
  for (const auto& [name, mode] : files) ASSERT_EQ(chmod(Host(name).c_str(), mode), 0);

  const struct {
    const char* name;
    RunAs identity;
  } runs[] = {{"as root", RunAs{0, 0, 077}}, {"as the sysop", *sysop}};
  for (const auto& run : runs) {
    RunResult result = RunZorvandAs(run.identity, bbs, "ZORVAND", {}, "2026-12-21 06:00:00");
    EXPECT_EQ(result.Status, 0) << run.name << ": " << result.Err;
    for (const auto& [name, mode] : files) {
      struct stat info = LinkStat(Host(name));
      EXPECT_EQ(info.st_mode & 07777, mode) << run.name << ": " << name;
      EXPECT_EQ(info.st_uid, sysop->Uid) << run.name << ": " << name;
      EXPECT_EQ(info.st_gid, sysop->Gid) << run.name << ": " << name;
    }
  }

  for (const auto& [name, mode] : files) bbs.Remove(name);
  const struct {
    const char* name;
    RunAs identity;
    mode_t mode;
  } fresh[] = {{"as root", RunAs{0, 0, 077}, 0600},
               {"as the sysop", RunAs{sysop->Uid, sysop->Gid, 027}, 0640}};
  for (const auto& run : fresh) {
    RunResult result = RunZorvandAs(run.identity, bbs, "ZORVAND", {"/I"});
    EXPECT_EQ(result.Status, 0) << run.name << ": " << result.Err;
    struct stat info = LinkStat(Host("ZORVAND/ZORVAND.DAT"));
    EXPECT_EQ(info.st_mode & 07777, run.mode) << run.name;
    EXPECT_EQ(info.st_uid, run.identity.Uid) << run.name;
    bbs.Remove("ZORVAND/ZORVAND.DAT");
    bbs.Remove("ZORVAND/ZORVIST.DAT");
  }
}

// A link at a file's own name hands the new file nothing of its target: a
// link to another user's setuid program, or to a secret file of root's, is
// replaced by a file of the run's own user with the mode of its umask, and
// the targets stay as they were. A regular file's set-id and sticky bits
// are not carried over either, though its owner and the rest of its mode
// are.
TEST_F(HostileHostTest, ALinkAtAFilesOwnNameGivesNothingOfItsTarget) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as root over another user's files";
  std::optional<RunAs> other = UnprivilegedUser();
  ASSERT_TRUE(other.has_value()) << "could not create the user " << TEST_USER;
  ASSERT_EQ(RunZorvand(bbs, "ZORVAND", {}).Status, 0);  // the bulletins exist
  bbs.Write("ELSEWHERE/TOOL", "#!/bin/sh\n");
  bbs.Write("ELSEWHERE/SECRET", "root:secret\n");
  ASSERT_EQ(chown(Host("ELSEWHERE/TOOL").c_str(), other->Uid, other->Gid), 0);
  ASSERT_EQ(chmod(Host("ELSEWHERE/TOOL").c_str(), 06755), 0);
  ASSERT_EQ(chown(Host("ELSEWHERE/SECRET").c_str(), 0, other->Gid), 0);
  ASSERT_EQ(chmod(Host("ELSEWHERE/SECRET").c_str(), 0640), 0);
  bbs.Remove("RA/TXT/ZORVAND.ANS");
  bbs.Remove("RA/TXT/ZORVAND.ASC");
  fs::create_symlink(Host("ELSEWHERE/TOOL"), Host("RA/TXT/ZORVAND.ANS"));
  fs::create_symlink(Host("ELSEWHERE/SECRET"), Host("RA/TXT/ZORVAND.ASC"));
  ASSERT_EQ(chown(Host("RA/TXT/ZORVIST.ANS").c_str(), other->Uid, other->Gid), 0);
  ASSERT_EQ(chmod(Host("RA/TXT/ZORVIST.ANS").c_str(), 06755), 0);
  ASSERT_EQ(chmod(Host("RA/TXT/ZORVIST.ASC").c_str(), 01664), 0);
  const std::string tool = bbs.Read("ELSEWHERE/TOOL");
  const std::string secret = bbs.Read("ELSEWHERE/SECRET");

  RunResult result = RunZorvandAs(RunAs{0, 0, 022}, bbs, "ZORVAND", {}, "2026-12-21 06:00:00");
  ASSERT_EQ(result.Status, 0) << result.Err;
  const struct {
    const char* name;
    mode_t mode;
    uid_t uid;
    gid_t gid;
  } expected[] = {
      {"RA/TXT/ZORVAND.ANS", 0644, 0, 0},
      {"RA/TXT/ZORVAND.ASC", 0644, 0, 0},
      {"RA/TXT/ZORVIST.ANS", 0755, other->Uid, other->Gid},
      {"RA/TXT/ZORVIST.ASC", 0664, 0, 0},
      {"ELSEWHERE/TOOL", 06755, other->Uid, other->Gid},
      {"ELSEWHERE/SECRET", 0640, 0, other->Gid},
  };
  for (const auto& e : expected) {
    struct stat info = LinkStat(Host(e.name));
    EXPECT_TRUE(S_ISREG(info.st_mode)) << e.name;
    EXPECT_EQ(Octal(info.st_mode & 07777), Octal(e.mode)) << e.name;
    EXPECT_EQ(info.st_uid, e.uid) << e.name;
    EXPECT_EQ(info.st_gid, e.gid) << e.name;
  }
  EXPECT_EQ(bbs.Read("ELSEWHERE/TOOL"), tool);
  EXPECT_EQ(bbs.Read("ELSEWHERE/SECRET"), secret);
}

// A file that is there but may not be read is access denied (5) with its
// path, never the refusal that sends the sysop to "ZORVAND /I".
TEST_F(HostileHostTest, UnreadableIsNotMissing) {
  std::optional<RunAs> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no unprivileged user to run as";
  for (const auto& entry : fs::recursive_directory_iterator(bbs.Drive())) {
    ASSERT_EQ(lchown(entry.path().c_str(), user->Uid, user->Gid), 0) << entry.path();
  }
  ASSERT_EQ(chown(bbs.Drive().c_str(), user->Uid, user->Gid), 0);
  static const struct {
    const char* file;
    std::vector<std::string> arguments;
    const char* dosPath;
  } cases[] = {
      {"ZORVAND/ZORVAND.CFG", {}, "ZORVAND.CFG"}, {"ZORVAND/ZORVAND.CFG", {"/I"}, "ZORVAND.CFG"},
      {"RA/CONFIG.RA", {}, "C:\\RA\\CONFIG.RA"},  {"ZORVAND/ZORVAND.DAT", {}, "ZORVAND.DAT"},
      {"ZORVAND/ZORVIST.DAT", {}, "ZORVIST.DAT"}, {"RA/RA.LOG", {}, "C:\\RA\\RA.LOG"},
  };
  for (const auto& c : cases) {
    std::string label = std::string(c.file) + (c.arguments.empty() ? "" : " /I");
    ASSERT_EQ(chmod(Host(c.file).c_str(), 0), 0);
    auto before = bbs.Files();
    RunResult result = RunZorvandAs(*user, bbs, "ZORVAND", c.arguments);
    EXPECT_EQ(result.Err, "ZORVAND: I/O error 5 (access denied) opening " + std::string(c.dosPath) +
                              " at " + Host(c.file).string() + ": Permission denied\n")
        << label;
    EXPECT_EQ(result.Status, 5) << label;
    EXPECT_EQ(result.Out.find("Run ZORVAND /I"), std::string::npos) << label;
    EXPECT_EQ(result.Out.find("Not Found"), std::string::npos) << label;
    EXPECT_TRUE(bbs.Files() == before) << label << ": a file changed";
    ASSERT_EQ(chmod(Host(c.file).c_str(), 0644), 0);
  }
}

}  // namespace
}  // namespace zorvand::testing
