#!/usr/bin/env python3
"""Checks the web page ZORVAND.HTM as a browser and a person see it.

  web_page_check.py parse PAGE SYSTEM-NAME CALLER-NAME [ELEMENT ...]
      The page is well-formed HTML of the elements the page is made of (and
      the ELEMENTs named, which a sysop's header or footer brings), with
      lang, charset, viewport and a title naming SYSTEM-NAME; the screens
      are the doors and the users, then with the history the week, the month
      and the time in doors; the frames of every screen line up in the text;
      CALLER-NAME (markup, say) is in the
      users screen as text, and no element or attribute came from it.

  web_page_check.py render PAGE CHROMIUM OUTDIR
      Headless Chromium renders PAGE to PNG files in OUTDIR, at a desktop
      (1024 px) and at a phone's width (412 px); in each, the doors screen's
      frame is bright blue and aligned, the page is black around it, the
      column heading is yellow, and the first row shows the rank in white,
      the name in green, the count in red and the average in cyan, in that
      order from the left. At the desktop's width the frame is wholly inside
      the page's width; at the phone's, where the page scrolls sideways,
      those colours that lie inside the window are in that order, and the
      frame runs past the window's right edge. Chromium also measures a copy
      of PAGE with a script added: the text of every screen is at least 12
      CSS pixels high at both widths, and every screen starts inside the
      page; at the desktop's width nothing is wider than the window, at the
      phone's the page is wider than the window and reaches every screen's
      right edge.

Exit status 0 when every check holds; 1, with one line per failed check on
standard output, when one does not.
"""
import html
import html.parser
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
    return condition


# --- parse -----------------------------------------------------------------

ELEMENTS = {"html", "head", "meta", "title", "style", "body", "main", "pre", "span"}
VOID_ELEMENTS = {"meta"}


class PageParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.doctype = None
        self.lang = None
        self.metas = []
        self.title = ""
        self.screens = {}  # id -> text
        self.screen = None

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        check(tag in ELEMENTS, f"unexpected element <{tag}>")
        for name, value in attrs:
            check(not name.startswith("on"), f"event attribute {name} on <{tag}>")
            check("javascript:" not in (value or "").lower(), f"script in {name} of <{tag}>")
        if tag == "html":
            self.lang = attributes.get("lang")
        if tag == "meta":
            self.metas.append(attributes)
        if tag == "pre":
            check(self.screen is None, "a <pre> inside a <pre>")
            self.screen = attributes.get("id", "")
            self.screens[self.screen] = ""
        if tag not in VOID_ELEMENTS:
            self.open.append(tag)

    def handle_startendtag(self, tag, attrs):
        check(tag in VOID_ELEMENTS, f"<{tag}/> is not a void element")
        self.handle_starttag(tag, attrs)
        if tag not in VOID_ELEMENTS:
            self.open.pop()

    def handle_endtag(self, tag):
        if not check(self.open and self.open[-1] == tag,
                     f"</{tag}> closes {self.open[-1:] or 'nothing'}"):
            return
        self.open.pop()
        if tag == "pre":
            self.screen = None

    def handle_data(self, data):
        if self.open and self.open[-1] == "title":
            self.title += data
        if self.screen is not None:
            self.screens[self.screen] += data


FRAME_CHARACTERS = set("╔╗╚╝║╠╣═")


def check_frames(name, text):
    """The frame of a screen in its text: every line of it starts at column
    10 and ends at column 69, as on the caller's 80-column terminal."""
    lines = text.split("\n")
    check(lines[-1] == "", f"{name}: the screen ends with a line end")
    framed = [line for line in lines if line[10:11] in FRAME_CHARACTERS]
    check(len(framed) >= 10, f"{name}: {len(framed)} framed lines")
    for number, line in enumerate(framed, 1):
        check(len(line) == 70 and line[69] in FRAME_CHARACTERS and line[:10] == " " * 10,
              f"{name}: framed line {number} is not aligned: {line!r}")
    for line in lines:
        check(len(line) <= 80, f"{name}: wider than the terminal: {line!r}")


def parse(page_path, system_name, caller_name, extra_elements=()):
    ELEMENTS.update(extra_elements)
    with open(page_path, "rb") as f:
        raw = f.read()
    try:
        page = raw.decode("utf-8", errors="strict")
    except UnicodeDecodeError as error:
        check(False, f"not UTF-8: {error}")
        return
    check(page.startswith("<!DOCTYPE html>\n"), "the page starts with its doctype")
    parser = PageParser()
    parser.feed(page)
    parser.close()
    check(parser.doctype is not None and parser.doctype.lower() == "doctype html", "doctype html")
    check(parser.open == [], f"elements left open: {parser.open}")
    check(parser.lang == "en", f"lang is {parser.lang!r}")
    check({"charset": "utf-8"} in parser.metas, "meta charset utf-8")
    check(any(m.get("name") == "viewport" and "width=device-width" in m.get("content", "")
              for m in parser.metas), "a viewport line")
    check(system_name in parser.title, f"title {parser.title!r} names {system_name!r}")
    check(list(parser.screens) in (["doors", "users"], ["doors", "users", "week", "month", "time"]),
          f"screens {list(parser.screens)}")
    for name, text in parser.screens.items():
        check_frames(name, text)
    check(caller_name in parser.screens.get("users", ""),
          f"{caller_name!r} is not in the users screen as text")


