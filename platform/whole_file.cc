#include "platform/whole_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zorvand::platform {
namespace {

constexpr std::size_t CHUNK = 256 * 1024;

#if defined(__linux__)
constexpr std::size_t HUGE_PAGE = 2 * 1024 * 1024;

char* Allocate(std::size_t size) {
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Only a request: a system without huge pages, or with none free, gives
  // ordinary ones.
  if (size >= HUGE_PAGE) madvise(memory, size, MADV_HUGEPAGE);
  return static_cast<char*>(memory);
}

void Free(char* data, std::size_t size) { munmap(data, size); }
#else
char* Allocate(std::size_t size) { return new char[size]; }
void Free(char* data, std::size_t) { delete[] data; }
#endif

}  // namespace

WholeFile::WholeFile(WholeFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

WholeFile& WholeFile::operator=(WholeFile&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

WholeFile::~WholeFile() { Release(); }

void WholeFile::Release() noexcept {
  if (data_) Free(data_, capacity_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

void WholeFile::Reserve(std::size_t size) {
  if (size <= capacity_) return;
  char* bigger = Allocate(size);
  if (size_ > 0) std::memcpy(bigger, data_, size_);
  std::size_t kept = size_;
  Release();
  data_ = bigger;
  size_ = kept;
  capacity_ = size;
}

WholeFile WholeFile::Read(InputFile& file) {
  WholeFile whole;
  // One byte past the size told, so that the read that finds the end needs
  // no more room; a file that grew since is read on into a larger buffer.
  whole.Reserve(static_cast<std::size_t>(file.SizeHint()) + 1);
  for (;;) {
    if (whole.size_ == whole.capacity_) whole.Reserve(whole.capacity_ * 2 + CHUNK);
    std::size_t got = file.Read({whole.data_ + whole.size_, whole.capacity_ - whole.size_});
    if (got == 0) break;
    whole.size_ += got;
  }
  return whole;
}

}  // namespace zorvand::platform
