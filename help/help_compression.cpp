#include "help/help_compression.h"

#include "help/help_bytes.h"

namespace tkrx {
namespace {

struct Units {
  std::size_t size;     // bytes a unit
  std::uint8_t marker;  // the byte that starts a run
  bool runs;
};

// A run is worth its bytes from this many copies on; a unit that starts with
// the marker is always written as a run.
constexpr std::size_t shortestPlaneRun = 4;
constexpr std::size_t shortestPairRun = 3;
constexpr std::size_t longestRun = 255;

constexpr char planeRunsUsed = '\x01';
constexpr char planeRunsUnused = '\x00';

// Runs of equal units, each unit written as itself or, when a run is shorter
// or the unit starts with the marker, as a run.
std::string withRuns(std::string_view bytes, Units units, std::size_t shortestRun) {
  std::string part;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::string_view unit = bytes.substr(at, units.size);
    std::size_t count = 1;
    while (count < longestRun && bytes.substr(at + count * units.size, units.size) == unit) {
      ++count;
    }
    if (static_cast<std::uint8_t>(unit.front()) == units.marker || count >= shortestRun) {
      putByte(part, units.marker);
      part += unit;
      putByte(part, static_cast<int>(count));
    } else {
      for (std::size_t copy = 0; copy < count; ++copy) {
        part += unit;
      }
    }
    at += count * units.size;
  }
  return part;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> expandPart(HelpFormat format,
                                                    std::span<const std::uint8_t> part,
                                                    std::size_t most) {
  Units units{2, pairRunMarker, true};
  if (format == HelpFormat::planes) {
    if (part.empty()) {
      return std::nullopt;
    }
    // The switch byte says whether runs are used at all.
    units = Units{1, planeRunMarker, part.front() != 0};
    part = part.subspan(1);
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(most);
  while (!part.empty()) {
    const bool run = units.runs && part.front() == units.marker;
    const std::size_t taken = run ? units.size + 2 : units.size;
    if (part.size() < taken) {
      return std::nullopt;
    }
    const std::span<const std::uint8_t> unit = part.subspan(run ? 1 : 0, units.size);
    const std::size_t copies = run ? part[taken - 1] : 1;
    if (copies * units.size > most - bytes.size()) {
      return std::nullopt;
    }
    for (std::size_t copy = 0; copy < copies; ++copy) {
      bytes.insert(bytes.end(), unit.begin(), unit.end());
    }
    part = part.subspan(taken);
  }
  return bytes;
}

std::string planePart(std::string_view bytes) {
  const std::string runs =
      planeRunsUsed + withRuns(bytes, Units{1, planeRunMarker, true}, shortestPlaneRun);
  std::string plain = plainPlanePart(bytes);
  return runs.size() <= plain.size() ? runs : plain;
}

std::string plainPlanePart(std::string_view bytes) {
  return planeRunsUnused + std::string(bytes);
}

std::string pairPart(std::string_view bytes) {
  std::string units(bytes);
  if (units.size() % 2 != 0) {
    units += '\0';
  }
  return withRuns(units, Units{2, pairRunMarker, true}, shortestPairRun);
}

}  // namespace tkrx
