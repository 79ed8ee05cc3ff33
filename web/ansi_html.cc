// A small terminal: the attributes that the escape sequences set, and the
// spans that carry them into the page.
#include "web/ansi_html.h"

#include <optional>

#include "web/html_text.h"

namespace zorvand::web {
namespace {

constexpr char ESCAPE = '\x1B';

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

// The length of the escape sequence at the start of text (ESC [ parameters
// final), or 1 for an escape that starts no such sequence; in
// graphicParameters, what lies between "[" and the final byte when that
// byte is "m".
std::size_t EscapeSequence(std::string_view text,
                           std::optional<std::string_view>& graphicParameters) {
  graphicParameters.reset();
  if (text.size() < 2 || text[1] != '[') return 1;
  std::size_t at = 2;
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x20 &&
         static_cast<unsigned char>(text[at]) <= 0x3F) {
    ++at;
  }
  if (at == text.size()) return text.size();  // cut short: nothing to show
  if (text[at] == 'm') graphicParameters = text.substr(2, at - 2);
  return at + 1;
}

}  // namespace

std::string AnsiScreenAsHtml(std::string_view ansi) {
  std::string out;
  SpanWriter writer(out);
  Attributes attributes;
  std::size_t at = 0;
  while (at < ansi.size()) {
    char c = ansi[at];
    if (c == ESCAPE) {
      std::optional<std::string_view> parameters;
      std::size_t length = EscapeSequence(ansi.substr(at), parameters);
      if (parameters) ApplyGraphicRendition(*parameters, attributes);
      at += length;
      continue;
    }
    ++at;
    if (c == '\n') {
      writer.LineEnd();
    } else if (c != '\r' && c != '\x01' && c != '\x0C') {
      writer.Character(c, attributes);
    }
  }
  writer.CloseSpan();
  return out;
}

}  // namespace zorvand::web
