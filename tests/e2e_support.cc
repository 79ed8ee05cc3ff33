/*
 * Runs the program under test in a child process, on a scratch directory that stands for drive C,
 * and builds the file bytes and console text that tests expect from it. A ScratchBbs owns its
 * directory from construction to destruction; a test fills it, runs the program there and compares
 * snapshots taken by Files, which Restore can put back. The public run functions go through
 * RunZorvandWith, which builds the environment, forks, reads the pipes and then waits, in that
 * order. Restore writes files anew and so changes their times, which is why
 * RecordHistoryAsItStands must follow it where the state file's history record has to match.
 */
#include "tests/e2e_support.h"

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/state_file.h"

namespace zorvand::testing {
namespace fs = std::filesystem;

fs::path SampleBbs() { return fs::path(ZORVAND_SOURCE_DIR) / "examples" / "sample-bbs"; }

fs::path Fixture(const std::string& relative) {
  return fs::path(ZORVAND_SOURCE_DIR) / "tests" / "fixtures" / relative;
}

ScratchBbs::ScratchBbs() {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/zorvand-e2e-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  drive_ = fs::path(pattern);
}

ScratchBbs::~ScratchBbs() {
  std::error_code ignored;
  // Gives the owner full rights on the top directory first, since a test may have taken them away
  // and the removal would then fail. Errors go to a variable because a destructor must not throw.
  fs::permissions(drive_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(drive_, ignored);
}

void ScratchBbs::CopyTree(const fs::path& tree) {
  fs::copy(tree, drive_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void ScratchBbs::Write(const std::string& relative, const std::string& bytes) {
  fs::path path = drive_ / relative;
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a run started next can read it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ScratchBbs::Read(const std::string& relative) const {
  std::ifstream in(drive_ / relative, std::ios::binary);
  // A missing file gives a marker text instead of an exception: it differs from the empty string
  // of an empty file, and a failed comparison names the path.
  if (!in) return "<missing " + relative + ">";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ScratchBbs::Exists(const std::string& relative) const { return fs::exists(drive_ / relative); }

void ScratchBbs::Remove(const std::string& relative) { fs::remove(drive_ / relative); }

// Keys are paths relative to the drive, so snapshots of two scratch directories can be compared.
// Directories are not recorded, and an empty one leaves no trace in the map.
std::map<std::string, std::string> ScratchBbs::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(drive_)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), drive_).string();
    files[relative] = Read(relative);
  }
  return files;
}

// Removes files that the snapshot lacks, then rewrites the ones it holds, even those whose bytes
// are unchanged. A file that still exists is truncated in place; one that was gone is created
// anew, with no promise of its old inode. Directories stay.
void ScratchBbs::Restore(const std::map<std::string, std::string>& files) {
  for (const auto& [path, bytes] : Files()) {
    if (!files.count(path)) Remove(path);
  }
  for (const auto& [path, bytes] : files) Write(path, bytes);
}

namespace {

std::string FaketimeLibrary() {
  for (const char* path :
       {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
        "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
        "/usr/lib/faketime/libfaketime.so.1", "/usr/local/lib/faketime/libfaketime.so.1"}) {
    if (fs::exists(path)) return path;
  }
  // With none of the known paths present, the bare name leaves the search to the dynamic linker.
  return "libfaketime.so.1";
}

// A process that loads libfaketime leaves its shared-memory clock and
// semaphore in /dev/shm, named by its pid. Left there, they pile up from run
// to run, and a later process that gets the same pid finds them taken.
void RemoveFaketimeLeftovers(pid_t child) {
  std::error_code ignored;
  fs::remove("/dev/shm/faketime_shm_" + std::to_string(child), ignored);
  fs::remove("/dev/shm/sem.faketime_sem_" + std::to_string(child), ignored);
}

// Ends when read returns 0, which happens on a pipe once no process holds its writing end. The
// parent must therefore have closed its own copy before calling this.
std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  return bytes;
}

// Reads up to `limit` bytes, as `head -c` does before it goes away.
std::string ReadSome(int fd, std::size_t limit) {
  // One read on a pipe may return less than asked, so the loop goes on until the limit or the end:
  // 60 bytes and then 40 make up a limit of 100. The final resize drops the unused tail when the
  // end comes first.
  std::string bytes(limit, '\0');
  std::size_t done = 0;
  ssize_t got;
  while (done < limit && (got = read(fd, bytes.data() + done, limit - done)) > 0) done += got;
  bytes.resize(done);
  return bytes;
}

// Reads both pipes to their end without letting either fill up.
void Drain(int outFd, int errFd, RunResult& result) {
  // Standard error is small; read it after standard output, which may be large.
  result.Out = ReadAll(outFd);
  result.Err = ReadAll(errFd);
}

// In the child, before the program starts: its user, group and umask.
bool TakeIdentity(const RunAs& identity) {
  umask(identity.Umask);
  if (identity.Uid == getuid() && identity.Gid == getgid()) return true;
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  // The empty list drops the supplementary groups inherited from the test, which could otherwise
  // grant access that the identity should not have.
  return setgroups(0, nullptr) == 0 && setgid(identity.Gid) == 0 && setuid(identity.Uid) == 0;
}

// Sets NAME=value in environment, replacing an entry of the same name;
// "NAME" alone removes it.
void SetVariable(std::vector<std::string>& environment, const std::string& entry) {
  // The prefix includes the equals sign, so that a name does not match a longer one that starts
  // alike. "ZORVAND_PROGRESS=count" gives the prefix "ZORVAND_PROGRESS=", which removes the
  // default "marks" entry before the new one is added. Without an equals sign, substr takes the
  // whole entry and nothing is added.
  std::size_t equals = entry.find('=');
  std::string prefix = entry.substr(0, equals) + "=";
  std::erase_if(environment, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  if (equals != std::string::npos) environment.push_back(entry);
}

// Declared ahead because the public functions below call it before its definition, which stands in
// a later unnamed namespace; within one source file both are the same namespace.
RunResult RunZorvandWith(StandardOutput where, const ScratchBbs& bbs, const std::string& workDir,
                         const std::vector<std::string>& arguments, const std::string& fakeTime,
                         const std::vector<std::string>& extraEnvironment, const RunAs* identity);

// The binary as another user can run it: the build tree may lie in a
// directory that only its owner may enter (a clean clone under mktemp, as
// in CI), so it is copied once into a directory every user may read.
class SharedBinary {
 public:
  SharedBinary() {
    char pattern[] = "/tmp/zorvand-bin-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    // mkdtemp makes the directory with access for its owner alone, so it has to be opened up
    // before another user can reach the binary.
    fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    path_ = (directory_ / "zorvand").string();
    fs::copy_file(ZORVAND_BINARY, path_);
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  ~SharedBinary() {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  fs::path directory_;
  std::string path_;
};

// The copy is made at the first call for another user and, being a static, lasts until the test
// process exits; later calls share it. An identity with the test's own user id runs the binary
// from the build tree, even if its group differs.
const std::string& BinaryFor(const RunAs* identity) {
  static const std::string own = ZORVAND_BINARY;
  if (!identity || identity->Uid == getuid()) return own;
  static const SharedBinary shared;
  return shared.Path();
}

}  // namespace

RunResult RunZorvand(const ScratchBbs& bbs, const std::string& workDir,
                     const std::vector<std::string>& arguments, const std::string& fakeTime,
                     const std::vector<std::string>& extraEnvironment) {
  return RunZorvandWith(StandardOutput::Captured, bbs, workDir, arguments, fakeTime,
                        extraEnvironment, nullptr);
}

RunResult RunZorvandAs(const RunAs& identity, const ScratchBbs& bbs, const std::string& workDir,
                       const std::vector<std::string>& arguments, const std::string& fakeTime) {
  return RunZorvandWith(StandardOutput::Captured, bbs, workDir, arguments, fakeTime, {}, &identity);
}

RunResult RunZorvandWithOutput(StandardOutput where, const ScratchBbs& bbs,
                               const std::string& workDir,
                               const std::vector<std::string>& arguments,
                               const std::string& fakeTime,
                               const std::vector<std::string>& extraEnvironment) {
  return RunZorvandWith(where, bbs, workDir, arguments, fakeTime, extraEnvironment, nullptr);
}

namespace {

RunResult RunZorvandWith(StandardOutput where, const ScratchBbs& bbs, const std::string& workDir,
                         const std::vector<std::string>& arguments, const std::string& fakeTime,
                         const std::vector<std::string>& extraEnvironment, const RunAs* identity) {
  // The child gets this list alone and inherits nothing from the environment of the test, so
  // settings of the machine or shell do not change a run.
  std::vector<std::string> environment = {
      "PATH=/usr/local/bin:/usr/bin:/bin",
      "TZ=UTC",
      "ZORVAND_DRIVE_C=" + bbs.Drive().string(),
      // The console is compared byte for byte, progress marks included,
      // wherever the test sends it.
      "ZORVAND_PROGRESS=marks",
      // The sanitizer build must accept faketime's library ahead of its own.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1",
      // A run records files as it leaves them, their times of modification
      // among them, for the next run to find them unchanged: libfaketime
      // would show a file written in one run at the clock of the next. A
      // test that wants its times faked passes "NO_FAKE_STAT" alone.
      "NO_FAKE_STAT=1",
  };
  // libfaketime is preloaded directly rather than through the faketime
  // command, whose semaphores can collide between runs started at once.
  // The libraries are listed in the order they load.
  std::vector<std::string> preloads;
  // Has to stay ahead of libfaketime, which is added last below; see the shim's own comment on the
  // order in which they start.
  if (where == StandardOutput::Closed) preloads.push_back(ZORVAND_CLOSED_STDOUT_SHIM);
  for (const std::string& entry : extraEnvironment) {
    // A caller's preload is collected instead of set, because one LD_PRELOAD entry is built below
    // for all libraries. A fault shim and a fake time together give the shim's path, a colon and
    // libfaketime's path.
    if (entry.rfind("LD_PRELOAD=", 0) == 0) {
      preloads.push_back(entry.substr(std::string("LD_PRELOAD=").size()));
    } else {
      SetVariable(environment, entry);
    }
  }
  // An empty time means the real clock: libfaketime is not loaded, and there is nothing of it to
  // clean up after the run.
  if (!fakeTime.empty()) {
    preloads.push_back(FaketimeLibrary());
    environment.push_back("FAKETIME=" + fakeTime);
  }
  if (!preloads.empty()) {
    // Appended piece by piece: g++ 12 in a Release build takes `":" + text`
    // for an overlapping copy (-Wrestrict, a false alarm).
    std::string preload = "LD_PRELOAD=";
    for (const std::string& library : preloads) {
      // Comparing addresses finds the first element itself, so the colon goes between libraries
      // even if two have the same text.
      if (&library != &preloads.front()) preload.push_back(':');
      preload.append(library);
    }
    environment.push_back(preload);
  }
  // Done before the fork, so that a failure to copy the shared binary throws in the test and not
  // in the child.
  std::vector<std::string> command = {BinaryFor(identity)};
  command.insert(command.end(), arguments.begin(), arguments.end());

  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  // Closed before the child starts, so that no process holds the reading
  // end: the run's first write to the pipe fails.
  if (where == StandardOutput::PipeWithoutReader) close(outPipe[0]);
  pid_t child = fork();
  // The child leaves through exec or _exit and never returns from here: a normal exit would run
  // the test process's exit handlers and flush its buffered output a second time.
  if (child == 0) {
    if (where == StandardOutput::FullDevice) {
      int full = open("/dev/full", O_WRONLY);
      if (full < 0 || dup2(full, STDOUT_FILENO) < 0) _exit(126);
      close(full);
    } else {
      // The closed case takes the pipe as well; its shim closes the descriptor once the program is
      // loaded.
      dup2(outPipe[1], STDOUT_FILENO);
    }
    dup2(errPipe[1], STDERR_FILENO);
    // The child keeps just its copies on descriptors 1 and 2. A reading end left open here would
    // count as a reader, and the parent's closing of the pipe would then not make the run's writes
    // fail. Without a reader, that end was already closed before the fork.
    close(outPipe[1]);
    if (where != StandardOutput::PipeWithoutReader) close(outPipe[0]);
    close(errPipe[0]);
    close(errPipe[1]);
    // Taken before chdir and exec, so that entering the directory and starting the binary are
    // subject to the rights of that user.
    if (identity && !TakeIdentity(*identity)) _exit(125);
    if (chdir((bbs.Drive() / workDir).c_str()) != 0) _exit(126);
    // argv and envp point into the strings of command and environment, which must not change
    // before exec. Both lists need the closing null pointer.
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held a writing end, its reads would never see the end of the pipe and the
  // test would hang.
  close(outPipe[1]);
  close(errPipe[1]);
  RunResult result;
  if (where == StandardOutput::PipeClosedAfterStart) {
    // Takes the first bytes and then closes the sole reading end, so later writes of the run fail.
    // If the output ends before the limit, the read ends with it.
    result.Out = ReadSome(outPipe[0], PIPE_READ_BEFORE_CLOSING);
    close(outPipe[0]);
    result.Err = ReadAll(errPipe[0]);
  } else if (where == StandardOutput::PipeWithoutReader) {
    result.Err = ReadAll(errPipe[0]);
  } else {
    Drain(outPipe[0], errPipe[0], result);
    close(outPipe[0]);
  }
  close(errPipe[0]);
  int status = 0;
  // Waits after the pipes are read: a child blocked on a full pipe would not end, and waiting for
  // it first would hang both.
  waitpid(child, &status, 0);
  if (!fakeTime.empty()) RemoveFaketimeLeftovers(child);
  // A run ended by a signal is given as 128 plus its number, as shells do: SIGKILL, 9, becomes
  // 137. A crash therefore cannot pass for an exit status such as 101.
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The child's own exit codes for a failed setup are turned into text in Err, where a failed
  // comparison shows it.
  if (result.Status == 127) result.Err += "[could not start " + command[0] + "]";
  if (result.Status == 125) result.Err += "[could not take the user and group]";
  return result;
}

}  // namespace

const char* const SAMPLE_DOORS[6] = {"TRADE WARS 2002",     "LEGEND OF THE RED DRAGON",
                                     "BARREN REALMS ELITE", "USURPER",
                                     "GLOBAL WAR",          "BLACKJACK"};

namespace {

// One length byte, the text, then zeros up to the field's width: "GLOBAL WAR" in a field of 40
// gives the byte 10, ten characters and 30 zeros, 41 bytes in all. The value must fit the field,
// or the record grows and shifts what follows.
std::string ShortTextBytes(const std::string& value, std::size_t field) {
  std::string bytes(1 + field, '\0');
  bytes[0] = static_cast<char>(value.size());
  bytes.replace(1, value.size(), value);
  return bytes;
}

}  // namespace

// Five lines for each entry: name, uses, date and two empty ones. The placeholder entry comes
// first, and the callers follow in the order given, unsorted.
std::string UserFile(const std::string& placeholderSince, const std::vector<Caller>& callers) {
  std::string file = "DUMMY\r\n0\r\n" + placeholderSince + "\r\n\r\n\r\n";
  for (const Caller& caller : callers) {
    file +=
        caller.Name + "\r\n" + std::to_string(caller.Uses) + "\r\n" + caller.Since + "\r\n\r\n\r\n";
  }
  return file;
}

// A record has 81 bytes: 41 for the name, 2 for the count, 7 for the date and 31 zeros. The count
// is stored low byte first and modulo 65536, so 300 becomes 2C 01 and -1 becomes FF FF.
std::string DoorRecord(const std::string& name, int uses, const std::string& since) {
  auto bits = static_cast<std::uint16_t>(uses);
  std::string record = ShortTextBytes(name, 40);
  record.push_back(static_cast<char>(bits & 0xFF));
  record.push_back(static_cast<char>(bits >> 8));
  return record + ShortTextBytes(since, 6) + std::string(31, '\0');
}

// The header is a record of the same shape with the run count in place of the uses and an empty
// date; 100 slots follow, making 101 records or 8181 bytes. Sample doors beyond the end of totals
// get 0 uses, and slots 7 to 100 have no name but still carry the date.
std::string SampleDoorFile(const std::string& headerText, int runCount,
                           const std::vector<int>& totals, const std::string& since) {
  std::string file = DoorRecord(headerText, runCount, "");
  for (int slot = 1; slot <= 100; ++slot) {
    bool sample = slot <= 6;
    int uses = sample && slot <= static_cast<int>(totals.size()) ? totals[slot - 1] : 0;
    file += DoorRecord(sample ? SAMPLE_DOORS[slot - 1] : "", uses, since);
  }
  return file;
}

void KeepOneNode(ScratchBbs& bbs) {
  std::string options = bbs.Read("ZORVAND/ZORVAND.CFG");
  std::string kept;
  for (std::size_t start = 0; start < options.size();) {
    std::size_t end = options.find('\n', start);
    // Points one past the line feed, so a kept line is copied with its line end as it stands; a
    // last line without one runs to the end of the text.
    end = end == std::string::npos ? options.size() : end + 1;
    std::string line = options.substr(start, end - start);
    if (!line.starts_with("NODELOG ")) kept += line;
    start = end;
  }
  bbs.Write("ZORVAND/ZORVAND.CFG", kept);
}

// Copies lines up to the first whose day, read from the two characters at index 2, is above
// lastDay; with 16, a line of day 17 ends the copy. Later lines are dropped unread, so the days
// must rise through the log, within one month. Short lines and lines with a space at index 2 have
// no day and are copied.
std::string LogUntil(const std::string& log, int lastDay) {
  std::string part;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    std::string line = log.substr(start, end - start + 1);
    if (line.size() > 4 && line[2] != ' ' && std::stoi(line.substr(2, 2)) > lastDay) break;
    part += line;
    start = end + 1;
  }
  return part;
}

std::string Banner() {
  return "ZORVAND! * Most Popular Door List Creater. Version 2.02 for Remote Access BBSs.\n"
         "           Ranks the doors of the BBS and their callers from the system log.\n"
         "           Free software from the ZORVAND developers.\n"
         "\n";
}

std::string StatusLine(const std::string& text) { return " \xE2\x96\xA0 " + text + "\n"; }

std::string OnDrive(const ScratchBbs& bbs, std::string text) {
  const std::string drive = bbs.Drive().string();
  for (std::size_t at = text.find("{C}"); at != std::string::npos; at = text.find("{C}", at)) {
    text.replace(at, 3, drive);
    // Goes on behind the inserted path, so the replacement itself is not searched again.
    at += drive.size();
  }
  return text;
}

std::string Console(std::initializer_list<std::string> statusLines) {
  std::string console = Banner();
  for (const std::string& line : statusLines) console += StatusLine(line);
  return console;
}

// Gives an empty string for equal maps, so a failed comparison with "" lists the paths. The first
// pass finds files that changed or are absent from b, the second those absent from a; no path
// appears twice.
std::string DifferingFiles(const std::map<std::string, std::string>& a,
                           const std::map<std::string, std::string>& b) {
  std::string paths;
  for (const auto& [path, bytes] : a) {
    auto other = b.find(path);
    if (other == b.end() || other->second != bytes) paths += path + " ";
  }
  for (const auto& [path, bytes] : b) {
    if (!a.count(path)) paths += path + " ";
  }
  return paths;
}

// The state file holds the inode and modification time of the history, which differ between runs
// that leave the same contents. The map is taken by value, so the caller's snapshot keeps the
// entry.
std::map<std::string, std::string> WithoutRecords(std::map<std::string, std::string> files) {
  files.erase(STATE_FILE);
  return files;
}

// Overwrites the device, inode, size and modification time in the history's record with those of
// the file now on the drive, and leaves the other fields as decoded. Without a readable state
// file, a history record in it or the history file itself, nothing is changed.
void RecordHistoryAsItStands(const ScratchBbs& bbs) {
  if (!bbs.Exists(STATE_FILE)) return;
  std::optional<core::StateRecord> state = core::DecodeStateFile(bbs.Read(STATE_FILE));
  if (!state || !state->History) return;
  struct stat status {};
  if (stat((bbs.Drive() / "ZORVAND/ZORVHIST.CSV").c_str(), &status) != 0) return;
  state->History->Device = static_cast<std::uint64_t>(status.st_dev);
  state->History->Inode = static_cast<std::uint64_t>(status.st_ino);
  state->History->Size = static_cast<std::uint64_t>(status.st_size);
  state->History->ModifiedSeconds = status.st_mtim.tv_sec;
  state->History->ModifiedNanoseconds = static_cast<std::uint32_t>(status.st_mtim.tv_nsec);
  std::ofstream(bbs.Drive() / STATE_FILE, std::ios::binary | std::ios::trunc)
      << core::EncodeStateFile(*state);
}

}  // namespace zorvand::testing
