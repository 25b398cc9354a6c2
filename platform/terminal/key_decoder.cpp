/*
 * Turns the bytes a terminal sends into BIOS key words. decodeKey looks at the front of the bytes
 * and sorts them by the first one: a UTF-8 character, a single byte, or an escape sequence
 * searched for in a sorted KeyTable. KeyDecoder keeps the bytes not yet used and the time the last
 * ones came, and turns to decodeKeyAfterPause when an unfinished sequence has waited long enough.
 */
#include "platform/terminal/key_decoder.h"

#include <algorithm>

#include "platform/cp437.h"

namespace tkrx {
namespace {

constexpr char escape = '\x1b';

KeyDecoding done(std::size_t length, KeyPress key) {
  return {KeyMatch::done, length, key};
}
KeyDecoding dropped(std::size_t length) {
  return {KeyMatch::noMatch, length, {}};
}
KeyDecoding partial() {
  return {KeyMatch::partial, 0, {}};
}

// The table has 128 entries, so callers pass bytes below 0x80. The erase character is checked
// first: with erase 0x08 that byte is Backspace and not Ctrl+H.
const ByteKey& byteKeyOf(unsigned char byte, const KeyTable& table) {
  return byte == static_cast<unsigned char>(table.erase) ? eraseByteKey : byteKeys()[byte];
}

KeyDecoding byteKey(unsigned char byte, const KeyTable& table) {
  const ByteKey& key = byteKeyOf(byte, table);
  return done(1, {key.plain, key.shift});
}

// Uses up the Esc as well, hence two bytes. Shift or Ctrl implied by the byte stays set: Esc Q
// gives 0x1000 with Shift and Alt.
KeyDecoding altKey(unsigned char byte, const KeyTable& table) {
  const ByteKey& key = byteKeyOf(byte, table);
  return done(2, {key.alt, static_cast<std::uint8_t>(key.shift | altHeld)});
}

bool beforeSequence(const SequenceKey& key, std::string_view bytes) {
  return key.sequence < bytes;
}

// Whether a sequence would be the beginning of one in the table, or one of them its.
bool clashes(const std::vector<SequenceKey>& keys, std::string_view sequence) {
  const auto at = std::lower_bound(keys.begin(), keys.end(), sequence, beforeSequence);
  // An equal sequence counts as well, so duplicates stay out.
  if (at != keys.end() && std::string_view(at->sequence).starts_with(sequence)) {
    return true;
  }
  return at != keys.begin() && sequence.starts_with(std::prev(at)->sequence);
}

// An unknown CSI sequence is dropped whole: parameters, intermediates, final byte.
KeyDecoding skipControlSequence(std::string_view bytes) {
  std::size_t at = 2;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F) {
    ++at;
  }
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F) {
    ++at;
  }
  if (at == bytes.size()) {
    return partial();
  }
  // A byte that cannot end the sequence, such as another Esc, stays for the next decoding.
  const bool final = bytes[at] >= 0x40 && bytes[at] <= 0x7E;
  return dropped(final ? at + 1 : at);
}

KeyDecoding decodeEscape(std::string_view bytes, const KeyTable& table) {
  const auto& keys = table.sequences;
  const auto candidate = std::lower_bound(keys.begin(), keys.end(), bytes, beforeSequence);
  // The known sequences end in a final byte, so none is the beginning of another.
  if (candidate != keys.begin()) {
    // Looking at the nearest smaller entry is enough: any entry between a beginning of these bytes
    // and the bytes themselves would start with that beginning too, which the table rules out.
    const SequenceKey& before = *std::prev(candidate);
    if (bytes.starts_with(before.sequence)) {
      return done(before.sequence.size(), before.key);
    }
  }
  if (candidate != keys.end()) {
    if (candidate->sequence == bytes) {
      return done(bytes.size(), candidate->key);
    }
    if (std::string_view(candidate->sequence).starts_with(bytes)) {
      return partial();
    }
  }
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == '[') {
    return skipControlSequence(bytes);
  }
  // Esc O alone begins entries of the table and came back as partial above, so a third byte is
  // here.
  if (second == 'O') {
    return dropped(3);
  }
  if (second == escape || second >= 0x80) {
    return byteKey(escape, table);
  }
  return altKey(second, table);
}

