// The key-sequence decoder over any bytes a terminal might send. The first byte splits the
// rest into reads of 1 to 16 bytes and says after which reads the terminal pauses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"

namespace {

using tkrx::KeyDecoding;
using tkrx::KeyMatch;

// A key or a drop takes bytes that are there; a partial match takes none.
void checkDecoding(const KeyDecoding& decoding, std::string_view bytes) {
  const bool takes = decoding.match != KeyMatch::partial;
  if (takes ? decoding.length == 0 || decoding.length > bytes.size() : decoding.length != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tkrx;
  if (size == 0) {
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::string_view rest = bytes.substr(at);
    checkDecoding(decodeKey(rest), rest);
    const KeyDecoding afterPause = decodeKeyAfterPause(rest);
    if (afterPause.match == KeyMatch::partial) {
      std::abort();
    }
    checkDecoding(afterPause, rest);
  }

  const std::size_t readLength = data[0] % 16 + 1;
  const unsigned pauses = data[0] >> 4;
  KeyDecoder decoder;
  std::uint64_t now = 1000;
  std::size_t keys = 0;
  for (std::size_t at = 0, read = 0; at < bytes.size(); at += readLength, ++read) {
    decoder.addBytes(bytes.substr(at, readLength), now);
    now += (pauses >> (read % 4)) & 1 ? KeyDecoder::escapePause : 1;
    while (decoder.nextKey(now)) {
      ++keys;
    }
  }
  now += KeyDecoder::escapePause;
  while (decoder.nextKey(now)) {
    ++keys;
  }
  // Every byte makes at most one key, and a pause leaves nothing in hand.
  if (keys > bytes.size() || decoder.pauseEnds()) {
    std::abort();
  }
  return 0;
}
