/*
 * Checks the 81-byte door record by its exact bytes, then the reading, merging and rewriting of
 * ZORVAND.DAT on a fake platform. The helpers build a file image as one string and cut single
 * records out of it, so a test can lay down a stored file, run the store functions and compare the
 * bytes that result. StoreRun ties these together: it reads the header, merges the door slots into
 * a replacement file and commits it. Tests that need a state between those steps, or expect a
 * failure, call the functions themselves.
 */
#include "store/door_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_platform.h"
#include "store/store_init.h"

namespace zorvand::store {
namespace {

using platform::FakePlatform;

// The size is passed because a record holds zero bytes, and a string built from the pointer alone
// would end at the first of them.
std::string RecordBytes(const DoorStatRecord& record) {
  return std::string(record.data(), record.size());
}

// Record 2, for example, starts at byte 162. The file must hold the whole record: copy takes fewer
// bytes from a shorter string without a word, and the rest of the array, which is not initialised
// here, would be garbage.
DoorStatRecord RecordAt(const std::string& file, int index) {
  DoorStatRecord record;
  file.copy(record.data(), DOOR_RECORD_SIZE, index * DOOR_RECORD_SIZE);
  return record;
}

// A door file as the initialisation writes it for the given slot names.
std::string FreshDoorFile(const std::vector<std::string>& names) {
  // Zero bytes give the header an empty Name and a RunCount of 0, and every slot without a given
  // name an empty record.
  std::string file(DOOR_FILE_SIZE, '\0');
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The braces zero the record, so the bytes behind the name are as defined as the rest of the
    // file. names[0] goes to record 1, at byte 81, since record 0 is the header.
    DoorStatRecord record{};
    SetRecordName(record, names[i]);
    file.replace((i + 1) * DOOR_RECORD_SIZE, DOOR_RECORD_SIZE, RecordBytes(record));
  }
  return file;
}

// One run with its own state, platform and pending files, so no case sees what another left.
// pending is declared after os and is therefore destroyed before it, while the platform its
// replacement files were made with still exists.
struct StoreRun {
  std::unique_ptr<core::RunState> state = std::make_unique<core::RunState>();
  FakePlatform os;
  PendingStats pending;

