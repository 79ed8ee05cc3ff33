// Support for end-to-end tests: a scratch BBS directory on the host that
// stands for drive C:, and a run of the built zorvand binary in it, with the
// date fixed by faketime and the console captured.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace zorvand::testing {

// The sample BBS of examples/, as a tree to copy into a scratch drive.
std::filesystem::path SampleBbs();
// A fixture directory under tests/.
std::filesystem::path Fixture(const std::string& relative);

class ScratchBbs {
 public:
  ScratchBbs();
  ~ScratchBbs();
  ScratchBbs(const ScratchBbs&) = delete;
  ScratchBbs& operator=(const ScratchBbs&) = delete;

  // The host directory of drive C:.
  const std::filesystem::path& Drive() const { return drive_; }
  // The host path of a file below the drive, as the program names it.
  std::string HostPath(const std::string& relative) const { return (drive_ / relative).string(); }
  void CopyTree(const std::filesystem::path& tree);
  void Write(const std::string& relative, const std::string& bytes);
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void Remove(const std::string& relative);
  // Every file below the drive, by relative path, with its bytes.
  std::map<std::string, std::string> Files() const;
  // Puts the drive back to exactly these files.
  void Restore(const std::map<std::string, std::string>& files);

 private:
  std::filesystem::path drive_;
};

struct RunResult {
  int Status = -1;
  std::string Out;  // standard output, as the terminal receives it (UTF-8)
  std::string Err;
};

// The run of the binary in directory workDir of the drive (relative to it),
// under faketime at the given local time ("2026-12-20 08:00:00", TZ UTC)
// unless it is empty (libfaketime preloaded). The drive is ZORVAND_DRIVE_C,
// and ZORVAND_PROGRESS=marks keeps the progress marks in the captured
// console. An entry of extraEnvironment replaces one of the same name ("NAME"
// alone removes it); an LD_PRELOAD entry is loaded ahead of libfaketime.
RunResult RunZorvand(const ScratchBbs& bbs, const std::string& workDir,
                     const std::vector<std::string>& arguments,
                     const std::string& fakeTime = "2026-12-20 08:00:00",
                     const std::vector<std::string>& extraEnvironment = {});

// The sample BBS's option file without its NODELOG lines, for runs over the
// log of the first node alone.
void KeepOneNode(ScratchBbs& bbs);
// Who a run runs as, when not as the test itself: the user, the group
// (supplementary groups dropped) and the umask.
struct RunAs {
  uid_t Uid = 0;
  gid_t Gid = 0;
  mode_t Umask = 022;
};
RunResult RunZorvandAs(const RunAs& identity, const ScratchBbs& bbs, const std::string& workDir,
                       const std::vector<std::string>& arguments,
                       const std::string& fakeTime = "2026-12-20 08:00:00");
// Where the standard output of a run goes.
enum class StandardOutput {
  Captured,              // a pipe read to its end, into RunResult::Out
  Closed,                // `zorvand >&-`
  FullDevice,            // `zorvand >/dev/full`: every write fails with ENOSPC
  PipeWithoutReader,     // a pipe whose reader went away before the run began
  PipeClosedAfterStart,  // `zorvand | head -c 100`: the first bytes, then gone
};
inline constexpr std::size_t PIPE_READ_BEFORE_CLOSING = 100;

// RunZorvand with standard output sent elsewhere. For PipeClosedAfterStart,
// RunResult::Out holds the bytes read before the pipe was closed.
RunResult RunZorvandWithOutput(StandardOutput where, const ScratchBbs& bbs,
                               const std::string& workDir,
                               const std::vector<std::string>& arguments,
                               const std::string& fakeTime = "2026-12-20 08:00:00",
                               const std::vector<std::string>& extraEnvironment = {});

// The display names of the six doors of the sample BBS, in option file order.
extern const char* const SAMPLE_DOORS[6];

// A caller's entry of ZORVIST.DAT.
struct Caller {
  std::string Name;
  int Uses;
  std::string Since;
};
// ZORVIST.DAT: the placeholder, then the callers in ranked order.
std::string UserFile(const std::string& placeholderSince, const std::vector<Caller>& callers);

// One 81-byte record of ZORVAND.DAT, zero but for its three fields.
std::string DoorRecord(const std::string& name, int uses, const std::string& since);
// ZORVAND.DAT for the sample doors: the header, then the six doors with
// these totals in option file order, and every slot counted since `since`.
std::string SampleDoorFile(const std::string& headerText, int runCount,
                           const std::vector<int>& totals, const std::string& since);

// The lines of an Opus-style log up to the given day of the month.
std::string LogUntil(const std::string& log, int lastDay);

// The console as the terminal shows it: the banner, then each line as a
// StatusLine (the bullet prefix in UTF-8) with its line end.
std::string Console(std::initializer_list<std::string> statusLines);
std::string Banner();
std::string StatusLine(const std::string& text);

// The state file, in which a run records the files as it left them (their
// devices, inodes and times of modification among them): the same run in
// another copy of a BBS writes other bytes there, so that tests compare it
// apart.
inline const std::string STATE_FILE = "ZORVAND/ZORVLAST.DAT";
// The files without the state file.
std::map<std::string, std::string> WithoutRecords(std::map<std::string, std::string> files);
// Makes the state file's record of the history describe ZORVHIST.CSV as it
// now stands, as the run that wrote both left them, for a test that has
// put the files back with Restore, which writes them anew. Nothing when
// there is no such record.
void RecordHistoryAsItStands(const ScratchBbs& bbs);

// text with each "{C}" replaced by the host folder of the drive, for an
// expected line that names host paths.
std::string OnDrive(const ScratchBbs& bbs, std::string text);

// The paths that only one of two sets of files holds, or whose bytes
// differ, each followed by a space; empty when the sets are the same. Shown
// where the whole of the files would be too much to read.
std::string DifferingFiles(const std::map<std::string, std::string>& a,
                           const std::map<std::string, std::string>& b);

}  // namespace zorvand::testing
