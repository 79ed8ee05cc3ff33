// The reader of a bulletin's template: the file's text (ansi_text.h) split
// into lines, the rows block found, every code between "@" signs checked
// and turned into a piece of its line (template.h). The file is the
// sysop's, and read as any input from outside: lines of any length, any
// bytes, codes that never end; whatever it holds, the reader either makes
// a template or says which line is wrong and why, and never writes a thing.
//
// The codes, in any letter case:
//   whole screen  @BBS@ @SYSOP@ @DATE@ @TIME@ @FROM@ @TO@ @VERSION@ @CLEAR@
//                 @ENTER@ @CENTER:n@ ... @ENDCENTER@ (on one line)
//   rows block    a line of only @ROWS@, the lines of a row, a line of only
//                 @END@; in it @RANK@ @NAME@ and the figures of the list
//                 (@USED@ @AVERAGE@; @ENTRIES@ @VISITS@ @MINUTES@
//                 @DOORTIME@ @PERVISIT@ @CALLERS@), and @FIRST@ ...
//                 @ENDFIRST@ (on one line)
//   a value's format  @NAME:30.@ (width, fill), @USED:5>@ (aligned right),
//                 @NAME:24.!@ (cut to the width); < aligns left
//   @@            an @
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "report/report.h"
#include "templates/template.h"

namespace zorvand::templates {

// The most bytes of a template file: some twenty screens of ANSI art with a
// colour code on every character, so that a file named by mistake cannot
// fill the run's memory or the bulletin.
inline constexpr std::size_t MAX_TEMPLATE_BYTES = 1 << 16;

// The widest value and centred text: 255 columns.
inline constexpr int MAX_CODE_WIDTH = 255;

// What a template may show: the list of its bulletin, whose figures are
// its rows' codes, and whether the callers per door are one of them
// (CALLERS YES, for a door list of a period).
struct TemplateFor {
  report::ListId List;
  bool CallersColumn = false;
};

// Why a template cannot be used: its line (from 1, counting the line ends
// of the file as a text editor does) and what is wrong there.
struct TemplateError {
  int Line = 0;
  std::string What;

  friend bool operator==(const TemplateError&, const TemplateError&) = default;
};

struct ReadTemplateResult {
  Template Read;
  std::optional<TemplateError> Error;  // set: Read is not to be used
};

// Reads the bytes of a template file (at most MAX_TEMPLATE_BYTES; a larger
// file is the caller's to refuse) for a bulletin of that list.
ReadTemplateResult ReadTemplate(std::string_view file, const TemplateFor& bulletin);

}  // namespace zorvand::templates
