// Lines 1 to 8 of a screen: border, centred lines, column heading.
#include "screens/screen_header.h"

#include <string>

#include "screens/printed_name.h"
#include "screens/screen_frame.h"

namespace zorvand::screens {
namespace {

// text between two bullets, centred in the frame. An odd text leaves its
// right frame character one column short; one wider than the frame gets no
// spaces and pushes it out.
std::string CenteredLine(const core::RunState& state, const ScreenPalette& palette,
                         const PaletteCode& colour, std::string_view text) {
  std::string bulleted =
      std::string(BULLET_PREFIX) + std::string(text) + std::string(BULLET_PREFIX);
  // The bullets add 6 columns. "Popular Door! for Harbour BB" has 28 characters, so 34 with
  // bullets, which leaves (58 - 34) / 2 = 12 spaces on each side. Beyond 58 columns the result is
  // zero or negative, for which Spaces gives nothing.
  int padding = (FRAME_WIDTH - static_cast<int>(bulleted.size())) / 2;
  std::string line(Spaces(state, FRAME_INDENT));
  line += VERTICAL;
  line += Spaces(state, padding);
  line += colour.View();
  line += bulleted;
  line += Spaces(state, padding);
  // Back to blue before the right frame character. The next line's indent and left frame character
  // carry no code of their own and rely on this.
  line += palette.BoldBlue.View();
  line += VERTICAL;
  return line;
}

// Needs no palette, because the line before it has already switched back to blue.
std::string JunctionLine(const core::RunState& state) {
  return std::string(Spaces(state, FRAME_INDENT)) + LEFT_JUNCTION +
         std::string(BoxLine(state, FRAME_WIDTH)) + RIGHT_JUNCTION;
}

// The clear code comes first, since anything written before it would be wiped. The blue set here
// lasts until the first centred line changes colour.
std::string TopBorder(const core::RunState& state, const ScreenPalette& palette) {
  return std::string(palette.ClearCode.View()) + std::string(Spaces(state, FRAME_INDENT)) +
         std::string(palette.BoldBlue.View()) + TOP_LEFT +
         std::string(BoxLine(state, FRAME_WIDTH)) + TOP_RIGHT;
}

bool ListsCallers(ScreenList list) {
  return list == ScreenList::Users || list == ScreenList::CallerTime;
}

// The headings of the columns between the frame characters, 58 in all,
// each ending over the last column of its figures.
std::string ColumnTitles(const core::RunState& state, ScreenList list) {
  // Rank, the gap and the name heading take 6 + 4 + 9 = 19 columns. "User Name" and "Door Name"
  // are equally long, so the choice shifts nothing. Each branch below must supply the other 39.
  std::string titles = " Rank " + std::string(Spaces(state, 4));
  titles += ListsCallers(list) ? "User Name" : "Door Name";
  if (list == ScreenList::Doors || list == ScreenList::Users) {
    // 22 + 4 + 5 + 8 = 39 columns.
    return titles + std::string(Spaces(state, 22)) + "Used" + std::string(Spaces(state, 5)) +
           "Average ";
  }
  // 12 + 7 + 4 + 4 + 1 + 9 + 2 = 39 columns.
  return titles + std::string(Spaces(state, 12)) + "Entries" + std::string(Spaces(state, 4)) +
         "Time" + std::string(Spaces(state, 1)) + "Min/Visit" + std::string(Spaces(state, 2));
}

std::string ColumnHeading(const core::RunState& state, const ScreenPalette& palette,
                          ScreenList list) {
  return std::string(Spaces(state, FRAME_INDENT)) + VERTICAL +
         std::string(palette.BoldYellow.View()) + ColumnTitles(state, list) +
         std::string(palette.BoldBlue.View()) + VERTICAL;
}

// Nothing evens out this length. A 4-character version, 8-character date and 5-character time give
// 46 characters, which fill the frame with 3 spaces on each side.
std::string StampText(const core::RunState& state) {
  return "ZorVand! V" + std::string(state.ProgramVersion.View()) + ": Last Updated " +
         std::string(state.LastUpdatedDate.View()) + " at " +
         std::string(state.LastUpdatedTime.View());
}

}  // namespace

std::string_view TitlePrefix(ScreenList list) {
  switch (list) {
    case ScreenList::Doors:
      return "Popular Door! for ";
    case ScreenList::Users:
      return "Top Door User for ";
    case ScreenList::WeekDoors:
      return "Doors of the Week for ";
    case ScreenList::MonthDoors:
      return "Doors of the Month at ";
    case ScreenList::CallerTime:
      return "Time in Doors for ";
  }
  // Reached only by a value outside the enumerators. With no default in the switch, compilers can
  // warn when a new list has no title.
  return "";
}

std::string_view CreditText() { return "Free door statistics from the ZorVand developers"; }

void WriteScreenHeader(std::string& screen, ScreenList list, const ScreenPalette& palette,
                       const ScreenContext& context, const core::RunState& state) {
  std::string title(TitlePrefix(list));
  // PrintedName turns control characters into spaces one for one, so the even length from the
  // context still holds here.
  title += PrintedName(context.BbsSystemName.View()).View();
  std::string sysop = "Your Sysop is ";
  sysop += PrintedName(context.BbsSysopName.View()).View();
  WriteLine(screen, TopBorder(state, palette));
  WriteLine(screen, CenteredLine(state, palette, palette.ResetBold, title));
  WriteLine(screen, CenteredLine(state, palette, palette.ResetCyan, sysop));
  WriteLine(screen, CenteredLine(state, palette, palette.BoldRed, StampText(state)));
  WriteLine(screen, CenteredLine(state, palette, palette.ResetGreen, CreditText()));
  WriteLine(screen, JunctionLine(state));
  WriteLine(screen, ColumnHeading(state, palette, list));
  WriteLine(screen, JunctionLine(state));
}

}  // namespace zorvand::screens
