#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/posix_platform.h"

namespace zorvand::platform {
namespace {

void WriteAll(int fd, const std::string& bytes, const char* what) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      throw IoError(DOS_WRITE_FAILED, "writing", what, "", HostReason(put < 0 ? errno : ENOSPC));
    }
    done += static_cast<std::size_t>(put);
  }
}

// A standard stream that was closed (`zorvand >&-`) keeps its number taken
// by /dev/null, opened for reading only: no file the run opens can get that
// number and receive the console, and a write to it still fails as a write
// to a closed stream does.
void HoldClosedStandardStreams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int held = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

// ZORVAND_PROGRESS=marks or =count chooses the form wherever the output
// goes; otherwise the marks are for a terminal, the count for everything
// else (a file, a pipe, cron's mail, the journal).
bool ProgressMarksWanted(bool terminal) {
  const char* chosen = std::getenv("ZORVAND_PROGRESS");
  std::string_view form = chosen == nullptr ? "" : chosen;
  if (form == "marks") return true;
  if (form == "count") return false;
  return terminal;
}

class PosixConsole : public Console {
 public:
  PosixConsole()
      : terminal_(isatty(STDOUT_FILENO) == 1), progressMarks_(ProgressMarksWanted(terminal_)) {
    pending_.reserve(BUFFER_LIMIT);
  }

  ~PosixConsole() override {
    try {
      Flush();
    } catch (const IoError&) {
      // Too late to report: the run is over.
    }
  }

  void Write(std::string_view text) override {
    AppendCp437AsUtf8(text, pending_);
    if (pending_.size() >= BUFFER_LIMIT) {
      Flush();
    } else if (terminal_ && ++writesSinceClock_ >= WRITES_PER_CLOCK_LOOK) {
      writesSinceClock_ = 0;
      if (std::chrono::steady_clock::now() - lastFlush_ >= TERMINAL_FLUSH_INTERVAL) Flush();
    }
  }

  void Flush() override {
    lastFlush_ = std::chrono::steady_clock::now();
    if (pending_.empty()) return;
    std::string bytes;
    bytes.swap(pending_);
    pending_.reserve(BUFFER_LIMIT);
    WriteAll(STDOUT_FILENO, bytes, "standard output");
  }

  void WriteErrorLine(std::string_view text) override {
    try {
      Flush();
    } catch (const IoError&) {
      // Standard error still deserves the report.
    }
    std::string line;
    AppendCp437AsUtf8(text, line);
    line.push_back('\n');
    try {
      WriteAll(STDERR_FILENO, line, "standard error");
    } catch (const IoError&) {
      // Standard error is gone too: the exit status is all that is left.
    }
  }

  bool WantsProgressMarks() const override { return progressMarks_; }

 private:
  static constexpr std::size_t BUFFER_LIMIT = 64 * 1024;
  // Looking at the clock costs more than writing a mark, so only every so
  // many writes; a log line is read far faster than these add up to the
  // flush interval.
  static constexpr int WRITES_PER_CLOCK_LOOK = 64;
  static constexpr std::chrono::milliseconds TERMINAL_FLUSH_INTERVAL{50};

  bool terminal_;
  bool progressMarks_;
  std::string pending_;
  int writesSinceClock_ = 0;
  std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Console> MakePosixConsole() {
  HoldClosedStandardStreams();
  return std::make_unique<PosixConsole>();
}

}  // namespace zorvand::platform
