// The bulletins of a run and the two layouts of their rows.
#include "screens/bulletins.h"

namespace zorvand::screens {
namespace {

using report::Figure;
using report::Ranked;
using report::Span;

// The doors and users lists: the rank in 5, two spaces, name and dots in 32
// (a longer name written whole), the uses in 5, seven spaces, the average
// in 5 and two spaces.
constexpr Column SINCE_COUNTING_COLUMNS[] = {
    {&ScreenPalette::ResetBold, nullptr, Figure::Rank, 5, Align::Right, Overflow::Whole, 2},
    {&ScreenPalette::BoldGreen, &ScreenPalette::BlinkGreen, Figure::Name, 32, Align::DotLeader,
     Overflow::Whole, 0},
    {&ScreenPalette::BoldRed, &ScreenPalette::BlinkRed, Figure::Uses, 5, Align::Right,
     Overflow::Whole, 7},
    {&ScreenPalette::BoldCyan, nullptr, Figure::AveragePerDay, 5, Align::Right, Overflow::Whole, 2},
};
constexpr Layout SINCE_COUNTING{" Rank     ", "                      Used     Average ",
                                SINCE_COUNTING_COLUMNS};

// The history's lists, whatever the history holds: the rank in 5, two
// spaces, name and dots in 24 (a longer name cut there), the entries in 7,
// the time in 8, the minutes per visit in 10 (each figure within its
// column) and two spaces, so that no row moves the frame.
constexpr Column PERIOD_COLUMNS[] = {
    {&ScreenPalette::ResetBold, nullptr, Figure::Rank, 5, Align::Right, Overflow::Whole, 2},
    {&ScreenPalette::BoldGreen, &ScreenPalette::BlinkGreen, Figure::Name, 24, Align::DotLeader,
     Overflow::Cut, 0},
    {&ScreenPalette::BoldRed, &ScreenPalette::BlinkRed, Figure::Entries, 7, Align::Right,
     Overflow::Largest, 0},
    {&ScreenPalette::BoldCyan, nullptr, Figure::Time, 8, Align::Right, Overflow::Largest, 0},
    {nullptr, nullptr, Figure::MinutesPerVisit, 10, Align::Right, Overflow::Largest, 2},
};
constexpr Layout PERIOD{" Rank     ", "            Entries    Time Min/Visit  ", PERIOD_COLUMNS};

// The door lists of a period with CALLERS YES: the callers of each door in
// 8 columns after the entries, and the name cut to 16 so that the frame
// keeps its width.
constexpr Column PERIOD_CALLERS_COLUMNS[] = {
    {&ScreenPalette::ResetBold, nullptr, Figure::Rank, 5, Align::Right, Overflow::Whole, 2},
    {&ScreenPalette::BoldGreen, &ScreenPalette::BlinkGreen, Figure::Name, 16, Align::DotLeader,
     Overflow::Cut, 0},
    {&ScreenPalette::BoldRed, &ScreenPalette::BlinkRed, Figure::Entries, 7, Align::Right,
     Overflow::Largest, 0},
    {&ScreenPalette::BoldCyan, nullptr, Figure::Callers, 8, Align::Right, Overflow::Largest, 0},
    {nullptr, nullptr, Figure::Time, 8, Align::Right, Overflow::Largest, 0},
    {nullptr, nullptr, Figure::MinutesPerVisit, 10, Align::Right, Overflow::Largest, 2},
};
constexpr Layout PERIOD_CALLERS{" Rank     ", "    Entries Callers    Time Min/Visit  ",
                                PERIOD_CALLERS_COLUMNS};

constexpr Bulletin BULLETINS[] = {
    {"ZORVAND",
     "Popular Door! for ",
     {Span::SinceCounting, Ranked::Doors},
     &SINCE_COUNTING,
     nullptr,
     "doors",
     "The most popular doors"},
    {"ZORVIST",
     "Top Door User for ",
     {Span::SinceCounting, Ranked::Callers},
     &SINCE_COUNTING,
     nullptr,
     "users",
     "The top door users"},
    {"ZORVWEEK",
     "Doors of the Week for ",
     {Span::Week, Ranked::Doors},
     &PERIOD,
     &PERIOD_CALLERS,
     "week",
     "The most popular doors of the last 7 days"},
    {"ZORVMNTH",
     "Doors of the Month at ",
     {Span::Month, Ranked::Doors},
     &PERIOD,
     &PERIOD_CALLERS,
     "month",
     "The most popular doors of the last 30 days"},
    {"ZORVTIME",
     "Time in Doors for ",
     {Span::Month, Ranked::Callers},
     &PERIOD,
     nullptr,
     "time",
     "The callers with the most time in doors in the last 30 days"},
};

}  // namespace

std::span<const Bulletin> Bulletins() { return BULLETINS; }

const Layout& LayoutOf(const Bulletin& bulletin, bool callersColumn) {
  return callersColumn && bulletin.RowsWithCallers ? *bulletin.RowsWithCallers : *bulletin.Rows;
}

const Bulletin* BulletinNamed(std::string_view name) {
  for (const Bulletin& bulletin : BULLETINS) {
    if (bulletin.FileName == name) return &bulletin;
  }
  return nullptr;
}

core::PathText ScreenPath(const core::PathText& textFilesPath, const Bulletin& bulletin,
                          ScreenVariant variant) {
  core::PathText path = textFilesPath;
  path.Append(bulletin.FileName);
  path.Append(variant == ScreenVariant::Ansi ? ".ANS" : ".ASC");
  return path;
}

}  // namespace zorvand::screens
