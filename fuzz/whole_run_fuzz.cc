// A whole run over a file system made from the input: the option file,
// CONFIG.RA, both statistics files, the history file and the log, in that
// order, each but the log after a two-byte length (least significant
// first); the first byte chooses the command line. No input may crash or
// hang the run, or make it write any file but its statistics files, its
// history, the backups that /I keeps of them, the state file, its screens
// and their temporary names, the commit record and its set-aside names.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_sequence.h"
#include "core/bbs_config.h"
#include "core/text_utils.h"
#include "history/history_sort.h"
#include "platform/fake_platform.h"
#include "platform/replacement_file.h"
#include "screens/bulletins.h"
#include "store/stats_files.h"

namespace {

using namespace zorvand;

std::string_view TakeSized(std::string_view& input) {
  if (input.size() < 2) return input.substr(input.size());
  std::size_t size = static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1])
                                                                << 8;
  input.remove_prefix(2);
  std::string_view piece = input.substr(0, size);
  input.remove_prefix(piece.size());
  return piece;
}

std::string Key(std::string_view path) { return std::string(core::UpperCase(path).View()); }

// The files a run may write: its statistics files, its history, the
// backups of /I and the screens in the text-file directory that CONFIG.RA
// names, each with its temporary name.
std::set<std::string> OwnedFiles(std::string_view configRa) {
  std::set<std::string> owned;
  for (std::string_view name : {"ZORVAND.DAT", "ZORVIST.DAT", "ZORVHIST.CSV", "ZORVAND.BAK",
                                "ZORVIST.BAK", "ZORVHIST.BAK", "ZORVLAST.DAT"}) {
    owned.insert(Key(name));
    owned.insert(Key(platform::TemporaryNameFor(name)));
  }
  // The scratch file of a history sorted in pieces.
  owned.insert(Key(history::HISTORY_SCRATCH));
  // The commit record, its temporary name, and where a stray one is set aside.
  owned.insert(Key(store::STATS_COMMIT_RECORD));
  owned.insert(Key(platform::TemporaryNameFor(store::STATS_COMMIT_RECORD)));
  for (std::string_view aside : store::STATS_SET_ASIDE) owned.insert(Key(aside));
  if (configRa.size() >= core::BBS_CONFIG_RECORD_SIZE) {
    core::BbsConfig config =
        core::DecodeBbsConfig(std::span<const char, core::BBS_CONFIG_RECORD_SIZE>(
            configRa.data(), core::BBS_CONFIG_RECORD_SIZE));
    if (config.TextFilesPath.Empty() || config.TextFilesPath.View().back() != '\\') {
      config.TextFilesPath.Append('\\');
    }
    for (const screens::Bulletin& bulletin : screens::Bulletins()) {
      for (screens::ScreenVariant variant :
           {screens::ScreenVariant::Ansi, screens::ScreenVariant::Plain}) {
        core::PathText path = screens::ScreenPath(config.TextFilesPath, bulletin, variant);
        owned.insert(Key(path.View()));
        owned.insert(Key(platform::TemporaryNameFor(core::UpperCase(path.View()).View())));
      }
    }
  }
  return owned;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  unsigned char choice = static_cast<unsigned char>(input[0]);
  input.remove_prefix(1);
  platform::FakePlatform os;
  std::string_view configRa;
  const char* const paths[] = {"ZORVAND.CFG", "\\RA\\CONFIG.RA", "ZORVAND.DAT", "ZORVIST.DAT",
                               "ZORVHIST.CSV"};
  for (const char* path : paths) {
    std::string_view piece = TakeSized(input);
    if (std::string_view(path) == "\\RA\\CONFIG.RA") configRa = piece;
    if (!piece.empty() || choice & 0x80) os.AddFile(path, std::string(piece));
  }
  os.AddFile("RA.LOG", std::string(input));
  std::set<std::string> before;
  for (const std::string& name : os.FileNames()) before.insert(Key(name));

  std::vector<std::string> arguments;
  if (choice % 4 == 1) arguments = {"/I"};
  // The one log given twice: read as two nodes.
  if (choice % 4 == 2) arguments = {"ra.log", "RA.LOG"};
  os.Clock = {2026, 1 + choice % 12, 1 + choice % 28, choice % 24, 30, 0};
  app::RunZorvand(arguments, os);

  std::set<std::string> owned = OwnedFiles(configRa);
  for (const std::string& created : os.Created) {
    if (!owned.count(Key(created))) __builtin_trap();
  }
  for (const std::string& name : os.FileNames()) {
    if (!before.count(Key(name)) && !owned.count(Key(name))) __builtin_trap();
  }
  return 0;
}
