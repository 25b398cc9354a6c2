#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/description.h"
#include "platform/terminal/key_tables.h"

namespace tkrx {

enum class KeyMatch {
  done,     // a key, in the first `length` bytes
  noMatch,  // the first `length` bytes are no key and are dropped
  partial,  // the bytes begin a sequence; more must come, or a pause ends it
};

struct KeyDecoding {
  KeyMatch match = KeyMatch::partial;
  std::size_t length = 0;
  KeyPress key;
};

// The keys of one terminal: the own sequences with the terminal's key strings
// added, sorted, none the beginning of another; and its erase character.
struct KeyTable {
  std::vector<SequenceKey> sequences;
  char erase = '\x7f';
};

// The own tables with the terminal's key strings added where they name a key of
// those tables and clash with none of their sequences.
KeyTable buildKeyTable(std::span<const KeyAlias> aliases, char erase);
// The own tables, Backspace sent as 0x7F.
const KeyTable& defaultKeyTable();

// Decodes the key at the front of the bytes a terminal sent.
KeyDecoding decodeKey(std::string_view bytes, const KeyTable& table = defaultKeyTable());

// What the front of the bytes means once no more came for a while: a lone Esc is
// the Esc key, Esc and one byte is that key with Alt, an unfinished UTF-8
// character is dropped.
KeyDecoding decodeKeyAfterPause(std::string_view bytes, const KeyTable& table = defaultKeyTable());

// Turns the bytes a terminal sends into keys. Time is given from outside, so that
// a lone Esc becomes a key after a short pause while a sequence split over two
// reads stays one key.
class KeyDecoder {
 public:
  static constexpr std::uint64_t escapePause = 50;  // milliseconds

  explicit KeyDecoder(KeyTable table = defaultKeyTable()) : table_(std::move(table)) {}

  void addBytes(std::string_view bytes, std::uint64_t now);
  std::optional<KeyPress> nextKey(std::uint64_t now);
  // When the unfinished sequence in hand will be taken as it stands, if there is one.
  std::optional<std::uint64_t> pauseEnds() const;

 private:
  KeyTable table_;
  std::string pending_;
  std::uint64_t lastBytes_ = 0;
};

}  // namespace tkrx
