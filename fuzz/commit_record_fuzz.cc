// Any file at the commit record's name, over a staged pair: the record is
// read back only as exactly what the encoder writes, and the recovery
// leaves the pair both as it was or both as it was staged, and no file but
// the pair and a file set aside. Only a record that proves both staged
// files puts anything in place.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fake_platform.h"
#include "store/commit_record.h"
#include "store/stats_files.h"

namespace {

using namespace zorvand;

bool OneOf(const std::optional<std::string>& content, std::string_view a, std::string_view b) {
  return content && (*content == a || *content == b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::optional<std::vector<store::CommitEntry>> entries = store::DecodeCommitRecord(input);
  if (entries && store::EncodeCommitRecord(*entries) != input) __builtin_trap();

  platform::FakePlatform os;
  os.AddFile(store::DOOR_STATS_FILE, "old doors");
  os.AddFile(store::USER_STATS_FILE, "old users");
  os.AddFile("ZORVAND.DA$", "new doors");
  os.AddFile("ZORVIST.DA$", "new users");
  os.AddFile(store::STATS_COMMIT_RECORD, std::string(input));
  store::RecoverStatsFiles(os);

  std::optional<std::string> doors = os.Content(store::DOOR_STATS_FILE);
  std::optional<std::string> users = os.Content(store::USER_STATS_FILE);
  if (!OneOf(doors, "old doors", "new doors") || !OneOf(users, "old users", "new users")) {
    __builtin_trap();
  }
  bool bothOld = *doors == "old doors" && *users == "old users";
  bool bothNew = *doors == "new doors" && *users == "new users";
  if (!bothOld && !bothNew) __builtin_trap();
  if (!entries && !bothOld) __builtin_trap();
  for (const std::string& name : os.FileNames()) {
    bool aside = name == store::STATS_SET_ASIDE.front();
    if (name != store::DOOR_STATS_FILE && name != store::USER_STATS_FILE && !aside) {
      __builtin_trap();
    }
  }
  return 0;
}
