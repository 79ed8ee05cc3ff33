// The last StatusLine of a quiet run, which is its refusal when it refuses.
#include "app/quiet_platform.h"

namespace zorvand::app {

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
