// The values of the screen worked out once, then the blocks line by line.
#include "templates/template_writer.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/calendar.h"
#include "core/date_texts.h"
#include "screens/period_texts.h"
#include "screens/screen_footer.h"
#include "screens/screen_frame.h"
#include "templates/ansi_text.h"

namespace zorvand::templates {
namespace {

using report::Figure;

// What the codes of the whole screen stand for.
struct ScreenValues {
  // The braces in ValuesOf fill these fields by position, so a new field or another order here
  // must be matched there.
  screens::ScreenVariant Variant;
  // Context and Report are references and must outlive the values; WriteTemplate holds all of them
  // within one call.
  const screens::ScreenContext& Context;
  const report::Report& Report;
  std::string Date;
  std::string Time;
  std::string From;
  std::string To;
  std::string Clear;
};

// No date gives an empty text, which a code with a width still pads to that width with its fill.
std::string DateText(std::optional<core::Date> date, core::DateFormat form) {
  return date ? core::DateInFormat(*date, form) : std::string();
}

// The first and the last day of the list: those of its period, or for the
// lists since counting began the day the statistics began and the report's.
ScreenValues ValuesOf(screens::ScreenVariant variant, const screens::ScreenContext& context,
                      const report::Report& report, const report::RankedList& list) {
  ScreenValues values{variant, context, report, "", "", "", "", ""};
  const core::DateFormat form = context.DateForm;
  values.Date = core::DateInFormat(core::DateOf(report.Updated), form);
  // The time is cut by position, hours first: a text beginning 0715 gives 07:15. A text shorter
  // than two characters would make the second substr throw.
  std::string time(core::NowTimeText(report.Updated).View());
  values.Time = time.substr(0, 2) + ":" + time.substr(2, 2);
  // These two are the answer for a list since counting began; from stays empty if the stored text
  // does not read as a date.
  std::optional<core::Date> from = core::ReadDateText(report.StatisticsSince.View());
  core::Date to = report.Day;
  // A list whose span matches no period keeps the two dates set above.
  for (const report::PeriodLists& period : report.Periods) {
    if (period.Period.Of == list.Id.Of) {
      from = period.First;
      to = period.Last;
    }
  }
  values.From = DateText(from, form);
  values.To = DateText(to, form);
  values.Clear = std::string(screens::PaletteOf(variant, context.ClearScreen).ClearCode.View());
  return values;
}

// A figure of a period in a width, as the classic column of that width
// writes it, where the width holds the column's largest value.
std::optional<std::string> WithinWidth(const report::ReportRow& row, Figure figure, int width) {
  const report::PeriodFigures& period = row.Period;
  switch (figure) {
    case Figure::Entries:
      return std::string(screens::CountInColumn(period.Entries, width).View());
    case Figure::Visits:
      return std::string(screens::CountInColumn(period.Visits, width).View());
    case Figure::Minutes:
      return std::string(screens::CountInColumn(period.Minutes, width).View());
    case Figure::Callers:
      return std::string(screens::CountInColumn(period.Callers, width).View());
    case Figure::Time:
      // One column cannot hold even a digit and its h. No value here sends FigureValue to the
      // report's full text instead.
      if (width < 2) return std::nullopt;  // "9h"
      return std::string(screens::TimeInColumn(period.Minutes, width).View());
    case Figure::MinutesPerVisit:
      // A digit, the point and a decimal need three columns, so @PERVISIT:2@ shows the whole
      // figure, however long.
      if (width < 3) return std::nullopt;  // "9.9"
      return std::string(
          screens::MinutesPerVisitInColumn(period.Minutes, period.Visits, width).View());
    // The other figures have no column form here and are written as the report writes them.
    default:
      return std::nullopt;
  }
}

std::string FigureValue(const report::RankedList& list, const report::ReportRow& row,
                        const Piece& piece) {
  // Only a figure with a width in a list of a period is held to its column: 123456789 entries give
  // 9999999 for @ENTRIES:7>@ but stay whole for @ENTRIES@. In the lists since counting began, a
  // width pads or cuts the text and does not change the figure.
  if (piece.Format.Width > 0 && list.Id.Of != report::Span::SinceCounting) {
    if (std::optional<std::string> within = WithinWidth(row, piece.Shows, piece.Format.Width)) {
      return *within;
    }
  }
  return report::FigureText(row, piece.Shows);
}

// Width 0 adds no padding. The width must not be negative, since the cast would turn it into a
// huge size. The cut comes before the padding test, so a cut text has exactly the width and gets
// no fill.
std::string Formatted(std::string text, const ValueFormat& format) {
  const auto width = static_cast<std::size_t>(format.Width);
  if (format.Cut && text.size() > width) text.resize(width);
  if (text.size() < width) {
    if (format.AlignRight) {
      text.insert(0, width - text.size(), format.Fill);
    } else {
      text.append(width - text.size(), format.Fill);
    }
  }
  return text;
}

// The row a rows block is written for, or none outside one.
struct RowPlace {
  const report::RankedList& List;
  // Points at the row of the current turn in WriteTemplate and owns nothing.
  const report::ReportRow* Row = nullptr;
};

// Keeps no state between lines: all output goes to the string passed in, so one writer serves
// every line of a block, and the next row gets a writer of its own.
class LineWriter {
 public:
  LineWriter(const ScreenValues& values, RowPlace row) : values_(values), row_(row) {}

