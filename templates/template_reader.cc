// The lines, the block markers, then each line piece by piece.
#include "templates/template_reader.h"

#include <span>
#include <vector>

#include "core/text_utils.h"
#include "templates/ansi_text.h"

namespace zorvand::templates {
namespace {

using report::Figure;

constexpr char ESCAPE = '\x1B';

// The codes between "@" signs, by name.
struct CodeName {
  std::string_view Name;
  PieceKind Kind;
  Figure Shows = Figure::Rank;
};
// Names stand in upper case because Code folds what it reads before the lookup. ROWS and END are
// absent: ReadTemplate handles them as whole lines, and Code refuses them inside one.
constexpr CodeName CODES[] = {
    {"BBS", PieceKind::Bbs},
    {"SYSOP", PieceKind::Sysop},
    {"DATE", PieceKind::Date},
    {"TIME", PieceKind::Time},
    {"FROM", PieceKind::From},
    {"TO", PieceKind::To},
    {"VERSION", PieceKind::Version},
    {"CLEAR", PieceKind::Clear},
    {"ENTER", PieceKind::Enter},
    {"CENTER", PieceKind::Center},
    {"ENDCENTER", PieceKind::EndCenter},
    {"FIRST", PieceKind::First},
    {"ENDFIRST", PieceKind::EndFirst},
    {"RANK", PieceKind::Figure, Figure::Rank},
    {"NAME", PieceKind::Figure, Figure::Name},
    {"USED", PieceKind::Figure, Figure::Uses},
    {"AVERAGE", PieceKind::Figure, Figure::AveragePerDay},
    {"ENTRIES", PieceKind::Figure, Figure::Entries},
    {"VISITS", PieceKind::Figure, Figure::Visits},
    {"MINUTES", PieceKind::Figure, Figure::Minutes},
    {"DOORTIME", PieceKind::Figure, Figure::Time},
    {"PERVISIT", PieceKind::Figure, Figure::MinutesPerVisit},
    {"CALLERS", PieceKind::Figure, Figure::Callers},
};

// Needs the whole name to match, so NAMES does not find NAME. The pointer is into CODES and stays
// valid for the run; null means unknown.
const CodeName* CodeNamed(std::string_view name) {
  for (const CodeName& code : CODES) {
    if (code.Name == name) return &code;
  }
  return nullptr;
}

// Whether the rows of the list have that figure.
bool ListShows(const TemplateFor& bulletin, Figure figure) {
  switch (figure) {
    case Figure::Rank:
    case Figure::Name:
      return true;
    case Figure::Uses:
    case Figure::AveragePerDay:
      return bulletin.List.Of == report::Span::SinceCounting;
    case Figure::Callers:
      return bulletin.List.Of != report::Span::SinceCounting &&
             bulletin.List.What == report::Ranked::Doors && bulletin.CallersColumn;
    default:
      return bulletin.List.Of != report::Span::SinceCounting;
  }
}

bool TakesFormat(PieceKind kind) {
  switch (kind) {
    case PieceKind::Bbs:
    case PieceKind::Sysop:
    case PieceKind::Date:
    case PieceKind::Time:
    case PieceKind::From:
    case PieceKind::To:
    case PieceKind::Version:
    case PieceKind::Figure:
      return true;
    default:
      return false;
  }
}

// A code as the sysop wrote it, for a message on the console: at most 40
// characters, a control byte as "?".
std::string Shown(std::string_view body) {
  std::string shown = "@";
  for (char c : body.substr(0, 40)) {
    // The cast matters for bytes from 0x80: as signed chars they would be below 0x20 and come out
    // as "?".
    shown += static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? '?' : c;
  }
  if (body.size() > 40) shown += "...";
  return shown + "@";
}

// One to three digits, 1 to MAX_CODE_WIDTH; the digits taken off text.
std::optional<int> Width(std::string_view& text) {
  std::size_t digits = 0;
  int width = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    // A fourth digit is refused here, so 1000 never reaches the range check and width cannot
    // overflow; 256 has three digits and fails below.
    if (digits == 3) return std::nullopt;
    width = width * 10 + (text[digits++] - '0');
  }
  text.remove_prefix(digits);
  if (digits == 0 || width < 1 || width > MAX_CODE_WIDTH) return std::nullopt;
  return width;
}

// The format after the ":" of a value's code: the width, then at most an
// alignment ("<" or ">"), a fill character and a "!" that cuts.
std::optional<ValueFormat> FormatOf(std::string_view written) {
  // The order of the steps matters: alignment is taken from the front, then "!" from the back, and
  // what is left is the fill. "24.!" gives width 24, Cut and fill '.'; "9!" cuts with the default
  // space; "9!!" cuts and fills with '!'; "5<<" aligns left and fills with '<'.
  ValueFormat format;
  std::optional<int> width = Width(written);
  if (!width) return std::nullopt;
  format.Width = *width;
  if (!written.empty() && (written[0] == '<' || written[0] == '>')) {
    format.AlignRight = written[0] == '>';
    written.remove_prefix(1);
  }
  if (!written.empty() && written.back() == '!' && written.size() <= 2) {
    format.Cut = true;
    written.remove_suffix(1);
  }
  if (written.size() > 1) return std::nullopt;
  if (written.size() == 1) {
    // Unsigned, so that bytes from 0x80 pass as a fill while control bytes are refused.
    auto fill = static_cast<unsigned char>(written[0]);
    if (fill < 0x20 || fill == 0x7F) return std::nullopt;
    format.Fill = written[0];
  }
  return format;
}

Piece TextPiece(PieceKind kind, std::string text) {
  Piece piece;
  piece.Kind = kind;
  piece.Text = std::move(text);
  return piece;
}

// The reader of one line, with the codes opened on it and not yet closed.
class LineReader {
 public:
  // Made anew for each line by ReadTemplate, so a code left open on one line cannot be closed on
  // the next. Keeps a reference to bulletin, which must outlive the reader.
  LineReader(const TemplateFor& bulletin, bool inRows) : bulletin_(bulletin), inRows_(inRows) {}

