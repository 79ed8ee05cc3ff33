#include <errno.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/cp437.h"
#include "platform/posix_platform.h"

namespace zorvand::platform {
namespace {

void WriteAll(int fd, const std::string& bytes, const char* what) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw IoError(DOS_WRITE_FAILED, "writing", what);
    done += static_cast<std::size_t>(put);
  }
}

class PosixConsole : public Console {
 public:
  PosixConsole() : terminal_(isatty(STDOUT_FILENO) == 1) { pending_.reserve(BUFFER_LIMIT); }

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
    WriteAll(STDERR_FILENO, line, "standard error");
  }

 private:
  static constexpr std::size_t BUFFER_LIMIT = 64 * 1024;
  // Looking at the clock costs more than writing a mark, so only every so
  // many writes; a log line is read far faster than these add up to the
  // flush interval.
  static constexpr int WRITES_PER_CLOCK_LOOK = 64;
  static constexpr std::chrono::milliseconds TERMINAL_FLUSH_INTERVAL{50};

  bool terminal_;
  std::string pending_;
  int writesSinceClock_ = 0;
  std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Console> MakePosixConsole() { return std::make_unique<PosixConsole>(); }

}  // namespace zorvand::platform