# --- render ----------------------------------------------------------------

def read_png(path):
    """The width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"PNG depth {depth} colour {colour} interlace {interlace}")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


# The terminal's colours that the doors screen uses, as the page's style
# sheet gives them.
COLOURS = {
    "blue": (0x55, 0x55, 0xFF), "white": (0xFF, 0xFF, 0xFF), "green": (0x55, 0xFF, 0x55),
    "red": (0xFF, 0x55, 0x55), "cyan": (0x55, 0xFF, 0xFF), "yellow": (0xFF, 0xFF, 0x55),
    "dark cyan": (0x00, 0xAA, 0xAA), "dark green": (0x00, 0xAA, 0x00),
}


def colour_of(pixel):
    """The colour whose blend with the black background the pixel is (the
    edges of a glyph are such blends), or None for black and anything else."""
    if max(pixel) < 60:
        return None
    best, best_error = None, 40.0
    for name, colour in COLOURS.items():
        scale = sum(p * c for p, c in zip(pixel, colour)) / sum(c * c for c in colour)
        scale = min(scale, 1.0)
        error = sum((p - scale * c) ** 2 for p, c in zip(pixel, colour)) ** 0.5
        if error < best_error:
            best, best_error = name, error
    return best


def groups(values, gap):
    """Runs of sorted values whose neighbours lie at most gap apart, as
    (first, last) pairs."""
    runs = []
    for v in sorted(values):
        if runs and v - runs[-1][1] <= gap:
            runs[-1][1] = v
        else:
            runs.append([v, v])
    return [tuple(r) for r in runs]


def check_screenshot(label, png, whole):
    width, height, rows = read_png(png)
    check(all(rows[y][x] == (0, 0, 0) for x, y in
              [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]),
          f"{label}: the page is black at its corners")
    blue = [[x for x in range(width) if colour_of(rows[y][x]) == "blue"] for y in range(height)]
    frame_left = min((xs[0] for xs in blue if xs), default=None)
    frame_right = max((xs[-1] for xs in blue if xs), default=None)
    if not check(frame_left is not None, f"{label}: no blue frame"):
        return
    if whole:
        check(frame_left > 0 and frame_right < width - 1,
              f"{label}: the frame ({frame_left} to {frame_right}) does not fit the width {width}")
    else:
        check(frame_left > 0 and frame_right == width - 1,
              f"{label}: the frame ({frame_left} to {frame_right}) does not run past the "
              f"window's width {width}, as a page that scrolls sideways does")
    frame_width = frame_right - frame_left
    # The horizontal borders: rows blue over most of the frame's width.
    border_rows = [y for y in range(height) if len(blue[y]) > 0.8 * frame_width]
    borders = groups(border_rows, 6)
    if not check(len(borders) >= 4, f"{label}: {len(borders)} horizontal borders"):
        return
    top, junction1, junction2, bottom = [(a + b) / 2 for a, b in borders[:4]]
    pitch = (bottom - top) / 14  # the doors screen: 15 lines, top to bottom border
    check(abs(junction1 - (top + 5 * pitch)) < pitch / 4 and
          abs(junction2 - (top + 7 * pitch)) < pitch / 4,
          f"{label}: the junction lines are not at lines 6 and 8 ({top}, {junction1}, "
          f"{junction2}, {bottom})")
    # Every line of the frame starts and ends at the same columns.
    for line in range(15):
        y = round(top + line * pitch)
        xs = blue[y]
        check(xs and abs(xs[0] - frame_left) <= 1 and (not whole or abs(xs[-1] - frame_right) <= 1),
              f"{label}: line {line + 1} of the frame is not aligned "
              f"({xs[:1]} to {xs[-1:]}, frame {frame_left} to {frame_right})")

    def colours_in_line(line):
        """The first column of each colour in the band of a line, inside the frame."""
        first = {}
        centre = top + (line - 1) * pitch
        for y in range(round(centre - pitch * 0.35), round(centre + pitch * 0.35) + 1):
            for x in range(frame_left + 3, frame_right - 2):
                name = colour_of(rows[y][x])
                if name and name != "blue":
                    first[name] = min(first.get(name, x), x)
        return first

    sysop = colours_in_line(3)
    check(set(sysop) == {"dark cyan"}, f"{label}: the sysop line is {sorted(sysop)}")
    heading = colours_in_line(7)
    check(set(heading) == {"yellow"}, f"{label}: the column heading is {sorted(heading)}")
    first_row = colours_in_line(9)
    order = sorted(first_row, key=first_row.get)
    expected = ["white", "green", "red", "cyan"]
    check(order == expected if whole else order == expected[:len(order)] and len(order) >= 2,
          f"{label}: the first row shows, from the left, {order}")
    # Between the two screens the page is black.
    below = round(bottom + pitch)
    check(all(rows[below][x] == (0, 0, 0) for x in range(width)),
          f"{label}: the page is not black below the doors screen")


def run_chromium(chromium, width, height, action, page_path):
    with tempfile.TemporaryDirectory() as profile:
        command = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", f"--user-data-dir={profile}", "--hide-scrollbars",
                   # Blinking text is held still, so that the first row is seen.
                   "--force-prefers-reduced-motion", "--force-device-scale-factor=1",
                   # The window below measures the page in its frame.
                   "--allow-file-access-from-files",
                   f"--window-size={width},{height}", action,
                   "file://" + os.path.abspath(page_path)]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium refuses its sandbox to root
        return subprocess.run(command, capture_output=True, text=True, timeout=120)


# A window of the given width on the page: headless Chromium makes no window
# narrower than 500 pixels, so the page is shown in a frame of exactly that
# width, at the window's left edge, as a phone's browser shows it. Once the
# page is laid out, its script writes the sizes that a person's eye would
# judge into the window's document, for --dump-dom to print; the page
# itself is the page as written.
WINDOW = """<!DOCTYPE html>
<html><body style="margin: 0; background: #000">
<iframe id="page" src="{src}" style="border: 0; display: block; width: {width}px; height: {height}px">
</iframe>
<script>
document.getElementById("page").addEventListener("load", () => {{
  const page = document.getElementById("page").contentWindow;
  const root = page.document.documentElement;
  const screens = [...page.document.querySelectorAll("pre.screen")].map(pre => {{
    const box = pre.getBoundingClientRect();
    return {{id: pre.id, font: parseFloat(page.getComputedStyle(pre).fontSize),
             left: box.left + page.scrollX, right: box.right + page.scrollX}};
  }});
  const out = document.createElement("output");
  out.id = "measured";
  out.textContent = JSON.stringify({{scrollWidth: root.scrollWidth,
                                     clientWidth: root.clientWidth, screens}});
  document.body.append(out);
}});
</script>
</body></html>
"""


def check_measures(label, measured, width, whole):
    screens = measured["screens"]
    check(measured["clientWidth"] == width,
          f"{label}: the window is {measured['clientWidth']} wide, not {width}")
    check(len(screens) >= 2, f"{label}: {len(screens)} screens measured")
    for screen in screens:
        check(screen["font"] >= 12, f"{label}: the text of {screen['id']} is {screen['font']}px")
        check(screen["left"] >= 0, f"{label}: {screen['id']} starts at {screen['left']}, "
                                   "outside the page")
        check(measured["scrollWidth"] >= screen["right"] - 0.5,
              f"{label}: {screen['id']} ends at {screen['right']}, past the page's "
              f"{measured['scrollWidth']}")
    if whole:
        check(measured["scrollWidth"] <= measured["clientWidth"],
              f"{label}: the page is {measured['scrollWidth']} wide in a window of "
              f"{measured['clientWidth']}")
    else:
        check(measured["scrollWidth"] > measured["clientWidth"],
              f"{label}: the page ({measured['scrollWidth']}) does not scroll sideways in a "
              f"window of {measured['clientWidth']}")


def render(page_path, chromium, outdir):
    sizes = {"desktop": (1024, 800, True), "phone": (412, 900, False)}
    for label, (width, height, whole) in sizes.items():
        window = os.path.join(outdir, f"web-page-{label}-window.html")
        with open(window, "w", encoding="utf-8") as f:
            f.write(WINDOW.format(src=html.escape("file://" + os.path.abspath(page_path)),
                                  width=width, height=height))
        png = os.path.join(outdir, f"web-page-{label}.png")
        result = run_chromium(chromium, width, height, f"--screenshot={png}", window)
        if check(result.returncode == 0 and os.path.exists(png),
                 f"{label}: chromium failed ({result.returncode}): {result.stderr[-500:]}"):
            check_screenshot(label, png, whole)
        result = run_chromium(chromium, width, height, "--dump-dom", window)
        found = re.search(r'<output id="measured">(.*?)</output>', result.stdout)
        if check(found is not None, f"{label}: nothing measured: {result.stderr[-500:]}"):
            check_measures(label, json.loads(html.unescape(found.group(1))), width, whole)


def main(argv):
    if len(argv) >= 5 and argv[1] == "parse":
        parse(argv[2], argv[3], argv[4], argv[5:])
    elif len(argv) == 5 and argv[1] == "render":
        render(argv[2], argv[3], argv[4])
    else:
        print(__doc__)
        return 2
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
