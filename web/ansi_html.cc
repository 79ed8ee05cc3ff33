// A small terminal: the attributes that the escape sequences set, and the
// spans that carry them into the page.
#include "web/ansi_html.h"

#include <algorithm>
#include <optional>

#include "web/html_text.h"

namespace zorvand::web {
namespace {

constexpr char ESCAPE = '\x1B';
constexpr int TERMINAL_COLUMNS = 80;

struct Attributes {
  int Colour = DEFAULT_COLOUR;
  bool Bold = false;
  bool Blink = false;

  // What the page shows: bold only brightens the colour.
  int ShownColour() const { return Colour + (Bold ? 8 : 0); }
  bool LooksLike(const Attributes& other) const {
    return ShownColour() == other.ShownColour() && Blink == other.Blink;
  }
};

// One attribute of a Select Graphic Rendition sequence; an unknown one, or
// one that is not a number, changes nothing.
void ApplyAttribute(std::string_view number, Attributes& attributes) {
  int value = 0;
  for (char c : number) {
    if (c < '0' || c > '9' || value > 1000) return;
    value = value * 10 + (c - '0');
  }
  if (value == 0) {
    attributes = Attributes{};
  } else if (value == 1) {
    attributes.Bold = true;
  } else if (value == 5 || value == 6) {
    attributes.Blink = true;
  } else if (value == 22) {
    attributes.Bold = false;
  } else if (value == 25) {
    attributes.Blink = false;
  } else if (value >= 30 && value <= 37) {
    attributes.Colour = value - 30;
  } else if (value == 39) {
    attributes.Colour = DEFAULT_COLOUR;
  }
}

void ApplyGraphicRendition(std::string_view parameters, Attributes& attributes) {
  for (;;) {
    std::size_t end = parameters.find(';');
    ApplyAttribute(parameters.substr(0, end), attributes);
    if (end == std::string_view::npos) return;
    parameters.remove_prefix(end + 1);
  }
}

// Writes runs of characters into spans, opening a span only where the
// attributes differ from the terminal's default.
class SpanWriter {
 public:
  explicit SpanWriter(std::string& out) : out_(out) {}

  void Character(char c, const Attributes& attributes) {
    if (!attributes.LooksLike(shown_)) {
      CloseSpan();
      shown_ = attributes;
      if (!attributes.LooksLike(Attributes{})) {
        out_ += "<span class=\"c" + std::to_string(attributes.ShownColour()) +
                (attributes.Blink ? " blink\">" : "\">");
        spanOpen_ = true;
      }
    }
    run_.push_back(c);
  }

  void LineEnd() {
    CloseSpan();
    shown_ = Attributes{};
    out_.push_back('\n');
  }

  void CloseSpan() {
    AppendHtmlText(run_, out_);
    run_.clear();
    if (spanOpen_) out_ += "</span>";
    spanOpen_ = false;
  }

 private:
  std::string& out_;
  std::string run_;  // code page 437 characters not yet written
  Attributes shown_;
  bool spanOpen_ = false;
};

// An escape sequence at the start of a text: its length (ESC [ parameters
// final), or 1 for an escape that starts no such sequence; its final byte
// and what lies between "[" and it, for one that is whole.
struct Sequence {
  std::size_t Length = 1;
  char Final = 0;
  std::string_view Parameters;
};

Sequence EscapeSequence(std::string_view text) {
  Sequence sequence;
  if (text.size() < 2 || text[1] != '[') return sequence;
  std::size_t at = 2;
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x20 &&
         static_cast<unsigned char>(text[at]) <= 0x3F) {
    ++at;
  }
  if (at == text.size()) {  // cut short: nothing to show
    sequence.Length = text.size();
    return sequence;
  }
  sequence.Length = at + 1;
  sequence.Final = text[at];
  sequence.Parameters = text.substr(2, at - 2);
  return sequence;
}

// The columns that a cursor-forward code ESC [ n C moves: n, 1 for none or
// 0, and never past the right edge of the terminal.
int ColumnsForward(std::string_view parameters, int column) {
  int count = 0;
  for (char c : parameters) {
    if (c < '0' || c > '9') return 0;
    count = std::min(count * 10 + (c - '0'), TERMINAL_COLUMNS);
  }
  return std::min(std::max(count, 1), std::max(TERMINAL_COLUMNS - column, 0));
}

}  // namespace

std::string AnsiScreenAsHtml(std::string_view ansi) {
  std::string out;
  SpanWriter writer(out);
  Attributes attributes;
  int column = 0;  // of the next character on its line
  auto show = [&](char c) {
    // A character past the last column goes to the start of the next
    // line, as the terminal wraps it: a line of 80 columns without a line
    // end runs on into the next.
    if (column == TERMINAL_COLUMNS) {
      writer.LineEnd();
      column = 0;
    }
    writer.Character(c, attributes);
    ++column;
  };
  std::size_t at = 0;
  while (at < ansi.size()) {
    char c = ansi[at];
    if (c == ESCAPE) {
      Sequence sequence = EscapeSequence(ansi.substr(at));
      if (sequence.Final == 'm') ApplyGraphicRendition(sequence.Parameters, attributes);
      if (sequence.Final == 'C') {
        for (int n = ColumnsForward(sequence.Parameters, column); n > 0; --n) show(' ');
      }
      at += sequence.Length;
      continue;
    }
    ++at;
    if (c == '\n') {
      writer.LineEnd();
      column = 0;
    } else if (c != '\r' && c != '\x01' && c != '\x0C') {
      show(c);
    }
  }
  writer.CloseSpan();
  return out;
}

}  // namespace zorvand::web
