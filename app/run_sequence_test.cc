// The run on the in-memory platform when a read fails: for each file the run
// reads, the I/O error report names it, the exit status is the DOS error
// number, and no file is written, changed or left behind.
#include "app/run_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/bbs_config.h"
#include "core/option_file.h"
#include "platform/fake_platform.h"
#include "store/stats_files.h"

namespace zorvand::app {
namespace {

const char* const CONFIG_RA = "C:\\RA\\CONFIG.RA";
const char* const LOG = "C:\\RA\\RA.LOG";

std::string ConfigRa() {
  std::string bytes(core::BBS_CONFIG_RECORD_SIZE, '\0');
  auto text = [&bytes](std::size_t offset, std::string_view value) {
    bytes[offset] = static_cast<char>(value.size());
    bytes.replace(offset + 1, value.size(), value);
  };
  text(core::TEXT_FILES_PATH_OFFSET, "C:\\RA\\TXT");
  text(core::SYSTEM_NAME_OFFSET, "Harbour BB");
  text(core::SYSOP_NAME_OFFSET, "Ann Walker");
  return bytes;
}

// A BBS whose statistics the initialisation run has just made, with a log
// of one call after it.
void MakeBbs(platform::FakePlatform& os) {
  os.Clock = {2026, 12, 20, 8, 0, 0};
  os.AddFile(core::OPTION_FILE_NAME,
             "SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\n"
             "DOORNAME Trade Wars 2002\r\nDOORLOG TW2002\r\n"
             "DOORNAME Legend of the Red Dragon\r\nDOORLOG LORD\r\n");
  os.AddFile(CONFIG_RA, ConfigRa());
  os.AddFile(LOG,
             "> 20 Dec 08:05:30 RA   Ann Walker on-line at 2400 baud\r\n"
             "> 20 Dec 08:06:10 RA   Exec door TW2002 (node 1)\r\n"
             "> 20 Dec 08:40:55 RA   User Off-Line\r\n");
  const std::vector<std::string> initialise = {"/I"};
  ASSERT_EQ(RunZorvand(initialise, os), EXIT_DONE);
  os.Clock = {2026, 12, 20, 9, 0, 0};
  os.Terminal = {};
  os.ReadFrom.clear();
}

std::map<std::string, std::string> Files(const platform::FakePlatform& os) {
  std::map<std::string, std::string> files;
  for (const std::string& name : os.FileNames()) files[name] = os.Content(name).value_or("");
  return files;
}

// Each file's first read and its last: the door statistics are read again
// while their new file is being written, which must go again.
TEST(RunSequenceReadErrorTest, AFailedReadEndsTheRunWithTheReportAndWritesNothing) {
  platform::FakePlatform normal;
  MakeBbs(normal);
  const std::vector<std::string> noArguments;
  ASSERT_EQ(RunZorvand(noArguments, normal), EXIT_DONE) << normal.Terminal.Output;
  const std::vector<std::string>& reads = normal.ReadFrom;

  const std::string files[] = {std::string(core::OPTION_FILE_NAME), CONFIG_RA,
                               std::string(store::DOOR_STATS_FILE),
                               std::string(store::USER_STATS_FILE), LOG};
  for (const std::string& file : files) {
    auto first = std::find(reads.begin(), reads.end(), file);
    ASSERT_NE(first, reads.end()) << file << " is not read by a normal run";
    auto last = std::find(reads.rbegin(), reads.rend(), file).base() - 1;
    for (auto failing : {first, last}) {
      const int n = static_cast<int>(failing - reads.begin()) + 1;
      platform::FakePlatform os;
      MakeBbs(os);
      const std::map<std::string, std::string> before = Files(os);
      os.FailRead(n);
      EXPECT_EQ(RunZorvand(noArguments, os), platform::DOS_READ_PAST_END) << file << ", read " << n;
      EXPECT_EQ(os.Terminal.Errors,
                "ZORVAND: I/O error 100 (read past end of file) reading " + file + "\n")
          << "read " << n;
      EXPECT_EQ(os.ReadFrom.size(), static_cast<std::size_t>(n)) << file << ": read on after it";
      EXPECT_EQ(Files(os), before) << file << ", read " << n << ": a file was written or left";
    }
  }
}

// A host that cannot give the memory the log's reading asks for: the history
// of a large first run is the likeliest place.
class MemoryShortPlatform : public platform::FakePlatform {
 public:
  std::unique_ptr<platform::InputFile> Open(std::string_view path,
                                            platform::Access access) override {
    if (path == LOG) throw std::bad_alloc();
    return FakePlatform::Open(path, access);
  }
};

TEST(RunSequenceOutOfMemoryTest, IsReportedAndChangesNothing) {
  MemoryShortPlatform os;
  MakeBbs(os);
  const std::map<std::string, std::string> before = Files(os);
  const std::vector<std::string> noArguments;
  EXPECT_EQ(RunZorvand(noArguments, os), EXIT_OUT_OF_MEMORY);
  EXPECT_EQ(os.Terminal.Errors, "ZORVAND: out of memory\n");
  EXPECT_EQ(Files(os), before);
}

}  // namespace
}  // namespace zorvand::app
