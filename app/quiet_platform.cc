// The last StatusLine of a quiet run, which is its refusal when it refuses,
// and the files it reads under their temporary names.
#include "app/quiet_platform.h"

#include "platform/dos_path.h"

namespace zorvand::app {

void QuietPlatform::ReadInstead(std::string path, std::string temporary) {
  instead_.emplace_back(std::move(path), std::move(temporary));
}

std::string_view QuietPlatform::NameFor(std::string_view path) const {
  for (const auto& [name, temporary] : instead_) {
    if (platform::SameDosName(name, path)) return temporary;
  }
  return path;
}

std::unique_ptr<platform::InputFile> QuietPlatform::Open(std::string_view path,
                                                         platform::Access access) {
  std::string_view name = NameFor(path);
  // What stands under a temporary name is this program's own file, never
  // reached through a link.
  return host_.Open(name, name == path ? access : platform::Access::Staged);
}

bool QuietPlatform::Exists(std::string_view path) { return host_.Exists(NameFor(path)); }

std::string QuietPlatform::KeepingConsole::LastLine() const {
  std::string_view kept = kept_;
  if (kept.ends_with('\n')) kept.remove_suffix(1);
  std::size_t start = kept.rfind('\n');
  std::string_view line = start == std::string_view::npos ? kept : kept.substr(start + 1);
  constexpr std::string_view BULLET_PREFIX = " \xFE ";
  if (line.starts_with(BULLET_PREFIX)) line.remove_prefix(BULLET_PREFIX.size());
  return std::string(line);
}

}  // namespace zorvand::app