  // The pieces of line, or the error.
  std::optional<std::string> Read(std::string_view line, TemplateLine& read) {
    for (std::size_t at = 0; at < line.size();) {
      // ESC is tested before @ because @ (0x40) can be a sequence's final byte: in ESC[5@@BBS@ the
      // first @ ends the sequence and the second opens the code.
      if (line[at] == ESCAPE) {
        std::size_t length = EscapeLength(line.substr(at));
        Flush(read);
        read.Pieces.push_back(TextPiece(PieceKind::Ansi, std::string(line.substr(at, length))));
        at += length;
      } else if (line[at] == '@') {
        std::size_t end = line.find('@', at + 1);
        if (end == std::string_view::npos) {
          return "an @ that no @ closes on its line (an @ of the text is written @@)";
        }
        if (auto error = Code(line.substr(at + 1, end - at - 1), read)) return error;
        at = end + 1;
      } else {
        text_.push_back(line[at++]);
      }
    }
    Flush(read);
    if (!open_.empty()) {
      return open_.back() == PieceKind::Center ? "@CENTER:n@ without its @ENDCENTER@ on its line"
                                               : "@FIRST@ without its @ENDFIRST@ on its line";
    }
    return std::nullopt;
  }

 private:
  void Flush(TemplateLine& read) {
    if (text_.empty()) return;
    read.Pieces.push_back(TextPiece(PieceKind::Text, std::move(text_)));
    // A moved-from string has no specified content, so clear is what makes the next run of text
    // start empty.
    text_.clear();
  }

  std::optional<std::string> Code(std::string_view body, TemplateLine& read) {
    if (body.empty()) {
      // Joins the pending text instead of making a piece, so "a@@b" becomes one Text piece, "a@b".
      text_.push_back('@');
      return std::nullopt;
    }
    std::size_t colon = body.find(':');
    // Cutting to 40 characters bounds the work on a long body and cannot make a false match, as no
    // name in CODES is that long. Without a colon, substr(0, npos) takes the whole body.
    std::string name(core::UpperCase(body.substr(0, colon).substr(0, 40)).View());
    const CodeName* code = CodeNamed(name);
    // Reached when a marker shares its line with other text, carries a ":" or stands on a line of
    // more than 64 bytes.
    if (name == "ROWS" || name == "END") return Shown(body) + " stands on a line of its own";
    if (!code) return "unknown code " + Shown(body);
    Piece piece{code->Kind, "", code->Shows, {}, 0};
    // Placement is checked before the format, so a figure of the wrong list is reported as such
    // even if its width is wrong too. A code that Place accepts as a start is already in open_
    // when its columns are checked.
    if (auto error = Place(*code, body)) return error;
    if (colon != std::string_view::npos) {
      std::string_view written = body.substr(colon + 1);
      if (code->Kind == PieceKind::Center) {
        std::optional<int> columns = Width(written);
        if (!columns || !written.empty()) {
          return Shown(body) + ": the columns to centre in, from 1 to 255, as in @CENTER:58@";
        }
        piece.Columns = *columns;
      } else if (!TakesFormat(code->Kind)) {
        return Shown(body) + " takes no width";
      } else if (std::optional<ValueFormat> format = FormatOf(written)) {
        piece.Format = *format;
      } else {
        return Shown(body) +
               ": after the \":\" a width from 1 to 255, then at most \"<\" or \">\", a fill "
               "character and \"!\"";
      }
    } else if (code->Kind == PieceKind::Center) {
      return Shown(body) + " without its columns: @CENTER:n@, n from 1 to 255";
    }
    // Flushed only now that the code is accepted, and before its piece goes in, so that the text
    // in front of it keeps its place.
    Flush(read);
    read.Pieces.push_back(std::move(piece));
    return std::nullopt;
  }

