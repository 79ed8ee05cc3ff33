// What the check (zorvand --check) found, for people: sections of lines
// that show what a run reads and writes, then the findings, each a line
// that says what to change. Text is code page 437, as the console shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zorvand::check {

class CheckReport {
 public:
  // Starts a section under its title.
  void Section(std::string_view title);
  // A line of the current section.
  void Line(std::string_view text);
  // A finding: what is wrong and what to change, and the lines that show
  // it (at most a few), indented under it.
  void Find(std::string text, std::vector<std::string> shown = {});

  int FindingCount() const { return static_cast<int>(findings_.size()); }
  // The sections, then the findings ("No findings." when there is none),
  // each line ended with a line feed.
  std::string Text() const;

 private:
  struct Finding {
    std::string Text;
    std::vector<std::string> Shown;
  };
  std::string sections_;
  std::vector<Finding> findings_;
};

// A name or a line from a file, for the report: each control byte as a
// space, so that showing it runs nothing of what a caller or an editor put
// in it.
std::string Shown(std::string_view text);

// A date and time of the clock as the report shows dates: "26-12-20 08:00:00".
std::string ShownTime(const platform::LocalTime& time);

// A stamp's date (YYMMDD) and time (HHMMSS) shown the same way, or, when
// either is not six characters, the stamp in quotes, control bytes as
// spaces.
std::string ShownStamp(std::string_view date, std::string_view time);

}  // namespace zorvand::check