  explicit StoreRun(const std::vector<std::string>& doorNames) {
    core::ResetRunState(*state);
    // Slots count from 1, so the first name belongs to Doors[1]. There may be at most MAX_DOORS
    // names.
    for (std::size_t i = 0; i < doorNames.size(); ++i) state->Doors[i + 1].Name = doorNames[i];
    // A fixed clock makes every stamp predictable: the day is 261220 and the time 083015.
    os.Clock = {2026, 12, 20, 8, 30, 15};
  }
  // Reads the header, merges, and puts the new door file in place.
  std::string Update() {
    // The header must be read first: the update stamps the StartDate that the state holds, and
    // without this step that would not be the one in the file.
    ReadStatsHeader(*state, os);
    UpdateDoorStats(*state, os, pending);
    // The update pushes its finished file last, so back() is the new door file. Until this commit
    // the old content still stands under the name.
    pending.Files.back()->Commit();
    return *os.Content(DOOR_STATS_FILE);
  }
};

TEST(DoorStatRecordTest, EncodesFieldByField) {
  DoorStatRecord record{};
  SetRecordName(record, "LORD");
  // As a signed 16-bit value -2 is FFFE, so the low byte FE stands at offset 41 and FF at 42.
  SetRecordUses(record, -2);
  SetRecordSince(record, "261220");
  std::string expected(DOOR_RECORD_SIZE, '\0');
  expected.replace(0, 5, "\x04LORD");
  expected.replace(41, 2, "\xFE\xFF");
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, the digits of the date would become part of the escape.
  expected.replace(43, 7,
                   "\x06"
                   "261220");
  EXPECT_EQ(RecordBytes(record), expected);
  EXPECT_EQ(RecordName(record), "LORD");
  EXPECT_EQ(RecordUses(record), -2);
  EXPECT_EQ(RecordSince(record), "261220");

  // Two different bytes, neither of them a sign extension, show the byte order beyond doubt.
  SetRecordUses(record, 0x1234);
  EXPECT_EQ(record[41], '\x34');
  EXPECT_EQ(record[42], '\x12');
}

// "BRE" overwrites the length and the first three characters, so "TRA" goes and "DE WARS" stays
// behind it. The length byte 3 keeps those seven characters out of the text that is read.
TEST(DoorStatRecordTest, ShorterTextKeepsTheOldCharactersBehindIt) {
  DoorStatRecord record{};
  SetRecordName(record, "TRADE WARS");
  SetRecordName(record, "BRE");
  EXPECT_EQ(RecordName(record), "BRE");
  EXPECT_EQ(std::string(record.data(), 11), std::string("\x03"
                                                        "BREDE WARS"));
}

TEST(DoorStatRecordTest, LengthBytesBeyondTheFieldAreItsMaximum) {
  DoorStatRecord record;
  record.fill('A');
  // Where char is signed this byte is stored as -56, so the length has to be read as unsigned to
  // come out as 200 and be cut to 40.
  record[RECORD_NAME_OFFSET] = static_cast<char>(200);
  record[RECORD_SINCE_OFFSET] = static_cast<char>(9);
  EXPECT_EQ(RecordName(record).Length(), RECORD_NAME_MAX);
  EXPECT_EQ(RecordSince(record), "AAAAAA");
}

// The stamp is cut at characters 0, 6 and 12, each piece at most six long. Ten characters
// therefore give a full date, the four-character time "0715" and no start, and of 21 characters
// the last three are ignored.
TEST(DoorStatsTest, HeaderPieces) {
  static const struct {
    const char* text;
    const char* lastRunDate;
    const char* lastRunTime;
    const char* startDate;
  } cases[] = {
      {"910305071502910301", "910305", "071502", "910301"},
      // Freshly initialised: no start yet, which the update makes the
      // run's day (FirstUpdateAfterInitialisation).
      {"", "", "", ""},
      {"9103050715", "910305", "0715", ""},
      {"91030", "91030", "", ""},
      {"910305071502910301XYZ", "910305", "071502", "910301"},
  };
  for (const auto& c : cases) {
    StoreRun run({});
    std::string file = FreshDoorFile({});
    // The length byte and the characters are set by hand, so the case does not depend on
    // SetRecordName.
    file[0] = static_cast<char>(std::string_view(c.text).size());
    file.replace(1, std::string_view(c.text).size(), c.text);
    run.os.AddFile(DOOR_STATS_FILE, file);
    ReadStatsHeader(*run.state, run.os);
    EXPECT_EQ(run.state->LastRunDate, c.lastRunDate) << c.text;
    EXPECT_EQ(run.state->LastRunTime, c.lastRunTime) << c.text;
    EXPECT_EQ(run.state->StartDate, c.startDate) << c.text;
  }
}

// The first two cases fail on opening, the last two on reading. ReadStatsHeader asks for write
// access though it only reads, which is why a read-only file is refused here, before any merge.
// The last case is one byte short of a record.
TEST(DoorStatsTest, HeaderFailures) {
  static const struct {
    const char* name;
    std::string content;
    bool readOnly;
    bool present;
    int code;
  } cases[] = {
      {"missing", "", false, false, platform::DOS_FILE_NOT_FOUND},
      {"read-only", FreshDoorFile({}), true, true, platform::DOS_ACCESS_DENIED},
      {"empty", "", false, true, platform::DOS_READ_PAST_END},
      {"shorter than the header", std::string(80, '\0'), false, true, platform::DOS_READ_PAST_END},
  };
  for (const auto& c : cases) {
    StoreRun run({});
    if (c.present) run.os.AddFile(DOOR_STATS_FILE, c.content, c.readOnly);
    // The exception is caught by hand because its code is checked too. ADD_FAILURE does not throw,
    // so the remaining cases still run.
    try {
      ReadStatsHeader(*run.state, run.os);
      ADD_FAILURE() << c.name << " accepted";
    } catch (const platform::IoError& error) {
      EXPECT_EQ(error.Code(), c.code) << c.name;
    }
  }
}

// A run that only reports: the totals and dates as the last run left them,
// a door renamed since then at 0 as the next run counts it and with no
// date, which that run gives it, and nothing written, also from a
// read-only file.
TEST(DoorStatsTest, ReadingForAReportWritesNothing) {
  StoreRun run({"TRADE WARS", "LORD NEW", "NONE"});
  std::string file = FreshDoorFile({});
  std::string stamp = "261219233000261201";
  file[0] = static_cast<char>(stamp.size());
  file.replace(1, stamp.size(), stamp);
  auto put = [&](int slot, const char* name, int uses, const char* since) {
    DoorStatRecord record{};
    SetRecordName(record, name);
    SetRecordUses(record, static_cast<std::int16_t>(uses));
    SetRecordSince(record, since);
    file.replace(slot * DOOR_RECORD_SIZE, DOOR_RECORD_SIZE, RecordBytes(record));
  };
  put(1, "TRADE WARS", 40, "261201");
  put(2, "LORD", 25, "261201");
  put(3, "NONE", 7, "261201");
  // ReadDoorStats opens the file for reading alone, so the flag that makes ReadStatsHeader fail
  // does not matter here.
  run.os.AddFile(DOOR_STATS_FILE, file, /*readOnly=*/true);
  // ReadDoorStats sets the slot's uses to 0 before the merge; otherwise the total would be 40 + 99
  // = 139.
  run.state->Doors[1].Uses = 99;  // nothing but the file counts

  ReadDoorStats(*run.state, run.os);
  EXPECT_EQ(run.state->LastRunDate, "261219");
  EXPECT_EQ(run.state->LastRunTime, "233000");
  EXPECT_EQ(run.state->StartDate, "261201");
  // Slot 2 was renamed, so its 25 uses and its date are dropped. Slot 3 is NONE in both places:
  // the names match and the date stays, but its 7 stored uses still become 0.
  static const struct {
    int slot;
    int uses;
    const char* since;
  } doors[] = {{1, 40, "261201"}, {2, 0, ""}, {3, 0, "261201"}, {4, 0, ""}};
  for (const auto& d : doors) {
    EXPECT_EQ(run.state->Doors[d.slot].Uses, d.uses) << "slot " << d.slot;
    EXPECT_EQ(run.state->Doors[d.slot].Since, d.since) << "slot " << d.slot;
  }
  EXPECT_EQ(run.os.Operations(), 0) << "no file created, written or renamed";
  EXPECT_EQ(*run.os.Content(DOOR_STATS_FILE), file);

  // Freshly initialised: the file holds no date at all.
  StoreRun fresh({"TRADE WARS", "LORD"});
  fresh.os.AddFile(DOOR_STATS_FILE, FreshDoorFile({"TRADE WARS", "LORD"}));
  ReadDoorStats(*fresh.state, fresh.os);
  EXPECT_EQ(fresh.state->LastRunDate, "");
  EXPECT_EQ(fresh.state->StartDate, "") << "not today: no run has begun the statistics";
  EXPECT_EQ(fresh.state->Doors[1].Since, "");
  EXPECT_EQ(fresh.state->Doors[2].Since, "");

  StoreRun shortFile({"TRADE WARS"});
  // Five records are the header and slots 1 to 4, so the header is read in full and the failure
  // comes at slot 5.
  shortFile.os.AddFile(DOOR_STATS_FILE, file.substr(0, 5 * DOOR_RECORD_SIZE));
  EXPECT_THROW(ReadDoorStats(*shortFile.state, shortFile.os), platform::IoError);
}

TEST(DoorStatsTest, FirstUpdateAfterInitialisation) {
  StoreRun run({"TRADE WARS 2002", "LORD", "BRE"});
  run.os.AddFile(DOOR_STATS_FILE, FreshDoorFile({"TRADE WARS 2002", "LORD", "BRE"}));
  run.state->Doors[1].Uses = 12;
  run.state->Doors[3].Uses = 1;
  std::string file = run.Update();

  ASSERT_EQ(file.size(), DOOR_FILE_SIZE);
  DoorStatRecord header = RecordAt(file, 0);
  // The header held no StartDate and no moment was taken, so the clock supplies all three pieces:
  // 261220, 083015 and 261220.
  EXPECT_EQ(RecordName(header), "261220083015261220");
  EXPECT_EQ(RecordUses(header), 1);  // RunCount
  EXPECT_EQ(RecordSince(header), "");

  // The names match the stored ones, so no slot is reset; each Since is filled because it was
  // empty. Slots 4 and 100 show that unnamed slots are dated too, up to the last.
  static const struct {
    int slot;
    const char* name;
    int uses;
  } slots[] = {{1, "TRADE WARS 2002", 12}, {2, "LORD", 0}, {3, "BRE", 1}, {4, "", 0}, {100, "", 0}};
  for (const auto& s : slots) {
    DoorStatRecord record = RecordAt(file, s.slot);
    EXPECT_EQ(RecordName(record), s.name) << s.slot;
    EXPECT_EQ(RecordUses(record), s.uses) << s.slot;
    EXPECT_EQ(RecordSince(record), "261220") << s.slot;
    EXPECT_EQ(run.state->Doors[s.slot].Uses, s.uses) << s.slot;
    EXPECT_EQ(run.state->Doors[s.slot].Since, "261220") << s.slot;
  }
}

// The run's moment is the last run's stamp; every other date is its one
// reading of the clock, however late the step comes.
TEST(DoorStatsTest, TheHeaderKeepsTheMomentAndTheRunsClock) {
  StoreRun run({"TRADE WARS 2002", "LORD"});
  run.os.AddFile(DOOR_STATS_FILE, FreshDoorFile({"TRADE WARS 2002"}));
  ReadStatsHeader(*run.state, run.os);
  // Three different times tell the sources apart: the moment at 23:59:58, the run's clock a second
  // later and the platform's clock on the next day. Had the update read the platform's clock,
  // StartDate and the new slot's Since would be 261221.
  run.state->RunClock = platform::LocalTime{2026, 12, 20, 23, 59, 59};
  run.state->MomentDate = "261220";
  run.state->MomentTime = "235958";
  run.os.Clock = {2026, 12, 21, 0, 0, 30};  // past midnight when the step comes
  UpdateDoorStats(*run.state, run.os, run.pending);
  run.pending.Files.back()->Commit();
  std::string file = *run.os.Content(DOOR_STATS_FILE);

  EXPECT_EQ(RecordName(RecordAt(file, 0)), "261220235958261220");
  EXPECT_EQ(RecordSince(RecordAt(file, 2)), "261220") << "LORD's new slot";
}

TEST(DoorStatsTest, MergeRules) {
  // Stored: slot 1 TW2002 with 40 uses since 910301, slot 2 LORD 7, slot 3
  // GWAR 3, slot 4 BJACK 32760, slot 5 USURPER -3.
  std::string stored = FreshDoorFile({"TW2002", "LORD", "GWAR", "BJACK", "USURPER"});
  const int storedUses[] = {40, 7, 3, 32760, -3};
  for (int slot = 1; slot <= 5; ++slot) {
    DoorStatRecord record = RecordAt(stored, slot);
    SetRecordUses(record, static_cast<std::int16_t>(storedUses[slot - 1]));
    SetRecordSince(record, "910301");
    stored.replace(slot * DOOR_RECORD_SIZE, DOOR_RECORD_SIZE, RecordBytes(record));
  }
  // Slot 2 drops its 7 stored uses and keeps this run's 2, whereas slot 3 drops this run's 9 as
  // well. Slot 4 would reach 32780 and stops at 32767; slot 5 gives -3 + 4 = 1. Slot 6 has an
  // empty stored name, so it counts as renamed and is dated today.
  static const struct {
    int slot;
    const char* configured;
    int thisRun;
    int total;
    const char* since;
  } cases[] = {
      {1, "TW2002", 5, 45, "910301"},     // carries on
      {2, "LORD II", 2, 2, "261220"},     // renamed: starts afresh today
      {3, "NONE", 9, 0, "261220"},        // renamed to NONE: never counted
      {4, "BJACK", 20, 32767, "910301"},  // never wraps
      {5, "USURPER", 4, 1, "910301"},     // a negative total adds normally
      {6, "NEW DOOR", 3, 3, "261220"},
  };
  StoreRun run({});
  for (const auto& c : cases) {
    run.state->Doors[c.slot].Name = c.configured;
    run.state->Doors[c.slot].Uses = static_cast<std::int16_t>(c.thisRun);
  }
  run.os.AddFile(DOOR_STATS_FILE, stored);
  std::string file = run.Update();
  for (const auto& c : cases) {
    DoorStatRecord record = RecordAt(file, c.slot);
    EXPECT_EQ(RecordName(record), c.configured) << c.slot;
    EXPECT_EQ(RecordUses(record), c.total) << c.slot;
    EXPECT_EQ(RecordSince(record), c.since) << c.slot;
    EXPECT_EQ(run.state->Doors[c.slot].Uses, c.total) << c.slot;
    EXPECT_EQ(run.state->Doors[c.slot].Since, c.since) << c.slot;
  }
}

TEST(DoorStatsTest, BytesNoFieldChangesAreCarriedOver) {
  // Reserved bytes, characters behind each text, the header's Since and
  // records after record 100, including a partial one at the end.
  std::string stored(DOOR_FILE_SIZE + 2 * DOOR_RECORD_SIZE + 17, '\0');
  // The pattern repeats after 256 bytes, and no two of these records start at the same point in
  // it, so bytes carried over from the wrong record would show.
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<char>(i * 7 + 3);
  for (int index = 0; index < DOOR_RECORD_COUNT; ++index) {
    DoorStatRecord record = RecordAt(stored, index);
    // The stored names must equal the configured ones, or the merge would reset the uses and the
    // date.
    SetRecordName(record, index == 0 ? "910305071502910301" : "DOOR");
    SetRecordUses(record, 1);
    // Four characters instead of six leave two bytes of the Since field behind the text, which
    // must survive as well.
    SetRecordSince(record, "9103");
    stored.replace(index * DOOR_RECORD_SIZE, DOOR_RECORD_SIZE, RecordBytes(record));
  }
  std::vector<std::string> names(core::MAX_DOORS, "DOOR");
  StoreRun run(names);
  run.os.AddFile(DOOR_STATS_FILE, stored);
  std::string file = run.Update();

  ASSERT_EQ(file.size(), stored.size());
  EXPECT_EQ(file.substr(DOOR_FILE_SIZE), stored.substr(DOOR_FILE_SIZE));
  for (int index = 0; index < DOOR_RECORD_COUNT; ++index) {
    DoorStatRecord before = RecordAt(stored, index);
    DoorStatRecord after = RecordAt(file, index);
    // Only the fields that the update sets may differ.
    for (std::size_t at = 0; at < DOOR_RECORD_SIZE; ++at) {
      // A field covers its length byte and the characters in use: 19 bytes for the header's stamp,
      // 5 for "DOOR". The rest of the 40 characters is compared like the reserved bytes.
      bool nameField = at < 1 + (index == 0 ? 18u : 4u);
      bool usesField = at == RECORD_USES_OFFSET || at == RECORD_USES_OFFSET + 1;
      // The update never sets the header's Since, so in record 0 these bytes are compared too.
      bool sinceField = index > 0 && at >= RECORD_SINCE_OFFSET && at < RECORD_SINCE_OFFSET + 5;
      if (!nameField && !usesField && !sinceField) {
        EXPECT_EQ(after[at], before[at]) << "record " << index << " byte " << at;
      }
    }
    if (index > 0) {
      EXPECT_EQ(RecordUses(after), 1) << index;
    }
  }
  EXPECT_EQ(RecordUses(RecordAt(file, 0)), 2);
}

TEST(DoorStatsTest, NothingIsReplacedUntilTheCommit) {
  StoreRun run({"LORD"});
  std::string stored = FreshDoorFile({"LORD"});
  run.os.AddFile(DOOR_STATS_FILE, stored);
  run.state->Doors[1].Uses = 3;
  ReadStatsHeader(*run.state, run.os);
  UpdateDoorStats(*run.state, run.os, run.pending);
  // The replacement file is finished by now, yet the old content still stands: finishing it does
  // not put it in place.
  EXPECT_EQ(run.os.Content(DOOR_STATS_FILE), stored);
  // Assigning an empty PendingStats destroys the uncommitted file, and its temporary name must go
  // with it.
  run.pending = PendingStats{};  // the run ends without its commit
  EXPECT_EQ(run.os.FileNames(), std::vector<std::string>{"ZORVAND.DAT"});
}

TEST(DoorStatsTest, AFileShorterThanItsRecordsIsAnIoError) {
  StoreRun run({"LORD"});
  std::string stored = FreshDoorFile({"LORD"});
  // One byte is missing from record 100, so the header can still be read and the update fails only
  // at the last slot, with 100 records already written to the replacement.
  run.os.AddFile(DOOR_STATS_FILE, stored.substr(0, DOOR_FILE_SIZE - 1));
  ReadStatsHeader(*run.state, run.os);
  EXPECT_THROW(UpdateDoorStats(*run.state, run.os, run.pending), platform::IoError);
  EXPECT_EQ(run.os.Content(DOOR_STATS_FILE), stored.substr(0, DOOR_FILE_SIZE - 1));
  // The replacement joins pending only once it is finished, so here the exception destroys it
  // inside the update and its temporary file goes.
  EXPECT_FALSE(run.os.Exists("ZORVAND.DA$"));
}

// A door file with the uses of one record set.
std::string WithUses(std::string file, int index, std::int16_t uses) {
  DoorStatRecord record = RecordAt(file, index);
  SetRecordUses(record, uses);
  file.replace(index * DOOR_RECORD_SIZE, DOOR_RECORD_SIZE, RecordBytes(record));
  return file;
}

// Only the uses of a door count; the header's stamp and count of runs, the
// names, the dates and the reserved bytes do not.
TEST(DoorStatsTest, AFileCountsNothingWhileEveryDoorHasNoUse) {
  const std::string fresh = FreshDoorFile({"TRADE WARS 2002", "NONE", "LORD"});
  StoreRun quietNight({"TRADE WARS 2002", "NONE", "LORD"});
  quietNight.os.AddFile(DOOR_STATS_FILE, fresh);
  const std::string afterAQuietNight = quietNight.Update();
  std::string reserved = fresh;
  // This is byte 50 of record 2, at offset 212 of the file.
  reserved[2 * DOOR_RECORD_SIZE + RECORD_RESERVED_OFFSET] = 'x';
  // A count of -1 is refused because the check is for any value but 0, not for a positive one. The
  // file that is a record short holds no uses in what is left, so its size alone decides.
  const struct {
    const char* Label;
    std::string File;
    bool CountsNothing;
  } cases[] = {
      {"as /I writes it", fresh, true},
      {"after a run that counted no entry", afterAQuietNight, true},
      {"runs counted in the header", WithUses(fresh, 0, 5), true},
      {"a reserved byte set", reserved, true},
      {"one use of the first door", WithUses(fresh, 1, 1), false},
      {"uses of the last door", WithUses(fresh, 100, 250), false},
      {"uses that wrapped below 0", WithUses(fresh, 3, -1), false},
      {"a record short", fresh.substr(0, DOOR_FILE_SIZE - DOOR_RECORD_SIZE), false},
      {"a byte more", fresh + '\0', false},
      {"empty", "", false},
  };
  // If the quiet run had changed nothing, its case would merely repeat the first one.
  ASSERT_NE(afterAQuietNight, fresh) << "the run stamped no header";
  for (const auto& c : cases) {
    EXPECT_EQ(DoorFileCountsNothing(c.File), c.CountsNothing) << c.Label;
  }
}

}  // namespace
}  // namespace zorvand::store
