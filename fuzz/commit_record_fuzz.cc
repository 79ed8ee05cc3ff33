// Any file at the commit record's name, over a staged pair and history rows
// staged to be appended: the record is read back only as exactly what the
// encoder writes, and the recovery leaves the pair and the history all as
// they were or all as they were staged (the history cut and the rows
// appended), and no file but those and a file set aside; or it stops and
// changes nothing. Only a record that proves every staged file puts
// anything in place.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fake_platform.h"
#include "store/commit_record.h"
#include "store/stats_files.h"

namespace {

using namespace zorvand;

constexpr std::string_view HISTORY = "ZORVHIST.CSV";
const std::string OLD_HISTORY = "date\n2026-12-18,a\n2026-12-19,b\n";
const std::string KEPT = "date\n2026-12-18,a\n";
const std::string NEW_ROWS = "2026-12-19,b+\n2026-12-20,c\n";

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
  os.AddFile(HISTORY, OLD_HISTORY);
  os.AddFile("ZORVAND.DA$", "new doors");
  os.AddFile("ZORVIST.DA$", "new users");
  os.AddFile("ZORVHIST.CS$", NEW_ROWS);
  os.AddFile(store::STATS_COMMIT_RECORD, std::string(input));
  std::vector<std::string> before = os.FileNames();
  const std::string_view companions[] = {HISTORY};
  try {
    store::RecoverStatsFiles(os, companions);
  } catch (const platform::IoError&) {
    if (os.FileNames() != before || os.Content(HISTORY) != OLD_HISTORY) __builtin_trap();
    return 0;
  }

  std::optional<std::string> doors = os.Content(store::DOOR_STATS_FILE);
  std::optional<std::string> users = os.Content(store::USER_STATS_FILE);
  std::optional<std::string> history = os.Content(HISTORY);
  if (!OneOf(doors, "old doors", "new doors") || !OneOf(users, "old users", "new users")) {
    __builtin_trap();
  }
  bool bothOld = *doors == "old doors" && *users == "old users";
  bool bothNew = *doors == "new doors" && *users == "new users";
  if (!bothOld && !bothNew) __builtin_trap();
  if (!entries && !bothOld) __builtin_trap();
  // The history is cut only by a record of its cut, with the pair.
  if (bothOld && history != OLD_HISTORY) __builtin_trap();
  if (bothNew && history != OLD_HISTORY && history != KEPT + NEW_ROWS) __builtin_trap();
  for (const std::string& name : os.FileNames()) {
    bool aside = name == store::STATS_SET_ASIDE.front();
    if (name != store::DOOR_STATS_FILE && name != store::USER_STATS_FILE && name != HISTORY &&
        !aside) {
      __builtin_trap();
    }
  }
  return 0;
}
