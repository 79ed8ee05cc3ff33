// The table of bulletins: each bulletin the run writes, with its file name,
// its title, the list of the report it shows, the layout of its rows and
// its place on the web page. The screens, the console lines that announce
// them, the web page and the order of all of them follow from this table:
// a new bulletin of a list the report holds is one more entry, and one of
// a new kind of list that list in the report besides (report/report.h).
//
// A bulletin is written when the report holds its list: the history's
// bulletins only with HISTORY YES.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/path_text.h"
#include "report/report.h"
#include "screens/screen_palette.h"

namespace zorvand::screens {

// How a cell places its text in its width: right-aligned with spaces in
// front, or left-aligned with dots after it up to the width.
enum class Align { Right, DotLeader };

// What a cell does with a text wider than its width: writes it whole,
// pushing the rest of the row to the right; cuts it to the width; or
// writes the largest figure the width holds (period_texts.h).
enum class Overflow { Whole, Cut, Largest };

// One column of a bulletin's rows: the colour code written before it, the
// code written after that on the row ranked 1 (both none when null), its
// figure in its width, and the spaces after it.
struct Column {
  PaletteCode ScreenPalette::*Colour = nullptr;
  PaletteCode ScreenPalette::*Blink = nullptr;
  report::Figure Shows = report::Figure::Rank;
  int Width = 0;
  Align Place = Align::Right;
  Overflow Fit = Overflow::Whole;
  int SpacesAfter = 0;
};

// The classic layout of a bulletin's body: the column heading, in which
// the name's title ("Door Name" or "User Name", after what the list ranks)
// stands between HeadingBefore and HeadingAfter, 58 columns in all, and the
// columns of each row, which the frame encloses.
struct Layout {
  std::string_view HeadingBefore;
  std::string_view HeadingAfter;
  std::span<const Column> Columns;
};

struct Bulletin {
  // The name of its files in the text-file directory, with ".ANS" for the
  // ANSI screen and ".ASC" for the plain one.
  std::string_view FileName;
  // Before the BBS's name on the title line: of even length and at most 22
  // characters, so that with the longest BBS name the line fills the frame.
  std::string_view Title;
  report::ListId List;
  const Layout* Rows;
  // Its rows with CALLERS YES: the columns of Rows and the callers of each
  // door, in the same frame; null when its list has no callers per row.
  const Layout* RowsWithCallers;
  // Its screen's id and label on the web page.
  std::string_view WebId;
  std::string_view WebLabel;
};

// Every bulletin, in the order the run writes them: the doors, the top
// door users, then the history's doors of the week and of the month and
// the callers' time in doors.
std::span<const Bulletin> Bulletins();

// The layout of the bulletin's rows: RowsWithCallers when the callers
// column is asked for and the bulletin has one, else Rows.
const Layout& LayoutOf(const Bulletin& bulletin, bool callersColumn);

// The bulletin whose FileName is name, or nullptr.
const Bulletin* BulletinNamed(std::string_view name);

// The path of one of the bulletin's files: the text-file directory (as
// CONFIG.RA gives it, with its final backslash), the name and the
// variant's extension.
core::PathText ScreenPath(const core::PathText& textFilesPath, const Bulletin& bulletin,
                          ScreenVariant variant);

}  // namespace zorvand::screens
