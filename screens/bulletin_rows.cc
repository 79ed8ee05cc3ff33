// A row, cell by cell.
#include "screens/bulletin_rows.h"

#include "screens/period_texts.h"
#include "screens/screen_frame.h"

namespace zorvand::screens {
namespace {

// The text of a figure that Overflow::Largest writes within its width.
std::string WithinColumn(const report::ReportRow& row, report::Figure figure, int width) {
  using report::Figure;
  const report::PeriodFigures& period = row.Period;
  // Only the figures of a period have a form that fits a width. The rest, such as the name or the
  // average, come back from FigureText at full length, even when longer than the column.
  switch (figure) {
    case Figure::Time:
      return std::string(TimeInColumn(period.Minutes, width).View());
    case Figure::MinutesPerVisit:
      return std::string(MinutesPerVisitInColumn(period.Minutes, period.Visits, width).View());
    case Figure::Entries:
      return std::string(CountInColumn(period.Entries, width).View());
    case Figure::Visits:
      return std::string(CountInColumn(period.Visits, width).View());
    case Figure::Minutes:
      return std::string(CountInColumn(period.Minutes, width).View());
    default:
      return report::FigureText(row, figure);
  }
}

// The cut must come before the padding, which is worked out from the length of the text. Text that
// is too long and not to be cut makes the count of dots negative: a name of 40 in a field of 32
// gives -8, and no dot is written.
void WriteCell(std::string& line, const report::ReportRow& row, const Column& column) {
  std::string text = column.Fit == Overflow::Largest ? WithinColumn(row, column.Shows, column.Width)
                                                     : report::FigureText(row, column.Shows);
  if (column.Fit == Overflow::Cut && static_cast<int>(text.size()) > column.Width) {
    text.resize(column.Width);
  }
  if (column.Place == Align::Right) {
    line += RightAligned(text, column.Width);
  } else {
    line += text;
    line += Dots(column.Width - static_cast<int>(text.size()));
  }
}

std::string Row(const ScreenPalette& palette, const Layout& layout, const report::ReportRow& row) {
  // Ranks only rise along a list, so the row ranked 1 is its first or none.
  const bool blinks = row.Rank == 1;
  std::string line(Spaces(FRAME_INDENT));
  line += VERTICAL;
  for (const Column& column : layout.Columns) {
    // A column without a colour carries on in the one before it. The blink code follows the colour
    // code.
    if (column.Colour) line += (palette.*column.Colour).View();
    if (column.Blink && blinks) line += (palette.*column.Blink).View();
    WriteCell(line, row, column);
    // The gap is written before the next column's colour, so it belongs to this cell.
    line += Spaces(column.SpacesAfter);
  }
  // The reset must come before the frame: a new colour such as 1;36 does not end the blinking,
  // which would run on into the frame.
  line += palette.ResetAll.View();
  line += palette.BoldBlue.View();
  line += VERTICAL;
  return line;
}

}  // namespace

void WriteRows(std::string& screen, const ScreenPalette& palette, const Layout& layout,
               const report::RankedList& list) {
  for (const report::ReportRow& row : list.ShownRows())
    WriteLine(screen, Row(palette, layout, row));
}

}  // namespace zorvand::screens
