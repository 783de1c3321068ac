#include "reader/nodelist/nodelist_lookup.h"

#include <span>

#include "ftn/nodelist/index_record.h"
#include "ftn/nodelist/key_table.h"
#include "platform/os/file_lookup.h"
#include "reader/nodelist/name_index_file.h"

namespace nodelist {

std::string IndexPathIn(std::string_view directory) {
  return os::FindFile(directory, kNameIndexName);
}

NodelistLookup::NodelistLookup(std::string index_path)
    : index_path_(std::move(index_path)), upper_(BuildUpperCaseTable()) {}

std::string NodelistLookup::Key(std::string_view text) const {
  std::string key(text);
  for (char& c : key) c = static_cast<char>(upper_[static_cast<uint8_t>(c)]);
  return key;
}

bool NodelistLookup::Matches(std::string_view name, std::string_view key) const {
  if (name.size() < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (upper_[static_cast<uint8_t>(name[i])] != static_cast<uint8_t>(key[i])) return false;
  }
  return true;
}

bool NodelistLookup::IsValid(std::string_view name) {
  name_ = std::string(name);
  matches_.clear();
  NameIndexFile index;
  if (!index.Open(index_path_)) return false;
  const std::string key = Key(name);

  // The first record whose key is not below the typed key; string_view
  // compares bytes as unsigned values, shorter first, as the index is sorted.
  // An unreadable record ends the search where it stands.
  uint32_t low = 0;
  uint32_t high = index.Count();
  IndexRecord record;
  while (low < high) {
    const uint32_t middle = low + (high - low) / 2;
    if (!index.Read(middle, record)) return false;
    if (std::string_view(Key(record.name.view())) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // Every key that begins with the typed key follows from there; they are
  // read a block of records at a time, as a common name has many entries.
  constexpr uint32_t kBlockRecords = 256;
  std::vector<uint8_t> block;
  for (uint32_t first = low; first < index.Count(); first += kBlockRecords) {
    index.ReadBlock(first, kBlockRecords, block);
    if (block.empty()) break;
    for (std::size_t offset = 0; offset < block.size(); offset += kIndexRecordSize) {
      record = DecodeIndexRecord(
          std::span<const uint8_t, kIndexRecordSize>(block.data() + offset, kIndexRecordSize));
      if (!Matches(record.name.view(), key)) return !matches_.empty();
      matches_.push_back(
          {std::string(record.name.view()), record.zone, record.net, record.node, record.point});
    }
  }
  return !matches_.empty();
}

std::string NodelistLookup::ErrorText() const {
  return std::string(1, reader::kCentre) + "Name is not known in the nodelist\r(" + name_ + ")";
}

}  // namespace nodelist
