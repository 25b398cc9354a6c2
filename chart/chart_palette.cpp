#include "chart/chart_palette.h"

#include <array>

namespace tkrx {
namespace {

// Bright cyan, yellow, magenta, green, red, blue and white over their dark twins; in the
// browser the Okabe-Ito colours, which colour-blind readers tell apart too.
constexpr std::array<SeriesColours, 7> palette = {{
    {11, 3, "#0072b2", "#56b4e9"},
    {14, 6, "#d55e00", "#e69f00"},
    {13, 5, "#cc3d8f", "#f08cc8"},
    {10, 2, "#007a55", "#3ddc97"},
    {12, 4, "#b22222", "#ff7b7b"},
    {9, 1, "#5b3fa0", "#b39cff"},
    {15, 7, "#555555", "#cccccc"},
}};

}  // namespace

const SeriesColours& seriesColours(int series) {
  return palette[static_cast<std::size_t>(series) % palette.size()];
}

}  // namespace tkrx