  // Whether the code may stand here: a figure and @FIRST@ only in the rows
  // block, a figure only of the bulletin's list, the ends after their
  // starts.
  std::optional<std::string> Place(const CodeName& code, std::string_view body) {
    bool rowCode = code.Kind == PieceKind::Figure || code.Kind == PieceKind::First ||
                   code.Kind == PieceKind::EndFirst;
    if (rowCode && !inRows_) return Shown(body) + " outside the rows block (@ROWS@ ... @END@)";
    if (code.Kind == PieceKind::Figure && !ListShows(bulletin_, code.Shows)) {
      // This message is for the one case where the option alone is missing: a door list of a
      // period. On other lists CALLERS YES would not help.
      if (code.Shows == Figure::Callers && !bulletin_.CallersColumn &&
          bulletin_.List.Of != report::Span::SinceCounting &&
          bulletin_.List.What == report::Ranked::Doors) {
        return Shown(body) + " without CALLERS YES in the option file";
      }
      return Shown(body) + " is no figure of this bulletin's list";
    }
    if (code.Kind == PieceKind::Center || code.Kind == PieceKind::First) {
      // Looks through all open codes, not only the last: a CENTER inside a FIRST inside a CENTER
      // is refused too. A CENTER inside a FIRST alone is allowed.
      for (PieceKind open : open_) {
        if (open == code.Kind) return Shown(body) + " inside another";
      }
      open_.push_back(code.Kind);
    } else if (code.Kind == PieceKind::EndCenter || code.Kind == PieceKind::EndFirst) {
      PieceKind start = code.Kind == PieceKind::EndCenter ? PieceKind::Center : PieceKind::First;
      // Ends must come in the reverse order of their starts: after @CENTER:9@@FIRST@ the last one
      // open is First, so @ENDCENTER@ is refused.
      if (open_.empty() || open_.back() != start) {
        return Shown(body) + (start == PieceKind::Center ? " without its @CENTER:n@ before it"
                                                         : " without its @FIRST@ before it");
      }
      open_.pop_back();
    }
    return std::nullopt;
  }

  const TemplateFor& bulletin_;
  bool inRows_;
  std::string text_;
  std::vector<PieceKind> open_;
};

struct RawLine {
  std::string_view Text;
  bool LineEnd = true;
};

// The lines of the text: each ends at LF, with the CR before it; the text
// after the last line end is a last line without one.
std::vector<RawLine> LinesOf(std::string_view text) {
  std::vector<RawLine> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    // Text that ends in LF leaves nothing for this branch, so no empty last line is added:
    // "a\r\nb" gives "a" with an end and "b" without.
    if (end == std::string_view::npos) {
      lines.push_back({text, false});
      break;
    }
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({line, true});
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "ROWS" or "END" for a line that holds only that marker (spaces around
// it allowed), else empty.
std::string MarkerOf(std::string_view line) {
  core::Text trimmed = core::Trimmed(line);
  std::string upper(core::UpperCase(trimmed.View()).View());
  if (upper == "@ROWS@") return "ROWS";
  if (upper == "@END@") return "END";
  return "";
}

}  // namespace

ReadTemplateResult ReadTemplate(std::string_view file, const TemplateFor& bulletin) {
  ReadTemplateResult result;
  std::vector<RawLine> lines = LinesOf(TemplateText(file));
  // 0 doubles as "no block open", which works because lines are numbered from 1.
  int rowsLine = 0;  // the line of the open rows block's @ROWS@
  auto fail = [&](int line, std::string what) {
    // Drops the blocks read so far, so a failed result holds no half template.
    result.Read = Template{};
    result.Error = TemplateError{line, std::move(what)};
    return result;
  };
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const int number = static_cast<int>(index) + 1;
    const RawLine& line = lines[index];
    // A longer line skips the marker test and goes to LineReader, which refuses a marker found in
    // it.
    std::string marker = line.Text.size() <= 64 ? MarkerOf(line.Text) : "";
    if (marker == "ROWS") {
      if (rowsLine) {
        return fail(number, "@ROWS@ inside the rows block of line " + std::to_string(rowsLine));
      }
      rowsLine = number;
      result.Read.Blocks.push_back({true, {}});
      continue;
    }
    if (marker == "END") {
      if (!rowsLine) return fail(number, "@END@ without its @ROWS@ before it");
      rowsLine = 0;
      // The lines after @END@ need a plain block to go into, since each line is added to
      // Blocks.back(). It is opened even if nothing follows, and may stay empty.
      result.Read.Blocks.push_back({false, {}});
      continue;
    }
    // For lines ahead of the first marker; an empty file never gets here and yields no blocks.
    if (result.Read.Blocks.empty()) result.Read.Blocks.push_back({false, {}});
    TemplateLine read;
    read.LineEnd = line.LineEnd;
    if (auto error = LineReader(bulletin, rowsLine != 0).Read(line.Text, read)) {
      return fail(number, *error);
    }
    result.Read.Blocks.back().Lines.push_back(std::move(read));
  }
  if (rowsLine) return fail(rowsLine, "@ROWS@ without its @END@");
  return result;
}

}  // namespace zorvand::templates
