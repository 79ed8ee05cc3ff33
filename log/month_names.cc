#include "log/month_names.h"

namespace zorvand::log {

int LookUpMonth(std::string_view text) {
  int found = 0;
  for (int month = 1; month <= 12; ++month) {
    if (text == MONTH_NAMES[month - 1]) found = month;
  }
  return found;
}

}  // namespace zorvand::log
