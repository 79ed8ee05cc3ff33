/*
 * Loads the two optional HTML files into a PageFrame, the header first, through one helper that
 * turns a failed read into a refusal; the first refusal ends the work, so a refused footer leaves
 * the header already filled in.
 */
#include "web/page_frame.h"

#include <string_view>

#include "core/sysop_file.h"

namespace zorvand::web {
namespace {

// The file of one part, or the refusal; an empty path reads nothing.
core::Outcome ReadPart(std::string_view what, const core::PathText& path, platform::Platform& os,
                       std::string& part) {
  if (path.Empty()) return {};
  core::SysopFile file = core::ReadSysopFile(os, path.View(), MAX_FRAME_BYTES);
  // Error is tested before Problem because a failed read carries both, and its refusal quotes
  // both; a Problem alone, such as a file over the limit, has no system error to give.
  if (file.Error) {
    return core::Refusal{
        "Error in " + std::string(what) + " " + std::string(path.View()) + ": " + *file.Problem,
        core::CannotWhy("read the " + std::string(what) + " of the web page", path.View(),
                        *file.Error)};
  }
  if (file.Problem) {
    return core::Refusal{
        "Error in " + std::string(what) + " " + std::string(path.View()) + ": " + *file.Problem,
        "cannot use the " + std::string(what) + " " + core::PlaceOn(os, path.View()) +
            " of the web page: " + *file.Problem};
  }
  part = std::move(file.Bytes);
  return {};
}

}  // namespace

core::Outcome ReadPageFrame(const core::RunSettings& settings, platform::Platform& os,
                            PageFrame& frame) {
  // Cleared before the HTMLPATH test, so that a frame used earlier keeps nothing when no page is
  // written.
  frame = PageFrame{};
  if (settings.HtmlPath.Empty()) return {};
  if (core::Outcome read = ReadPart("HTML header", settings.HtmlHeader, os, frame.Header); !read) {
    return read;
  }
  return ReadPart("HTML footer", settings.HtmlFooter, os, frame.Footer);
}

}  // namespace zorvand::web
