#include "help/help_compression.h"

namespace tkrx {
namespace {

struct Units {
  std::size_t size;     // bytes a unit
  std::uint8_t marker;  // the byte that starts a run
  bool runs;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> expandPart(HelpFormat format,
                                                    std::span<const std::uint8_t> part,
                                                    std::size_t size) {
  Units units{2, pairRunMarker, true};
  if (format == HelpFormat::planes) {
    if (part.empty()) {
      return std::nullopt;
    }
    // The switch byte says whether runs are used at all.
    units = Units{1, planeRunMarker, part.front() != 0};
    part = part.subspan(1);
  }
  const std::size_t wanted = (size + units.size - 1) / units.size * units.size;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(wanted);
  while (!part.empty()) {
    const bool run = units.runs && part.front() == units.marker;
    const std::size_t taken = run ? units.size + 2 : units.size;
    if (part.size() < taken) {
      return std::nullopt;
    }
    const std::span<const std::uint8_t> unit = part.subspan(run ? 1 : 0, units.size);
    const std::size_t copies = run ? part[taken - 1] : 1;
    if (copies * units.size > wanted - bytes.size()) {
      return std::nullopt;
    }
    for (std::size_t copy = 0; copy < copies; ++copy) {
      bytes.insert(bytes.end(), unit.begin(), unit.end());
    }
    part = part.subspan(taken);
  }
  if (bytes.size() != wanted) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace tkrx
