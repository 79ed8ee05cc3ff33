/*
 * Checks that WholeFile::Read trusts the reads and not the size told: a fake input pairs short
 * reads with a chosen size hint, and the text must still come out whole.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace zorvand::platform {
namespace {

// A file that tells no size, or the wrong one, is still read to its end.
class TellingFile : public InputFile {
 public:
  TellingFile(std::string bytes, std::uint64_t told) : bytes_(std::move(bytes)), told_(told) {}
  std::size_t Read(std::span<char> buffer) override {
    // At the end bytes_.size() - at_ is 0, so the count is 0, which is what ends the loop in
    // WholeFile::Read.
    std::size_t count = std::min<std::size_t>({buffer.size(), bytes_.size() - at_, 1000});
    std::copy_n(bytes_.data() + at_, count, buffer.data());
    at_ += count;
    return count;
  }
  void Seek(std::uint64_t offset) override { at_ = static_cast<std::size_t>(offset); }
  std::uint64_t SizeHint() override { return told_; }

 private:
  std::string bytes_;
  std::uint64_t told_;
  std::size_t at_ = 0;
};

TEST(WholeFileTest, ReadsToTheEndWhateverSizeIsTold) {
  std::string bytes;
  for (int i = 0; i < 700000; ++i) bytes.push_back(static_cast<char>('A' + i % 26));
  // Told 0, the buffer starts at 1 byte and grows to 262146 and then 786436, enough for the
  // 700000.
  for (std::uint64_t told : {std::uint64_t{0}, std::uint64_t{10}, std::uint64_t{bytes.size()},
                             std::uint64_t{bytes.size() * 2}}) {
    TellingFile file(bytes, told);
    WholeFile whole = WholeFile::Read(file);
    EXPECT_EQ(whole.Text(), bytes) << "told " << told;
    WholeFile moved = std::move(whole);
    EXPECT_EQ(moved.Text().size(), bytes.size());
    EXPECT_TRUE(whole.Text().empty());
  }
  TellingFile empty("", 0);
  EXPECT_TRUE(WholeFile::Read(empty).Text().empty());
}

}  // namespace
}  // namespace zorvand::platform
