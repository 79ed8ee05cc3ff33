// Selection of the listed doors and callers, and the composition of a row.
#include "screens/ranking_rows.h"

#include <string>

#include "core/listed_callers.h"
#include "core/text_utils.h"
#include "screens/average_text.h"
#include "screens/printed_name.h"
#include "screens/screen_frame.h"

namespace zorvand::screens {
namespace {

// Builds the door and user rows of a bulletin in two steps. ListedDoors and ListedUsers first
// choose table slots and pair each with the rank to print; WriteDoorRows and WriteUserRows then
// look those slots up again and pass name, uses and start date to a RowWriter, which formats and
// appends the line. The tables must already be in ranked order, since slots are only read in
// sequence.
constexpr int NUMBER_WIDTH = 5;

// Holds references only, so a writer must not outlive the screen, palette, state and date it was
// made from.
struct RowWriter {
  std::string& Screen;
  const ScreenPalette& Palette;
  const core::RunState& State;
  const core::Date& Today;

  void Write(int rank, const core::Name40& name, std::int16_t uses, const core::DateText& since);
};

void RowWriter::Write(int rank, const core::Name40& name, std::int16_t uses,
                      const core::DateText& since) {
  std::string row(Spaces(State, FRAME_INDENT));
  row += VERTICAL;
  row += Palette.ResetBold.View();
  row += RightAligned(core::DecimalText(rank).View(), NUMBER_WIDTH);
  row += Spaces(State, 2);
  // Ranks only rise along a list, so the row ranked 1 is its first or none.
  bool blinking = rank == 1;
  row += Palette.BoldGreen.View();
  if (blinking) row += Palette.BlinkGreen.View();
  row += PrintedName(core::ProperCase(name.View()).View()).View();
  // Counts the stored name, not the printed text, so the columns line up only while ProperCase and
  // PrintedName keep the length. A name of 12 characters asks for 20 dots, one of 35 for -3.
  row += Dots(State, NAME_FIELD_WIDTH - static_cast<int>(name.Length()));
  row += Palette.BoldRed.View();
  if (blinking) row += Palette.BlinkRed.View();
  row += RightAligned(core::DecimalText(uses).View(), NUMBER_WIDTH);
  row += Spaces(State, 7);
  row += Palette.BoldCyan.View();
  row += RightAligned(AverageText(uses, AverageDaySpan(since.View(), Today)).View(), NUMBER_WIDTH);
  row += Spaces(State, 2);
  row += Palette.ResetAll.View();
  row += Palette.BoldBlue.View();
  row += VERTICAL;
  WriteLine(Screen, row);
}

}  // namespace

std::vector<ListedSlot> ListedDoors(const core::RunState& state, int limit) {
  std::vector<ListedSlot> listed;
  // The limit counts rows taken, not slots passed: with limit 2 and "NONE" in slot 2, slots 1 and
  // 3 are listed, ranked 1 and 3.
  for (int slot = 1; slot <= core::MAX_DOORS && static_cast<int>(listed.size()) < limit; ++slot) {
    const core::DoorSlot& door = state.Doors[slot];
    if (door.Name.Empty()) break;
    if (core::UpperTrim(door.Name.View()) == "NONE") continue;
    listed.push_back({slot, slot});
  }
  return listed;
}

std::vector<ListedSlot> ListedUsers(const core::RunState& state, int limit) {
  std::vector<ListedSlot> listed;
  int rank = 1;
  for (int slot = 2; slot <= core::MAX_USERS; ++slot) {
    const core::UserSlot& user = state.Users[slot];
    // Rank is one more than the rows taken so far, so limit 0 stops at once.
    if (user.Name.Empty() || rank > limit) break;
    if (!core::IsListedCaller(state, user.Name.View())) continue;
    // Rank and slot differ here: if slot 3 is unlisted, slots 2 and 4 become ranks 1 and 2.
    listed.push_back({rank, slot});
    ++rank;
  }
  return listed;
}

void WriteDoorRows(std::string& screen, const ScreenPalette& palette, const core::RunState& state,
                   const core::Date& today) {
  RowWriter writer{screen, palette, state, today};
  // MAX_DOORS stands for no limit, as the table is read no further than that.
  int shown = state.Settings.DoorsShown > 0 ? state.Settings.DoorsShown : core::MAX_DOORS;
  for (const ListedSlot& row : ListedDoors(state, shown)) {
    const core::DoorSlot& door = state.Doors[row.Slot];
    writer.Write(row.Rank, door.Name, door.Uses, door.Since);
  }
}

void WriteUserRows(std::string& screen, const ScreenPalette& palette, const core::RunState& state,
                   const core::Date& today) {
  RowWriter writer{screen, palette, state, today};
  for (const ListedSlot& row : ListedUsers(state, state.Settings.UsersShown)) {
    const core::UserSlot& user = state.Users[row.Slot];
    writer.Write(row.Rank, user.Name, user.Uses, user.Since);
  }
}

}  // namespace zorvand::screens
