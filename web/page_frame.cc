#include "web/page_frame.h"

#include <string_view>

#include "core/sysop_file.h"

namespace zorvand::web {
namespace {

// The file of one part, or the refusal's text; an empty path reads nothing.
std::optional<std::string> ReadPart(std::string_view what, const core::PathText& path,
                                    platform::Platform& os, std::string& part) {
  if (path.Empty()) return std::nullopt;
  core::SysopFile file = core::ReadSysopFile(os, path.View(), MAX_FRAME_BYTES);
  if (file.Problem) {
    return "Error in " + std::string(what) + " " + std::string(path.View()) + ": " + *file.Problem;
  }
  part = std::move(file.Bytes);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadPageFrame(const core::RunSettings& settings, platform::Platform& os,
                                         PageFrame& frame) {
  frame = PageFrame{};
  if (settings.HtmlPath.Empty()) return std::nullopt;
  if (auto refusal = ReadPart("HTML header", settings.HtmlHeader, os, frame.Header)) {
    return refusal;
  }
  return ReadPart("HTML footer", settings.HtmlFooter, os, frame.Footer);
}

}  // namespace zorvand::web
