/*
 * Finds CONFIG.RA through the system path and turns its leading bytes into the run's BBS settings.
 * ReadBbsConfig drives the work: it builds the path, opens the file, reads one whole record and
 * only then decodes it. DecodeBbsConfig itself touches no file. state.Bbs is assigned after the
 * read has succeeded, so a refusal or a short record leaves it as it was.
 */
#include "core/bbs_config.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace zorvand::core {
namespace {

// A length byte of 200 in a 30-character field gives 30 characters. The view points into record
// and holds no copy, so it is good only while those bytes live.
std::string_view TextField(std::span<const char, BBS_CONFIG_RECORD_SIZE> record, std::size_t offset,
                           std::size_t maxLength) {
  std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[offset]), maxLength);
  return std::string_view(record.data() + offset + 1, length);
}

// The empty test comes first because back() needs a character; an empty path becomes "\".
void EndWithBackslash(PathText& path) {
  if (path.Empty() || path.View().back() != '\\') path.Append('\\');
}

// A host directory (one that starts with "/") is joined to a name with
// "/", as the host names it; a DOS directory with a backslash.
void EndWithSeparator(PathText& path) {
  std::string_view written = path.View();
  // An empty path leaves here too, so back() below has at least the "/".
  if (!written.starts_with('/')) return EndWithBackslash(path);
  if (written.back() != '/' && written.back() != '\\') path.Append('/');
}

}  // namespace

BbsConfig DecodeBbsConfig(std::span<const char, BBS_CONFIG_RECORD_SIZE> record) {
  BbsConfig config;
  config.TextFilesPath = TextField(record, TEXT_FILES_PATH_OFFSET, TEXT_FILES_PATH_MAX);
  config.BbsSystemName = TextField(record, SYSTEM_NAME_OFFSET, SYSTEM_NAME_MAX);
  config.BbsSysopName = TextField(record, SYSOP_NAME_OFFSET, SYSOP_NAME_MAX);
  config.ExcludeSysop = static_cast<std::uint8_t>(record[EXCLUDE_SYSOP_OFFSET]);
  config.LogFormat = static_cast<std::uint8_t>(record[LOG_FORMAT_OFFSET]);
  return config;
}

PathText BbsConfigPath(const RunSettings& settings) {
  PathText path = settings.SystemPath;
  EndWithSeparator(path);
  path.Append("CONFIG.RA");
  return path;
}

Outcome ReadBbsConfig(RunState& state, platform::Platform& os) {
  PathText path = BbsConfigPath(state.Settings);
  std::optional<platform::IoError> missing;
  std::unique_ptr<platform::InputFile> file = platform::TryOpen(os, path.View(), missing);
  if (!file) {
    return Refusal{"Unable to find:(" + std::string(path.View()) + ")",
                   CannotWhy("find the BBS configuration", path.View(), *missing)};
  }
  std::array<char, BBS_CONFIG_RECORD_SIZE> record;
  platform::ReadExactly(*file, record, path.View());
  file.reset();

  state.Bbs = DecodeBbsConfig(record);
  EndWithBackslash(state.Bbs.TextFilesPath);
  return {};
}

}  // namespace zorvand::core
