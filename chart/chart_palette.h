#pragma once

#include <cstdint>
#include <string_view>

namespace tkrx {

// A ticker's colours: on the terminal a bright PC colour for its line and the same colour dark
// for its band, seven that differ on a 16-colour terminal; in a browser one for a light page and
// a lighter one for a dark page. An eighth ticker takes the first's again.
struct SeriesColours {
  std::uint8_t line;
  std::uint8_t band;
  std::string_view onLight;
  std::string_view onDark;
};

const SeriesColours& seriesColours(int series);

}  // namespace tkrx
