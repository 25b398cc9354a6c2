/*
 * Checks the slicing, trimming, upper-casing and joining of texts by comparing results with
 * literal texts or with a simpler rule worked out beside the call. Slices run as a table of cases
 * over one fixed source. The trimming tests build on each other: the byte-by-byte length is held
 * against an independently found answer, and the word-at-a-time versions must then agree with it.
 * The tests share no state, so they can run in any order.
 */
#include "values/text_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "values/byte_table_test_support.h"

namespace tkrx {
namespace {

struct SliceCase {
  int start;
  int length;
  const char* result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SliceCase; without it a failing case is shown as raw bytes.
void PrintTo(const SliceCase& c, std::ostream* out) {
  *out << c.start << ',' << c.length;
}

class SubTextTest : public testing::TestWithParam<SliceCase> {};

TEST_P(SubTextTest, SlicesAbcde) {
  const SliceCase& c = GetParam();
  EXPECT_EQ(subText("ABCDE", c.start, c.length).str(), c.result) << c.start << ", " << c.length;
}

// A start before the text is clamped: -9 gives 5 - 9 = -4, taken as 0, hence "AB". Start 9 clamps
// to the end, so only padding is left, and start 0 takes no characters at all. Width 300 is above
// 255, where padding stops: "BCDE" stays four long and start 0 gives an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, SubTextTest,
                         testing::Values(SliceCase{2, 3, "BCD"}, SliceCase{4, 5, "DE   "},
                                         SliceCase{-2, 2, "DE"}, SliceCase{-9, 2, "AB"},
                                         SliceCase{9, 3, "   "}, SliceCase{0, 2, "  "},
                                         SliceCase{3, 0, ""}, SliceCase{3, -4, ""},
                                         SliceCase{-1, 1, "E"}, SliceCase{2, 300, "BCDE"},
                                         SliceCase{0, 300, ""}));

TEST(SubTextTest, SingleCharacterWithoutLength) {
  EXPECT_EQ(subText("ABCDE", 1).str(), "A");
  EXPECT_EQ(subText("ABCDE", -1).str(), "E");
  EXPECT_EQ(subText("ABCDE", 6).str(), " ");
  EXPECT_EQ(subText("", 1).str(), " ");
}

TEST(SubTextTest, PadsShortSource) {
  EXPECT_EQ(subText("AB", 2, 4).str(), "B   ");
  EXPECT_EQ(subText("AB", 3, 1).str(), " ");
  EXPECT_EQ(subText("", 1, 3).str(), "   ");
  // 255 is the largest width that is still padded.
  EXPECT_EQ(subText("AB", 1, 255).str(), "AB" + std::string(253, ' '));
}

TEST(SubTextTest, RecordSliceKeepsTrailingBlanks) {
  const FixedText record(80, "quote line of twenty");
  // Start 12 is offset 11, and 60 characters from there end inside the 80, so the blanks in the
  // slice are the record's own and not padding.
  const TextValue slice = subText(record, 12, 60);
  EXPECT_EQ(slice.view(), record.view().substr(11, 60));
}

TEST(SubTextTest, NumberSourceIsItsText) {
  EXPECT_EQ(subText(LongNumber{12345}, 2, 2).str(), "23");
}

TEST(TrimTrailingTest, RemovesOnlyTrailingBlanks) {
  EXPECT_EQ(trimTrailing(FixedText(3, "NO")).str(), "NO");
  EXPECT_EQ(trimTrailing(FixedText(3)).str(), "");
  EXPECT_EQ(trimTrailing(" A ").str(), " A");
  EXPECT_EQ(trimTrailing("A\t").str(), "A\t");
  // The length 3 is given because a plain literal would end at the zero byte; that byte is not a
  // blank and must survive.
  EXPECT_EQ(trimTrailing(TextValue(std::string("A\0 ", 3))).str(), std::string("A\0", 2));
  EXPECT_EQ(trimTrailing(LongNumber{94}).str(), "94");
}

// Blanks are looked at eight at a time: every length and every place of the last non-blank.
TEST(TrimTrailingTest, AnyLengthAndPlaceOfTheLastCharacter) {
  for (std::size_t length = 0; length <= 40; ++length) {
    // The round with last equal to length leaves the text all blanks.
    for (std::size_t last = 0; last <= length; ++last) {
      std::string text(length, ' ');
      if (last < length) {
        text[last] = 'x';
      }
      // For an all-blank text find_last_not_of gives npos, and adding 1 wraps it to 0, the length
      // wanted.
      const std::size_t kept = text.find_last_not_of(' ') + 1;
      ASSERT_EQ(trimTrailing(TextValue(text)).str(), text.substr(0, kept))
          << length << ", " << last;
    }
  }
}

// The fast path and the dispatcher against the rule, each byte above at every place of blanks
// of every length up to five words.
TEST(TrimmedLengthTest, EachByteAtEveryPlaceWordsAsPlain) {
  for (const unsigned char byte : nearBlankBytes) {
    for (std::size_t length = 0; length <= 40; ++length) {
      // The max lets the empty text through once; without it length 0 would run no checks.
      for (std::size_t place = 0; place < std::max<std::size_t>(length, 1); ++place) {
        std::string text(length, ' ');
        if (place < length) {
          text[place] = static_cast<char>(byte);
        }
        const std::size_t expected = byte == ' ' || place >= length ? 0 : place + 1;
        ASSERT_EQ(trimmedLengthPlain(text), expected) << int{byte} << ", " << length;
        ASSERT_EQ(trimmedLengthWords(text), expected)
            << int{byte} << " at " << place << " of " << length;
        ASSERT_EQ(trimmedLength(text), expected)
            << int{byte} << " at " << place << " of " << length;
        // The explicit string_view picks the plain overload; a std::string would match the
        // template and go through sourceText first.
        ASSERT_EQ(trimTrailing(std::string_view(text)).size(), expected);
      }
    }
  }
}

// A word's eight bytes at once against the rule: two bytes of the table at every pair of places
// among blanks and letters.
TEST(TrimmedLengthTest, WordLengthAsPlain) {
  for (const unsigned char first : nearBlankBytes) {
    for (const unsigned char second : nearBlankBytes) {
      for (const char around : {' ', 'x'}) {
        for (std::size_t i = 0; i < sizeof(std::uint64_t); ++i) {
          // Starting at i loses no pair, since both bytes run through the whole table; where j
          // equals i the second byte overwrites the first.
          for (std::size_t j = i; j < sizeof(std::uint64_t); ++j) {
            std::string text(sizeof(std::uint64_t), around);
            text[i] = static_cast<char>(first);
            text[j] = static_cast<char>(second);
            std::uint64_t word = 0;
            std::memcpy(&word, text.data(), sizeof word);
            ASSERT_EQ(trimmedWordLength(word), trimmedLengthPlain(text))
                << int{first} << " at " << i << ", " << int{second} << " at " << j;
          }
        }
      }
    }
  }
}

// Random texts, mostly blanks, with the bytes above and any other byte between them.
TEST(TrimmedLengthTest, RandomTextsWordsAsPlain) {
  // The fixed seed repeats the same texts on each run, so the index printed on failure is enough
  // to find the text again.
  std::mt19937 random(20);
  // Of eight kinds, 0 gives any byte, 1 a table byte and the other six a blank, so long blank runs
  // are common.
  std::uniform_int_distribution<int> kind(0, 7);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> anyLength(0, 300);
  for (int i = 0; i < 20000; ++i) {
    std::string text(anyLength(random), ' ');
    for (char& c : text) {
      const int k = kind(random);
      c = k == 0   ? static_cast<char>(anyByte(random))
          : k == 1 ? static_cast<char>(nearBlankBytes[static_cast<std::size_t>(anyByte(random)) %
                                                      nearBlankBytes.size()])
                   : ' ';
    }
    const std::size_t expected = trimmedLengthPlain(text);
    // Ties the byte-by-byte rule to the standard library's answer before it serves as the measure
    // for the others.
    ASSERT_EQ(expected, text.find_last_not_of(' ') + 1) << i;
    ASSERT_EQ(trimmedLengthWords(text), expected) << i;
    ASSERT_EQ(trimmedLength(text), expected) << i;
  }
}

TEST(UpperTextTest, ChangesOnlyAsciiLowercase) {
  EXPECT_EQ(upperText("c:\\quotes\\abc.txt").str(), "C:\\QUOTES\\ABC.TXT");
  // The backquote and the brace are the neighbours of a and z in ASCII, so an off-by-one in the
  // range would change them.
  EXPECT_EQ(upperText("`az{@\x82\xE0").str(), "`AZ{@\x82\xE0");
}

// Upper-casing goes without a branch: every byte value against the plain rule.
TEST(UpperTextTest, EveryByteAsThePlainRule) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // Forty copies give a loop that handles many bytes at a time whole blocks to work on.
    ASSERT_EQ(upperText(std::string_view(std::string(40, c))).str(), std::string(40, upper))
        << byte;
  }
}