// A UTF-8 character is the code page 437 character that shows it, with no scan code.
KeyDecoding decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // 0x80-0xBF continue a character, 0xC0 and 0xC1 could begin only overlong forms, and leads above
  // 0xF4 lie past U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) {
    return dropped(1);
  }
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The mask keeps the lead's payload bits: 0xC3 gives 3, and with 0xA9 the point becomes 3 << 6 |
  // 0x29 = 0xE9.
  char32_t point = lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    if (at == bytes.size()) {
      return partial();
    }
    const auto next = static_cast<unsigned char>(bytes[at]);
    if ((next & 0xC0) != 0x80) {
      // The byte that broke the character is kept, since it may be a key itself.
      return dropped(at);
    }
    point = (point << 6) | (next & 0x3F);
  }
  // An overlong form is no character.
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  const std::optional<std::uint8_t> character = cp437FromUnicode(point);
  if (point < smallest || !character) {
    return dropped(length);
  }
  return done(length, {*character, 0});
}

}  // namespace

KeyTable buildKeyTable(std::span<const KeyAlias> aliases, char erase) {
  KeyTable table{sequenceKeys(), erase};
  for (const KeyAlias& alias : aliases) {
    // Decoded with the default table, so an alias cannot name its key through another alias.
    const KeyDecoding own = decodeKey(alias.sameAs);
    const bool escapeSequence = alias.sequence.size() >= 2 && alias.sequence[0] == escape;
    const bool namesAKey = own.match == KeyMatch::done && own.length == alias.sameAs.size();
    // Aliases accepted earlier are in the table by now, so of two that clash the first wins.
    if (!escapeSequence || !namesAKey || clashes(table.sequences, alias.sequence)) {
      continue;
    }
    auto& keys = table.sequences;
    keys.insert(std::lower_bound(keys.begin(), keys.end(), alias.sequence, beforeSequence),
                {alias.sequence, own.key});
  }
  return table;
}

const KeyTable& defaultKeyTable() {
  static const KeyTable table{sequenceKeys(), '\x7f'};
  return table;
}

KeyDecoding decodeKey(std::string_view bytes, const KeyTable& table) {
  if (bytes.empty()) {
    return partial();
  }
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first >= 0x80) {
    return decodeUtf8(bytes);
  }
  if (first != escape) {
    return byteKey(first, table);
  }
  if (bytes.size() == 1) {
    return partial();
  }
  return decodeEscape(bytes, table);
}

KeyDecoding decodeKeyAfterPause(std::string_view bytes, const KeyTable& table) {
  if (bytes.empty()) {
    return partial();
  }
  if (bytes[0] != escape) {
    return dropped(bytes.size());
  }
  if (bytes.size() == 1) {
    return byteKey(escape, table);
  }
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == escape || second >= 0x80) {
    return byteKey(escape, table);
  }
  // Later bytes stay in the buffer: Esc [ 1 becomes Alt+[ and then 1.
  return altKey(second, table);
}

void KeyDecoder::addBytes(std::string_view bytes, std::uint64_t now) {
  pending_ += bytes;
  lastBytes_ = now;
}

std::optional<KeyPress> KeyDecoder::nextKey(std::uint64_t now) {
  // Each pass returns or removes at least one byte, so the loop ends.
  while (!pending_.empty()) {
    KeyDecoding decoding = decodeKey(pending_, table_);
    if (decoding.match == KeyMatch::partial) {
      // The times are unsigned, so now must not lie before lastBytes_: the difference would wrap
      // and the pause count as over.
      if (now - lastBytes_ < escapePause) {
        return std::nullopt;
      }
      decoding = decodeKeyAfterPause(pending_, table_);
    }
    pending_.erase(0, decoding.length);
    if (decoding.match == KeyMatch::done) {
      return decoding.key;
    }
  }
  return std::nullopt;
}

std::optional<std::uint64_t> KeyDecoder::pauseEnds() const {
  if (pending_.empty()) {
    return std::nullopt;
  }
  return lastBytes_ + escapePause;
}

}  // namespace tkrx
