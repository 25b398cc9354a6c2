#include "help/help_compression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tkrx {
namespace {

using namespace std::string_literals;

struct ExpandCase {
  const char* name;
  HelpFormat format;
  std::string part;
  std::size_t size;
  std::optional<std::string> expanded;  // nothing: the part is refused
};

std::optional<std::string> expanded(HelpFormat format, const std::string& part, std::size_t size) {
  const auto bytes = expandPart(
      format, std::span(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()), size);
  if (!bytes) {
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

TEST(HelpCompression, ExpandsOrRefusesParts) {
  const auto pairs = HelpFormat::pairs;
  const auto planes = HelpFormat::planes;
  const ExpandCase cases[] = {
      {"pair units as they stand", pairs, "AxBy", 4, "AxBy"},
      {"pair run", pairs,
       "Ax\xFF"
       "By\x03"s,
       8, "AxByByBy"},
      {"pair run of no copies", pairs,
       "\xFF"
       "By\x00"
       "Ax"s,
       2, "Ax"},
      {"pair unit of 0xFF as a run", pairs, "\xFF\xFF\x01\x01"s, 2, "\xFF\x01"s},
      {"pair units for an odd size keep the first byte of the last unit", pairs, "abc!", 3, "abc"},
      {"pair part too short", pairs, "AxB", 4, std::nullopt},
      {"pair part ends inside a run", pairs,
       "\xFF"
       "By"s,
       2, std::nullopt},
      {"pair part gives too few units", pairs, "Ax", 4, std::nullopt},
      {"pair run beyond the cells", pairs,
       "\xFF"
       "By\x03"s,
       4, std::nullopt},
      {"pair bytes left over", pairs, "AxBy", 2, std::nullopt},
      {"plane bytes without runs keep 0x00", planes,
       "\x00"
       "a\x00"
       "b"s,
       3,
       "a\x00"
       "b"s},
      {"plane runs", planes,
       "\x01"
       "a\x00"
       "b\x04"
       "c"s,
       6, "abbbbc"},
      {"plane run of 0x00", planes, "\x01\x00\x00\x02"s, 2, "\x00\x00"s},
      {"plane run of 255", planes,
       "\x01\x00"
       "z\xFF"s,
       255, std::string(255, 'z')},
      {"plane part without its switch byte", planes, "", 0, std::nullopt},
      {"plane switch byte alone for nothing", planes, "\x01"s, 0, ""},
      {"plane run cut short", planes,
       "\x01\x00"
       "a"s,
       1, std::nullopt},
      {"plane run beyond the cells", planes,
       "\x01\x00"
       "a\x05"s,
       4, std::nullopt},
      {"plane bytes too few", planes,
       "\x01"
       "ab"s,
       3, std::nullopt},
      {"plane bytes left over", planes,
       "\x00"
       "abcd"s,
       3, std::nullopt},
  };
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(expanded(c.format, c.part, c.size), c.expanded) << c.name;
  }
}

}  // namespace
}  // namespace tkrx
