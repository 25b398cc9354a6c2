/*
 * Finds a help file, keeps its index in memory and reads single topics from it. open must succeed
 * before readTopic can give anything, and findTopic supplies the entry that readTopic takes. The
 * index outlives close, so a later open only has to find the file again; setHelpFile is what makes
 * the next open read the index anew.
 */
#include "help/help_file.h"

#include <new>

#include "help/help_bytes.h"
#include "help/help_file_name.h"
#include "help/help_topic_record.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// Index records are read this many at a time.
constexpr std::size_t indexRecordsAtOnce = 512;

}  // namespace

std::string topicNameOf(std::string_view name) {
  return upperText(TextValue(name), static_cast<int>(topicNameLength)).str();
}

void HelpFile::setHelpFile(std::string_view name) {
  name_ = helpFileName(name);
  indexRead_ = false;
  index_.clear();
}

std::optional<HelpFileReader> HelpFile::findFile() const {
  // Candidates are tried in the order given, and the first that opens wins.
  for (const std::string& candidate : helpFileCandidates(name_, search_)) {
    if (auto reader = HelpFileReader::open(dos_, candidate)) {
      return reader;
    }
  }
  return std::nullopt;
}

HelpOpening HelpFile::open() {
  // The old reader goes first, so every failure below leaves no file open.
  reader_.reset();
  if (name_.empty()) {
    return HelpOpening::unavailable;
  }
  std::optional<HelpFileReader> reader = findFile();
  if (!reader) {
    // The same missing file gives notFound once its index has been read, and unavailable before
    // that.
    return indexRead_ ? HelpOpening::notFound : HelpOpening::unavailable;
  }
  if (!indexRead_ && !readIndex(*reader)) {
    // A failed read may leave some entries behind. They are dropped, and indexRead_ stays false so
    // that the next open starts over.
    index_.clear();
    return HelpOpening::unavailable;
  }
  indexRead_ = true;
  reader_ = std::move(reader);
  return HelpOpening::opened;
}

bool HelpFile::readIndex(HelpFileReader& reader) {
  std::vector<std::uint8_t> header(helpHeaderSize);
  if (reader.read(0, header) != header.size()) {
    return false;
  }
  const std::uint16_t magic = wordAt(header, 0);
  const std::uint32_t indexOffset = longAt(header, 2);
  if ((magic != pairFormatMagic && magic != planeFormatMagic) || indexOffset <= helpHeaderSize) {
    return false;
  }
  format_ = magic == pairFormatMagic ? HelpFormat::pairs : HelpFormat::planes;
  index_.clear();
  try {
    std::vector<std::uint8_t> records(indexRecordSize * indexRecordsAtOnce);
    // An index that exactly fills a batch takes one more read, which gets nothing and ends the
    // loop. Bytes too few for a whole record at the end are ignored.
    for (std::uint64_t offset = indexOffset;; offset += records.size()) {
      const std::size_t got = reader.read(offset, records);
      const std::span<const std::uint8_t> bytes(records.data(), got);
      for (std::size_t at = 0; at + indexRecordSize <= got; at += indexRecordSize) {
        index_.push_back({textAt(bytes, at, topicNameLength), longAt(bytes, at + topicNameLength)});
      }
      // Checked after each batch, so a huge index is given up early instead of being read to its
      // end.
      if (index_.size() > mostIndexEntries) {
        return false;
      }
      // A short record, or none, ends the index.
      if (got < records.size()) {
        return true;
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The pointer leads into index_, so the caller can change the entry in place, but it must not be
// kept across setHelpFile or a new reading of the index.
HelpIndexEntry* HelpFile::findTopic(std::string_view name) {
  // Plain bisection: a file whose index is not sorted finds less, nothing worse.
  std::size_t low = 0;
  // high lies one past the range still searched: with 5 entries the first middle is 2, and a
  // smaller name leaves 0 and 1.
  std::size_t high = index_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = std::string_view(index_[middle].name).compare(name);
    if (order == 0) {
      return &index_[middle];
    }
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return nullptr;
}

std::optional<HelpTopic> HelpFile::readTopic(const HelpIndexEntry& entry) {
  if (!reader_) {
    return std::nullopt;
  }
  return readTopicRecord(*reader_, format_, entry.offset);
}

}  // namespace tkrx