TEST(UpperTextTest, WidthPadsCutsAndCaps) {
  EXPECT_EQ(upperText("abc", 5).str(), "ABC  ");
  EXPECT_EQ(upperText("abcdef", 3).str(), "ABC");
  EXPECT_EQ(upperText("ab", 0).str(), "");
  EXPECT_EQ(upperText("ab", 300).str(), "AB" + std::string(253, ' '));
  EXPECT_EQ(upperText("ab", -1).str(), "AB" + std::string(253, ' '));
}

TEST(ConcatTextTest, KeepsFirst255Characters) {
  const TextValue joined =
      concatText(TextValue(std::string(200, 'A')), TextValue(std::string(100, 'B')));
  EXPECT_EQ(joined.str(), std::string(200, 'A') + std::string(55, 'B'));
  // A full text has no room left, so joining one more character changes nothing.
  const TextValue full(std::string(255, 'A'));
  EXPECT_EQ(concatText(full, "X"), full);
}

TEST(ConcatTextTest, JoinsTextsOfAnyKind) {
  EXPECT_EQ(concatText("ERROR ", 2).str(), "ERROR 2");
  // The two blanks that fill the fixed text to 6 are part of its text and stay in the join, unless
  // it is trimmed first as in the next check.
  EXPECT_EQ(concatText(FixedText(6, "C:\\X"), "Y").str(), "C:\\X  Y");
  EXPECT_EQ(concatText(trimTrailing(FixedText(6, "C:\\X")), "Y").str(), "C:\\XY");
}

}  // namespace
}  // namespace tkrx
