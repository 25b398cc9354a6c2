/*
 * Checks the expander against parts written out by hand, broken ones included, then the two part
 * writers against the exact bytes expected of them. What the writers give also goes back through
 * the expander, so both directions must agree on the format. Bytes travel as std::string, which
 * can hold 0x00.
 */
#include "help/help_compression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tkrx {
namespace {

using namespace std::string_literals;

// The span only views the string's storage, so the string must outlive every use of it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct ExpandCase {
  const char* name;
  HelpFormat format;
  std::string part;
  std::size_t most;
  std::optional<std::string> expanded;  // nothing: the part is refused
};

// Keeps a refused part apart from one that expands to nothing: a plane part without its switch
// byte gives no value, the switch byte alone gives an empty string.
std::optional<std::string> expanded(HelpFormat format, const std::string& part, std::size_t most) {
  const auto bytes = expandPart(format, bytesOf(part), most);
  if (!bytes) {
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

TEST(HelpCompressionTest, ExpandsOrRefusesParts) {
  const auto pairs = HelpFormat::pairs;
  const auto planes = HelpFormat::planes;
  // Literals are split after a hex escape where the next letter, such as B or a, would be read as
  // one more hex digit. The s suffix keeps the bytes after a 0x00.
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
      {"pair units fewer than the most", pairs, "Ax", 4, "Ax"},
      {"pair part ends inside a unit", pairs, "AxB", 4, std::nullopt},
      {"pair part ends inside a run", pairs,
       "\xFF"
       "By"s,
       2, std::nullopt},
      {"pair run beyond the most", pairs,
       "\xFF"
       "By\x03"s,
       4, std::nullopt},
      {"pair units beyond the most", pairs, "AxBy", 2, std::nullopt},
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
      {"plane run beyond the most", planes,
       "\x01\x00"
       "a\x05"s,
       4, std::nullopt},
      {"plane bytes beyond the most", planes,
       "\x00"
       "abcd"s,
       3, std::nullopt},
  };
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(expanded(c.format, c.part, c.most), c.expanded) << c.name;
  }
}

// A run takes 3 bytes, so it starts to pay at 4 copies. On a tie the form with runs is kept, as
// for "aaa"; a lone 0x00 would take 4 bytes with runs and 2 without. 300 equal bytes split into
// runs of 255 and 45 (0x2D).
TEST(HelpCompressionTest, PlanePartsWithRunsWhenShorter) {
  const struct {
    std::string bytes;
    std::string part;
  } cases[] = {
      {"", "\x01"},
      {"abc",
       "\x01"
       "abc"},
      {"aaa",
       "\x01"
       "aaa"},
      {"aaaab",
       "\x01\x00"
       "a\x04"
       "b"s},
      {"\x00"s, "\x00\x00"s},
      {std::string(10, '\0'), "\x01\x00\x00\x0A"s},
      {std::string(300, 'a'),
       "\x01\x00"
       "a\xFF\x00"
       "a\x2D"s},
      {"a\x00"
       "b\x00"s,
       "\x00"
       "a\x00"
       "b\x00"s},
  };
  for (const auto& c : cases) {
    const std::string part = planePart(c.bytes);
    EXPECT_EQ(part, c.part);
    // And the viewer reads back what was written.
    EXPECT_EQ(expanded(HelpFormat::planes, part, c.bytes.size()), c.bytes);
  }
}

// A run takes 4 bytes, so two equal pairs stay as they are and three become a run. 600 bytes are
// 300 units, split into 255 and 45. An odd count reads back one byte longer, hence the separate
// column.
TEST(HelpCompressionTest, PairPartsWithRunsWhenShorter) {
  const struct {
    std::string bytes;
    std::string part;
    std::string readBack;  // whole units
  } cases[] = {
      {"", "", ""},
      {"AxBy", "AxBy", "AxBy"},
      {"AxAx", "AxAx", "AxAx"},
      {"AxAxAxBy",
       "\xFF"
       "Ax\x03"
       "By"s,
       "AxAxAxBy"},
      {"\xFF\x07"s, "\xFF\xFF\x07\x01"s, "\xFF\x07"s},
      {"abc", "abc\x00"s, "abc\x00"s},
      {std::string(600, 'z'),
       "\xFF"
       "zz\xFF\xFF"
       "zz\x2D"s,
       std::string(600, 'z')},
  };
  for (const auto& c : cases) {
    const std::string part = pairPart(c.bytes);
    EXPECT_EQ(part, c.part) << c.bytes.size() << " bytes";
    EXPECT_EQ(expanded(HelpFormat::pairs, part, c.readBack.size()), c.readBack);
  }
}

}  // namespace
}  // namespace tkrx
