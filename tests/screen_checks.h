// Test support: checks on written bulletin screens, shared by the unit tests
// of the screens and the end-to-end tests: the plain screen must be its ANSI twin
// with the escape sequences left out, and a screen's lines can be read as a
// caller's terminal shows their columns.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zorvand::testing {

// The text with every escape sequence (escape, "[", parameters, one final
// letter) removed.
std::string WithoutEscapes(std::string_view ansi);

// Whether plain is ansi without its escape sequences, with the form feed in
// front when the screens clear the terminal.
::testing::AssertionResult PlainMatchesAnsi(std::string_view ansi, std::string_view plain,
                                            bool clearScreen);

// The lines of a screen without escape sequences or their CR LF ends; a
// last piece without a line end is kept as a line of its own.
std::vector<std::string> VisibleLines(std::string_view screen);

}  // namespace zorvand::testing
