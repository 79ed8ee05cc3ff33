// Selection of the listed doors and callers of a period, and the
// composition of a row.
#include "screens/period_rows.h"

#include <string>

#include "core/listed_callers.h"
#include "core/text_utils.h"
#include "screens/period_texts.h"
#include "screens/printed_name.h"
#include "screens/screen_frame.h"

namespace zorvand::screens {
namespace {

// Builds the rows of a period's door and caller lists. Both writers walk their vector once, pick
// the entries to show and pass rank, name and figures to PeriodRow, which returns one finished
// line that WriteLine adds to the screen text. Nothing is sorted here: the rank is a counter, so
// the order of the vector decides it.
constexpr int RANK_WIDTH = 5;
constexpr int ENTRIES_WIDTH = 7;
constexpr int TIME_WIDTH = 8;
constexpr int AVERAGE_WIDTH = 10;

std::string PeriodRow(const core::RunState& state, const ScreenPalette& palette, int rank,
                      std::string_view name, const report::PeriodFigures& figures) {
  // Ranks only rise along a list, so the row ranked 1 is its first.
  bool blinks = rank == 1;
  // A name longer than its field is cut there, so that the frame stays.
  core::Text shown =
      PrintedName(core::ProperCase(name).View()).View().substr(0, PERIOD_NAME_FIELD_WIDTH);
  std::string row(Spaces(state, FRAME_INDENT));
  row += VERTICAL;
  row += palette.ResetBold.View();
  row += RightAligned(core::DecimalText(rank).View(), RANK_WIDTH);
  row += Spaces(state, 2);
  row += palette.BoldGreen.View();
  if (blinks) row += palette.BlinkGreen.View();
  row += shown.View();
  // Counted from the cut text, so never negative: 10 characters get 14 dots, 24 get none.
  row += Dots(state, PERIOD_NAME_FIELD_WIDTH - static_cast<int>(shown.Length()));
  row += palette.BoldRed.View();
  if (blinks) row += palette.BlinkRed.View();
  row += RightAligned(CountInColumn(figures.Entries, ENTRIES_WIDTH).View(), ENTRIES_WIDTH);
  row += palette.BoldCyan.View();
  row += RightAligned(TimeInColumn(figures.Minutes, TIME_WIDTH).View(), TIME_WIDTH);
  // Divides by Visits, not by the Entries shown two columns earlier, so entries times average need
  // not give the time.
  row +=
      RightAligned(MinutesPerVisitInColumn(figures.Minutes, figures.Visits, AVERAGE_WIDTH).View(),
                   AVERAGE_WIDTH);
  row += Spaces(state, 2);
  row += palette.ResetAll.View();
  row += palette.BoldBlue.View();
  row += VERTICAL;
  return row;
}

}  // namespace

void WritePeriodDoorRows(std::string& screen, const ScreenPalette& palette,
                         const core::RunState& state,
                         const std::vector<report::PeriodDoor>& doors) {
  int shown = state.Settings.DoorsShown;
  int rank = 1;
  for (const report::PeriodDoor& door : doors) {
    // Zero or less means no limit; with 3, the loop ends at rank 4.
    if (shown > 0 && rank > shown) break;
    WriteLine(screen, PeriodRow(state, palette, rank, door.Name, door.Figures));
    ++rank;
  }
}

void WritePeriodCallerRows(std::string& screen, const ScreenPalette& palette,
                           const core::RunState& state,
                           const std::vector<report::PeriodCaller>& callers) {
  int rank = 1;
  for (const report::PeriodCaller& caller : callers) {
    // Unlike the doors, a setting of 0 writes no rows at all.
    if (rank > state.Settings.UsersShown) break;
    // Skipped before the rank rises, so numbering has no gaps: if the second of three callers is
    // unlisted, the third is ranked 2.
    if (!core::IsListedCaller(state, caller.Name)) continue;
    WriteLine(screen, PeriodRow(state, palette, rank, caller.Name, caller.Figures));
    ++rank;
  }
}

}  // namespace zorvand::screens
