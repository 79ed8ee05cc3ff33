/*
 * Runs names through IsListedCaller on one state that holds a sysop and two hidden names. Only
 * ExcludeSysop changes between rows, and each row sets it before the call, so the rows do not
 * depend on their order.
 */
#include "report/listed_callers.h"

#include <gtest/gtest.h>

#include <memory>

namespace zorvand::report {
namespace {

TEST(ListedCallersTest, TheSysopAndTheHiddenCallersAreNotListed) {
  auto state = std::make_unique<core::RunState>();
  core::ResetRunState(*state);
  state->Bbs.BbsSysopName = "Ann Walker ";  // as the header pads it
  // The two inner spaces matter: the same name with one space is a different caller and stays
  // listed.
  state->Settings.HiddenCallers = {"CO-SYSOP  TWO", "TEST ACCOUNT"};
  static const struct {
    const char* name;
    int excludeSysop;
    bool listed;
  } cases[] = {
      {"ANN WALKER", 1, false},     {"ANN WALKER", 0, true},    {"  ann walker ", 1, false},
      {"ANN  WALKER", 1, true},     {"TEST ACCOUNT", 0, false}, {"Test Account  ", 1, false},
      {" CO-SYSOP  TWO", 0, false}, {"CO-SYSOP TWO", 0, true},  {"TEST ACCOUNTS", 0, true},
      {"DAVE O'BRIEN", 1, true},
  };
  for (const auto& c : cases) {
    state->Bbs.ExcludeSysop = static_cast<std::uint8_t>(c.excludeSysop);
    EXPECT_EQ(IsListedCaller(*state, c.name), c.listed)
        << c.name << " with ExcludeSysop " << c.excludeSysop;
  }
}

}  // namespace
}  // namespace zorvand::report
