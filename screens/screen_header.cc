// Lines 1 to 8 of a screen: border, centred lines, column heading.
#include "screens/screen_header.h"

#include <string>

#include "screens/screen_frame.h"

namespace zorvand::screens {
namespace {

// text between two bullets, centred in the frame. An odd text leaves its
// right frame character one column short; one wider than the frame gets no
// spaces and pushes it out.
std::string CenteredLine(const ScreenPalette& palette, const PaletteCode& colour,
                         std::string_view text) {
  std::string bulleted =
      std::string(BULLET_PREFIX) + std::string(text) + std::string(BULLET_PREFIX);
  int padding = (FRAME_WIDTH - static_cast<int>(bulleted.size())) / 2;
  std::string line(Spaces(FRAME_INDENT));
  line += VERTICAL;
  line += Spaces(padding);
  line += colour.View();
  line += bulleted;
  line += Spaces(padding);
  line += palette.BoldBlue.View();
  line += VERTICAL;
  return line;
}

std::string JunctionLine() {
  return std::string(Spaces(FRAME_INDENT)) + LEFT_JUNCTION + std::string(BoxLine(FRAME_WIDTH)) +
         RIGHT_JUNCTION;
}

std::string TopBorder(const ScreenPalette& palette) {
  return std::string(palette.ClearCode.View()) + std::string(Spaces(FRAME_INDENT)) +
         std::string(palette.BoldBlue.View()) + TOP_LEFT + std::string(BoxLine(FRAME_WIDTH)) +
         TOP_RIGHT;
}

// The headings of the columns between the frame characters, 58 in all,
// each ending over the last column of its figures.
std::string ColumnTitles(const Bulletin& bulletin, const Layout& layout) {
  std::string_view name = bulletin.List.What == report::Ranked::Callers ? "User Name" : "Door Name";
  return std::string(layout.HeadingBefore) + std::string(name) + std::string(layout.HeadingAfter);
}

std::string ColumnHeading(const ScreenPalette& palette, const Bulletin& bulletin,
                          const Layout& layout) {
  return std::string(Spaces(FRAME_INDENT)) + VERTICAL + std::string(palette.BoldYellow.View()) +
         ColumnTitles(bulletin, layout) + std::string(palette.BoldBlue.View()) + VERTICAL;
}

}  // namespace

std::string_view CreditText() { return "Free door statistics from the ZorVand developers"; }

void WriteScreenHeader(std::string& screen, const Bulletin& bulletin, const ScreenPalette& palette,
                       const ScreenContext& context) {
  std::string title(bulletin.Title);
  title += context.BbsSystemName.View();
  std::string sysop = "Your Sysop is ";
  sysop += context.BbsSysopName.View();
  WriteLine(screen, TopBorder(palette));
  WriteLine(screen, CenteredLine(palette, palette.ResetBold, title));
  WriteLine(screen, CenteredLine(palette, palette.ResetCyan, sysop));
  WriteLine(screen, CenteredLine(palette, palette.BoldRed, context.Stamp));
  WriteLine(screen, CenteredLine(palette, palette.ResetGreen, CreditText()));
  WriteLine(screen, JunctionLine());
  WriteLine(screen, ColumnHeading(palette, bulletin, LayoutOf(bulletin, context.CallersColumn)));
  WriteLine(screen, JunctionLine());
}

}  // namespace zorvand::screens
