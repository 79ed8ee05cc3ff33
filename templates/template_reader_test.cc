// What the reader refuses, with the line it names: unknown codes, codes in
// the wrong place or of another list, formats, blocks and centred texts
// without their ends, an @ that never ends; and what it takes as it stands.
#include "templates/template_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvand::templates {
namespace {

using report::Ranked;
using report::Span;

// @USED@ and @AVERAGE@ belong to a SinceCounting list; @ENTRIES@ and the other figures of a period
// do not.
const TemplateFor DOORS{{Span::SinceCounting, Ranked::Doors}, false};
// A period's door list with the option off, so @CALLERS@ fails only for want of CALLERS YES; the
// next constant differs in that flag alone.
const TemplateFor WEEK{{Span::Week, Ranked::Doors}, false};
const TemplateFor WEEK_WITH_CALLERS{{Span::Week, Ranked::Doors}, true};
// CallersColumn is true here, so the refusal of @CALLERS@ can come only from the list ranking
// callers, not doors.
const TemplateFor TIME{{Span::Month, Ranked::Callers}, true};

// The reader stops at its first error, so a case shows one rule only. The crossed ends open
// Center, then First; @ENDCENTER@ finds First open last and is refused, though a @CENTER:9@ is
// open. @BBS:1000@ fails on its fourth digit, @CENTER:256@ on the range. In ESC[5@@NAMES@ the
// first @ ends the sequence, so NAMES is read as a code.
TEST(TemplateReaderTest, ATemplateThatCannotBeUsedNamesItsLine) {
  static const struct {
    const char* label;
    std::string file;
    TemplateFor bulletin;
    // Line and wording are both compared, so a message changed in the reader must be changed here
    // too.
    TemplateError error;
  } cases[] = {
      {"unknown code", "ok\r\n@BBS@ @NAMES@", DOORS, {2, "unknown code @NAMES@"}},
      {"an @ that never ends",
       "a\r\nsysop@harbour.example\r\n",
       DOORS,
       {2, "an @ that no @ closes on its line (an @ of the text is written @@)"}},
      {"an @ closed only on the next line",
       "@BBS\r\n@",
       DOORS,
       {1, "an @ that no @ closes on its line (an @ of the text is written @@)"}},
      {"a row's figure outside the rows block",
       "@NAME@",
       DOORS,
       {1, "@NAME@ outside the rows block (@ROWS@ ... @END@)"}},
      {"@FIRST@ outside the rows block",
       "@FIRST@x@ENDFIRST@",
       DOORS,
       {1, "@FIRST@ outside the rows block (@ROWS@ ... @END@)"}},
      {"a figure of another list",
       "@ROWS@\r\n@ENTRIES@\r\n@END@",
       DOORS,
       {2, "@ENTRIES@ is no figure of this bulletin's list"}},
      {"uses on a list of a period",
       "@ROWS@\r\n@USED:5>@\r\n@END@",
       WEEK,
       {2, "@USED:5>@ is no figure of this bulletin's list"}},
      {"callers without CALLERS YES",
       "@ROWS@\r\n@CALLERS@\r\n@END@",
       WEEK,
       {2, "@CALLERS@ without CALLERS YES in the option file"}},
      {"callers of a list of callers",
       "@ROWS@\r\n@CALLERS@\r\n@END@",
       TIME,
       {2, "@CALLERS@ is no figure of this bulletin's list"}},
      {"a block without its end",
       "top\r\n@ROWS@\r\n@NAME@\r\n",
       DOORS,
       {2, "@ROWS@ without its @END@"}},
      {"an end without its block", "@END@", DOORS, {1, "@END@ without its @ROWS@ before it"}},
      {"a block inside a block",
       "@ROWS@\r\n@ROWS@\r\n@END@",
       DOORS,
       {2, "@ROWS@ inside the rows block of line 1"}},
      {"a marker with more on its line",
       "x @ROWS@",
       DOORS,
       {1, "@ROWS@ stands on a line of its own"}},
      {"@CENTER@ without its columns",
       "@CENTER@x@ENDCENTER@",
       DOORS,
       {1, "@CENTER@ without its columns: @CENTER:n@, n from 1 to 255"}},
      {"@CENTER@ with columns past 255",
       "@CENTER:256@x@ENDCENTER@",
       DOORS,
       {1, "@CENTER:256@: the columns to centre in, from 1 to 255, as in @CENTER:58@"}},
      {"@CENTER@ without its end on its line",
       "@CENTER:58@x\r\n@ENDCENTER@",
       DOORS,
       {1, "@CENTER:n@ without its @ENDCENTER@ on its line"}},
      {"an end without its @CENTER@",
       "x@ENDCENTER@",
       DOORS,
       {1, "@ENDCENTER@ without its @CENTER:n@ before it"}},
      {"a centred text inside another",
       "@CENTER:9@@CENTER:5@x@ENDCENTER@@ENDCENTER@",
       DOORS,
       {1, "@CENTER:5@ inside another"}},
      {"the ends crossed",
       "@ROWS@\r\n@CENTER:9@@FIRST@x@ENDCENTER@@ENDFIRST@\r\n@END@",
       DOORS,
       {2, "@ENDCENTER@ without its @CENTER:n@ before it"}},
      {"@FIRST@ without its end on its line",
       "@ROWS@\r\n@FIRST@x\r\n@ENDFIRST@\r\n@END@",
       DOORS,
       {2, "@FIRST@ without its @ENDFIRST@ on its line"}},
      {"a width of 0",
       "@BBS:0@",
       DOORS,
       {1,
        "@BBS:0@: after the \":\" a width from 1 to 255, then at most \"<\" or \">\", a fill "
        "character and \"!\""}},
      {"a width past 255",
       "@BBS:1000@",
       DOORS,
       {1,
        "@BBS:1000@: after the \":\" a width from 1 to 255, then at most \"<\" or \">\", a "
        "fill character and \"!\""}},
      {"no width before the fill",
       "@BBS:.@",
       DOORS,
       {1,
        "@BBS:.@: after the \":\" a width from 1 to 255, then at most \"<\" or \">\", a fill "
        "character and \"!\""}},
      {"two fill characters",
       "@BBS:9..@",
       DOORS,
       {1,
        "@BBS:9..@: after the \":\" a width from 1 to 255, then at most \"<\" or \">\", a "
        "fill character and \"!\""}},
      {"a control character as the fill",
       "@BBS:9\x07@",
       DOORS,
       {1,
        "@BBS:9?@: after the \":\" a width from 1 to 255, then at most \"<\" or \">\", a "
        "fill character and \"!\""}},
      {"a width on a code that takes none", "@CLEAR:5@", DOORS, {1, "@CLEAR:5@ takes no width"}},
      {"a long code shown cut",
       "@" + std::string(50, 'X') + "\x1B" + "@",
       DOORS,
       {1, "unknown code @" + std::string(40, 'X') + "...@"}},
      {"an @ inside an escape sequence is the sequence's, not a code",
       "\x1B[5@@NAMES@",
       DOORS,
       {1, "unknown code @NAMES@"}},
  };
  for (const auto& c : cases) {
    ReadTemplateResult read = ReadTemplate(c.file, c.bulletin);
    // ASSERT, because the next line dereferences Error; a failure here ends the test and leaves
    // the later cases unrun.
    ASSERT_TRUE(read.Error) << c.label;
    EXPECT_EQ(*read.Error, c.error)
        << c.label << ": line " << read.Error->Line << ": " << read.Error->What;
    // Holds also where good lines came before the bad one, as "ok" in the first case: the reader
    // empties Read on failure.
    EXPECT_TRUE(read.Read.Blocks.empty()) << c.label;
  }
}

// Only the absence of an error is checked, not the pieces made. A lone ESC counts as a sequence of
// length 1, and ESC[1;3 at the end of the file takes the rest of the text. An empty file gives no
// lines at all.
TEST(TemplateReaderTest, WhatItTakesAsItStands) {
  // Lines of any length, any byte, an escape sequence that never ends at
  // the end of the file, the callers with CALLERS YES.
  static const struct {
    const char* label;
    std::string file;
    TemplateFor bulletin;
  } cases[] = {
      {"a line of 20000 columns", std::string(20000, '\xDB') + "@BBS:200.!@", DOORS},
      {"every byte but @ and ESC",
       [] {
         // Built byte by byte, so that the 0 is kept as a byte of the text. An @ would open a code
         // that nothing closes. The LF splits the bytes into two lines, and the Ctrl-Z has more
         // after it, so it stays text.
         std::string all;
         for (int c = 0; c < 256; ++c) {
           if (c != '@' && c != 0x1B) all.push_back(static_cast<char>(c));
         }
         return all;
       }(),
       DOORS},
      {"an escape sequence cut short", "@BBS@\x1B[1;3", DOORS},
      {"a lone ESC",
       "a\x1B"
       "b",
       DOORS},
      {"the callers of a door with CALLERS YES", "@ROWS@\r\n@CALLERS:8>@\r\n@END@",
       WEEK_WITH_CALLERS},
      {"an empty file", "", DOORS},
  };
  for (const auto& c : cases) {
    ReadTemplateResult read = ReadTemplate(c.file, c.bulletin);
    // Error is dereferenced only in the message, which gtest builds only when the check fails,
    // that is, when Error is set.
    EXPECT_FALSE(read.Error) << c.label << ": line " << read.Error->Line << ": "
                             << read.Error->What;
  }
}

// The pieces of a line: text, escape sequences, codes with their formats.
TEST(TemplateReaderTest, ThePiecesOfALine) {
  // The row's line makes five pieces: "x", the colour sequence, the name, a literal @ and the
  // uses. Of the four @ in a row, the first closes NAME, the next two are a written @@ and the
  // last opens USED.
  ReadTemplateResult read =
      ReadTemplate("@ROWS@\r\nx\x1B[1;31m@NAME:24.!@@@@USED:5>@\r\n@END@", DOORS);
  ASSERT_FALSE(read.Error) << read.Error->What;
  // The rows block, then the plain block that @END@ opens, empty since nothing follows it.
  ASSERT_EQ(read.Read.Blocks.size(), 2u);
  EXPECT_TRUE(read.Read.Blocks[0].Rows);
  ASSERT_EQ(read.Read.Blocks[0].Lines.size(), 1u);
  const std::vector<Piece>& pieces = read.Read.Blocks[0].Lines[0].Pieces;
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0].Text, "x");
  EXPECT_EQ(pieces[1].Kind, PieceKind::Ansi);
  EXPECT_EQ(pieces[1].Text, "\x1B[1;31m");
  EXPECT_EQ(pieces[2].Shows, report::Figure::Name);
  EXPECT_EQ(pieces[2].Format.Width, 24);
  // In ".!" the "!" comes off the end first, which leaves '.' as the fill.
  EXPECT_EQ(pieces[2].Format.Fill, '.');
  EXPECT_TRUE(pieces[2].Format.Cut);
  EXPECT_FALSE(pieces[2].Format.AlignRight);
  // The @@ waits as text until the next code flushes it, so between two codes it becomes a piece
  // of its own.
  EXPECT_EQ(pieces[3].Text, "@");
  EXPECT_EQ(pieces[4].Shows, report::Figure::Uses);
  EXPECT_TRUE(pieces[4].Format.AlignRight);
  // The ">" was taken as the alignment, so the fill keeps its default.
  EXPECT_EQ(pieces[4].Format.Fill, ' ');
  EXPECT_FALSE(read.Read.Blocks[1].Rows);
  EXPECT_TRUE(read.Read.Blocks[1].Lines.empty());
}

}  // namespace
}  // namespace zorvand::templates
