/*
 * Gathers the report as two separate streams, the section text and the list of findings, and joins
 * them only when the text is asked for. Checks can therefore mix the calls freely, and the
 * findings still come last. The free functions turn bytes and times from files into text fit to
 * show.
 */
#include "check/check_report.h"

#include <cstdio>

namespace zorvand::check {

void CheckReport::Section(std::string_view title) {
  if (!sections_.empty()) sections_ += "\n";
  sections_ += std::string(title) + "\n";
}

void CheckReport::Line(std::string_view text) { sections_ += "  " + std::string(text) + "\n"; }

void CheckReport::Find(std::string text, std::vector<std::string> shown) {
  findings_.push_back(Finding{std::move(text), std::move(shown)});
}

std::string CheckReport::Text() const {
  std::string text = sections_ + "\n";
  if (findings_.empty()) return text + "No findings.\n";
  text +=
      std::to_string(findings_.size()) + (findings_.size() == 1 ? " finding:\n" : " findings:\n");
  for (const Finding& finding : findings_) {
    text += "- " + finding.Text + "\n";
    for (const std::string& line : finding.Shown) text += "    " + line + "\n";
  }
  return text;
}

std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // The cast matters where char is signed: a code page 437 letter such as 0x81 would be
    // negative, compare below 0x20 and be blanked.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return shown;
}

std::string ShownTime(const platform::LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", time.Year % 100, time.Month,
                time.Day, time.Hour, time.Minute, time.Second);
  return text;
}

std::string ShownStamp(std::string_view date, std::string_view time) {
  std::string shown;
  // The pairs below are cut at offsets 0, 2 and 4, so both parts must have six characters. Two
  // empty parts give a quoted single space.
  if (date.size() != 6 || time.size() != 6) {
    shown.push_back('"');
    shown.append(date);
    shown.push_back(' ');
    shown.append(time);
    shown.push_back('"');
    return Shown(shown);
  }
  auto pairs = [&shown](std::string_view six, char between) {
    for (std::size_t at = 0; at < 6; at += 2) {
      if (at > 0) shown.push_back(between);
      shown.append(six.substr(at, 2));
    }
  };
  pairs(date, '-');
  shown.push_back(' ');
  pairs(time, ':');
  // Six characters need not be digits, so control bytes are still replaced here.
  return Shown(shown);
}

}  // namespace zorvand::check
