/*
 * Reads and writes the fields of a door record as raw bytes, independent of the machine's byte
 * order. Both texts share one pair of helpers for a length byte followed by characters, while the
 * use count is put together from its two bytes.
 */
#include "store/door_stat_record.h"

#include <algorithm>
#include <cstring>

namespace zorvand::store {
namespace {

std::string_view TextAt(const DoorStatRecord& record, std::size_t offset, std::size_t maxLength) {
  // The cast keeps a length byte such as 200 from turning negative where char is signed; the cap
  // then keeps the view inside the field.
  std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[offset]), maxLength);
  return std::string_view(record.data() + offset + 1, length);
}

void PutTextAt(DoorStatRecord& record, std::size_t offset, std::size_t maxLength,
               std::string_view text) {
  std::size_t length = std::min(text.size(), maxLength);
  record[offset] = static_cast<char>(length);
  // An empty view may hold a null pointer, which memcpy must not be given.
  if (length > 0) std::memcpy(record.data() + offset + 1, text.data(), length);
}

}  // namespace

core::ShortText<RECORD_NAME_MAX> RecordName(const DoorStatRecord& record) {
  return TextAt(record, RECORD_NAME_OFFSET, RECORD_NAME_MAX);
}

std::int16_t RecordUses(const DoorStatRecord& record) {
  auto low = static_cast<std::uint16_t>(static_cast<unsigned char>(record[RECORD_USES_OFFSET]));
  auto high =
      static_cast<std::uint16_t>(static_cast<unsigned char>(record[RECORD_USES_OFFSET + 1]));
  // Bytes FE FF give 0xFFFE, which is -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

core::ShortText<RECORD_SINCE_MAX> RecordSince(const DoorStatRecord& record) {
  return TextAt(record, RECORD_SINCE_OFFSET, RECORD_SINCE_MAX);
}

void SetRecordName(DoorStatRecord& record, std::string_view name) {
  PutTextAt(record, RECORD_NAME_OFFSET, RECORD_NAME_MAX, name);
}

void SetRecordUses(DoorStatRecord& record, std::int16_t uses) {
  auto bits = static_cast<std::uint16_t>(uses);
  record[RECORD_USES_OFFSET] = static_cast<char>(bits & 0xFF);
  record[RECORD_USES_OFFSET + 1] = static_cast<char>(bits >> 8);
}

void SetRecordSince(DoorStatRecord& record, std::string_view since) {
  PutTextAt(record, RECORD_SINCE_OFFSET, RECORD_SINCE_MAX, since);
}

}  // namespace zorvand::store