  // Appends the pieces to out; centred is true inside @CENTER:n@.
  void Write(std::span<const Piece> pieces, bool centred, std::string& out) const {
    for (std::size_t at = 0; at < pieces.size(); ++at) {
      const Piece& piece = pieces[at];
      if (piece.Kind == PieceKind::Center || piece.Kind == PieceKind::First) {
        std::size_t end = EndOf(pieces, at);
        // The pieces strictly between start and end: a start at 2 with its end at 5 gives pieces 3
        // and 4.
        std::span<const Piece> inner = pieces.subspan(at + 1, end - at - 1);
        if (piece.Kind == PieceKind::Center) {
          Centre(inner, piece.Columns, out);
        } else if (row_.Row && row_.Row->Rank == 1) {
          // Passing centred on lets a name in @FIRST@ inside @CENTER:n@ keep its centred form. For
          // a row of another rank, or outside a rows block, the inner pieces are dropped.
          Write(inner, centred, out);
        }
        // Stops on the end piece, which the loop's own step then passes; the inner pieces are
        // already written.
        at = end;
      } else {
        out += Value(piece, centred);
      }
    }
  }

 private:
  // The end piece of the start at `at`: the reader made sure that there is
  // one, on the same line, and no start of the same kind before it.
  static std::size_t EndOf(std::span<const Piece> pieces, std::size_t at) {
    // Only the matching end stops the search, so a pair of the other kind in between is stepped
    // over here and handled when Write runs on the inner pieces.
    PieceKind end =
        pieces[at].Kind == PieceKind::Center ? PieceKind::EndCenter : PieceKind::EndFirst;
    while (at < pieces.size() && pieces[at].Kind != end) ++at;
    return at;
  }

  void Centre(std::span<const Piece> inner, int columns, std::string& out) const {
    std::string text;
    // The text is built apart first, because its width is known only once its values are written.
    Write(inner, true, text);
    // For abc in 10 columns, (10 - 3) / 2 gives 3 spaces on each side, 9 columns in all. A text
    // wider than its columns would give a negative number, so 0 is the floor.
    int padding = std::max(0, (columns - VisibleColumns(text)) / 2);
    out.append(static_cast<std::size_t>(padding), ' ');
    out += text;
    out.append(static_cast<std::size_t>(padding), ' ');
  }

  std::string Value(const Piece& piece, bool centred) const {
    const screens::ScreenContext& context = values_.Context;
    const report::Report& report = values_.Report;
    switch (piece.Kind) {
      case PieceKind::Text:
        return piece.Text;
      case PieceKind::Ansi:
        // The codes are taken out at writing and not at reading, so one template serves both
        // variants.
        return values_.Variant == screens::ScreenVariant::Ansi ? piece.Text
                                                               : WithoutAnsiCodes(piece.Text);
      case PieceKind::Bbs:
        return Formatted(centred ? std::string(context.BbsSystemName.View()) : report.SystemName,
                         piece.Format);
      case PieceKind::Sysop:
        return Formatted(centred ? std::string(context.BbsSysopName.View()) : report.SysopName,
                         piece.Format);
      case PieceKind::Date:
        return Formatted(values_.Date, piece.Format);
      case PieceKind::Time:
        return Formatted(values_.Time, piece.Format);
      case PieceKind::From:
        return Formatted(values_.From, piece.Format);
      case PieceKind::To:
        return Formatted(values_.To, piece.Format);
      case PieceKind::Version:
        return Formatted(report.Version, piece.Format);
      case PieceKind::Clear:
        return values_.Clear;
      // The prompt brings its own line ends, so @ENTER@ stands on a last line without one if no
      // further line end is wanted.
      case PieceKind::Enter:
        return context.EnterPrompt ? screens::EnterPromptText() : std::string();
      case PieceKind::Figure:
        // Outside a rows block a figure gives nothing, not even its padding; the test also guards
        // the dereference below.
        if (!row_.Row) return "";
        return Formatted(FigureValue(row_.List, *row_.Row, piece), piece.Format);
      default:
        return "";
    }
  }

  const ScreenValues& values_;
  RowPlace row_;
};

void WriteLines(const std::vector<TemplateLine>& lines, const LineWriter& writer,
                std::string& out) {
  for (const TemplateLine& line : lines) {
    writer.Write(line.Pieces, false, out);
    // The line end is CR LF whether the template's line ended in LF alone or in CR LF.
    if (line.LineEnd) out += screens::LINE_END;
  }
}

}  // namespace

std::string WriteTemplate(const Template& look, screens::ScreenVariant variant,
                          const screens::ScreenContext& context, const report::Report& report,
                          const report::RankedList& list) {
  const ScreenValues values = ValuesOf(variant, context, report, list);
  std::string screen;
  for (const Block& block : look.Blocks) {
    if (!block.Rows) {
      WriteLines(block.Lines, LineWriter(values, {list, nullptr}), screen);
      continue;
    }
    // The whole block, fixed text included, is repeated for each shown row; a list without rows
    // leaves no trace of it.
    for (const report::ReportRow& row : list.ShownRows())
      WriteLines(block.Lines, LineWriter(values, {list, &row}), screen);
  }
  return screen;
}

}  // namespace zorvand::templates
