#include "log/log_line.h"

#include <algorithm>

namespace zorvand::log {

std::string_view TrimSpaces(std::string_view line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && line[begin] == ' ') ++begin;
  while (end > begin && line[end - 1] == ' ') --end;
  return line.substr(begin, end - begin);
}

std::string_view LogLineBuffer::Raise(std::string_view trimmed) {
  std::size_t length = std::min(trimmed.size(), chars_.size());
  for (std::size_t i = 0; i < length; ++i) chars_[i] = Raised(trimmed[i]);
  return std::string_view(chars_.data(), length);
}

}  // namespace zorvand::log
