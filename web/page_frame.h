// The sysop's own HTML around the bulletins on the web page: the file of
// HTMLHEADER before them and that of HTMLFOOTER after them. Each is taken
// as it stands: UTF-8 that the sysop writes, neither checked nor escaped,
// since it is the sysop's markup (a menu, a logo, a link home). It is the
// one part of the page that zorvand does not make; the rest keeps the
// page's promise of no script and nothing fetched from elsewhere.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/refusal.h"
#include "core/run_state.h"
#include "platform/platform.h"

namespace zorvand::web {

// The most bytes of a header or a footer, so that a file named by mistake
// (a log, an archive) cannot fill the run's memory or the page.
inline constexpr std::size_t MAX_FRAME_BYTES = 1 << 20;

struct PageFrame {
  std::string Header;  // empty without HTMLHEADER
  std::string Footer;  // empty without HTMLFOOTER
};

// Reads the header and the footer that the settings name, when the run
// writes the web page (HTMLPATH); without HTMLPATH they are not used and
// not read. Refuses when one cannot be used, on the console with "Error in
// HTML header C:\WWW\HEAD.HTM: it cannot be read: I/O error 2 (file not
// found)", or "...: it is larger than 1048576
// bytes". Writes nothing.
core::Outcome ReadPageFrame(const core::RunSettings& settings, platform::Platform& os,
                            PageFrame& frame);

}  // namespace zorvand::web
