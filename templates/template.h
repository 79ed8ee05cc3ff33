// A bulletin's template as the reader makes it (template_reader.h) and the
// writer lays out (template_writer.h): lines of text, ANSI codes and the
// codes between "@" signs that stand for values, and the blocks of lines
// that repeat for each row of the bulletin's list.
#pragma once

#include <string>
#include <vector>

#include "report/report.h"

namespace zorvand::templates {

// What a piece of a line is.
enum class PieceKind {
  Text,       // bytes of the template, written as they stand
  Ansi,       // one escape sequence: on the ANSI screen as it stands, left out of the plain one
  Bbs,        // @BBS@: the BBS's name
  Sysop,      // @SYSOP@: the sysop's name
  Date,       // @DATE@: the day of the update
  Time,       // @TIME@: its time, HH:MM
  From,       // @FROM@: the first day of the list's period
  To,         // @TO@: the last day
  Version,    // @VERSION@: the program's version
  Clear,      // @CLEAR@: the clear code of the screen's form
  Enter,      // @ENTER@: the empty line and the ENTER prompt that close the classic screens
  Center,     // @CENTER:n@: the start of a text centred in n columns
  EndCenter,  // @ENDCENTER@
  First,      // @FIRST@: the start of a text written only on the row ranked 1
  EndFirst,   // @ENDFIRST@
  Figure,     // a figure of a row: @RANK@, @NAME@, @USED@ and the others
};

// How a value fills its width: at least Width columns (0: none), with Fill
// after it or, aligned right, before it; a longer value whole, or cut to
// the width.
struct ValueFormat {
  int Width = 0;
  bool AlignRight = false;
  char Fill = ' ';
  bool Cut = false;
};

struct Piece {
  PieceKind Kind = PieceKind::Text;
  std::string Text;                             // Text and Ansi
  report::Figure Shows = report::Figure::Rank;  // Figure
  ValueFormat Format;                           // the values
  int Columns = 0;                              // Center
};

struct TemplateLine {
  std::vector<Piece> Pieces;
  bool LineEnd = true;  // false for the template's last line, when no line end closes it
};

// Lines in the order of the template; those of a rows block are written
// once for each row that the bulletin shows.
struct Block {
  bool Rows = false;
  std::vector<TemplateLine> Lines;
};

struct Template {
  std::vector<Block> Blocks;
};

}  // namespace zorvand::templates
