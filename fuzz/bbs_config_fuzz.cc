// Any CONFIG.RA: read or refused with an I/O error, never more.
#include <memory>
#include <string>

#include "core/bbs_config.h"
#include "platform/fake_platform.h"

// A true result needs at least BBS_CONFIG_RECORD_SIZE bytes, and an IoError is accepted only below
// that size. A false result passes at any size, and any other exception leaves the function and
// ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvand;
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  platform::FakePlatform os;
  os.AddFile("\\RA\\CONFIG.RA", std::string(reinterpret_cast<const char*>(data), size));
  try {
    if (core::ReadBbsConfig(*state, os) && size < core::BBS_CONFIG_RECORD_SIZE) __builtin_trap();
  } catch (const platform::IoError&) {
    if (size >= core::BBS_CONFIG_RECORD_SIZE) __builtin_trap();
  }
  return 0;
}
