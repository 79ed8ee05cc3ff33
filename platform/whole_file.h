// A file read whole into one buffer, for a reader that must see all of it at
// once (the history file, tens of megabytes on a board of some years).
//
// The buffer is the file's size and is not cleared first: the read fills it.
// On Linux it is mapped on its own and asked for huge pages (where the system
// gives them on request, as Debian's does), so that filling 25 MB costs a
// dozen page faults instead of six thousand.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/platform.h"

namespace zorvand::platform {

class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  WholeFile(WholeFile&& other) noexcept;
  WholeFile& operator=(WholeFile&& other) noexcept;
  ~WholeFile();

  std::string_view Text() const { return {data_, size_}; }

  // Reads file from where it stands to its end. A failed read throws
  // IoError, as InputFile::Read does.
  static WholeFile Read(InputFile& file);

 private:
  // Makes the buffer at least `size` bytes, keeping the first size_.
  void Reserve(std::size_t size);
  void Release() noexcept;

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace zorvand::platform
