/*
 * Tests how values of different kinds are stored into each other, written as text, compared and
 * subtracted. Most cases go through the storeValue, textOf and compareValues templates, so they
 * also pin down which rule is chosen for a pair of kinds: text, integer or binary64.
 */
#include "values/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tkrx {
namespace {

TEST(StoreFixedTextTest, PadsOrCutsWithoutTrimming) {
  FixedText target(5);
  storeValue(target, "AB");
  EXPECT_EQ(target.view(), "AB   ");
  storeValue(target, TextValue("ABCDEFG"));
  EXPECT_EQ(target.view(), "ABCDE");
  storeValue(target, FixedText(3, " A"));
  EXPECT_EQ(target.view(), " A   ");
  storeValue(target, LongNumber{-12});
  EXPECT_EQ(target.view(), "-12  ");
  // The number is first written as text, and that text is cut at five characters like any other.
  storeValue(target, 50.125);
  EXPECT_EQ(target.view(), "50.12");
}

TEST(StoreByteNumberTest, KeepsLowEightBits) {
  ByteNumber target;
  storeValue(target, 1);
  EXPECT_EQ(target.value, 1);
  storeValue(target, 256);
  EXPECT_EQ(target.value, 0);
  // Only the low byte stays: -1 has all bits set and 511 is 0x1FF, so both leave 255.
  storeValue(target, -1);
  EXPECT_EQ(target.value, 255);
  storeValue(target, LongNumber{511});
  EXPECT_EQ(target.value, 255);
}

TEST(StoreDecimalTest, TakesAnyValueThroughItsRealValue) {
  DecimalNumber price(6, 3);
  // Stored with three decimals, then moved into a kind with none: only 12 is left.
  price.store(12.3456);
  DecimalNumber volume(9, 0);
  storeValue(volume, price);
  EXPECT_EQ(volume.digits(), 12);
  storeValue(volume, LongNumber{-7});
  // digits() holds the magnitude alone; the sign is kept apart.
  EXPECT_TRUE(volume.negative());
  EXPECT_EQ(volume.digits(), 7);
  storeValue(volume, ByteNumber{200});
  EXPECT_EQ(volume.digits(), 200);
}

TEST(TextOfTest, GivesEachKindsText) {
  EXPECT_EQ(textOf(FixedText(5, "AB")).str(), "AB   ");
  EXPECT_EQ(textOf(FixedText(255, "X")).size(), 255u);
  EXPECT_EQ(textOf(ByteNumber{255}).str(), "255");
  EXPECT_EQ(textOf(LongNumber{-12}).str(), "-12");
  EXPECT_EQ(textOf(LongNumber{std::numeric_limits<std::int32_t>::min()}).str(), "-2147483648");
  EXPECT_EQ(textOf(94).str(), "94");
  EXPECT_EQ(textOf(0).str(), "0");
}

TEST(CompareTextsTest, PadsShorterSideWithBlanks) {
  const FixedText no(3, "NO");
  EXPECT_EQ(compareValues(no, "NO"), 0);
  EXPECT_EQ(compareValues("NO", no), 0);
  EXPECT_EQ(compareValues(no, "NO."), -1);
  EXPECT_EQ(compareValues(FixedText(3, "no"), "NO"), 1);
  EXPECT_EQ(compareValues(FixedText(60, "NONE"), "NONE"), 0);
  EXPECT_EQ(compareValues(TextValue("ABC"), TextValue("ABD")), -1);
  EXPECT_EQ(compareValues("AB", "ABC"), -1);
  EXPECT_EQ(compareValues("", "   "), 0);
}

TEST(CompareTextsTest, TailBelowBlankMakesLongerTextSmaller) {
  // The tab after NONE is compared with a blank and lies below it. In the next case the two blanks
  // are skipped and \x01 decides, this time in the right-hand text, so the sign turns round.
  EXPECT_EQ(compareValues(TextValue("NONE\t"), "NONE"), -1);
  EXPECT_EQ(compareValues("NONE", TextValue("NONE  \x01")), 1);
}

TEST(CompareTextsTest, BytesAreUnsigned) {
  // Where char is signed, \x80 would be negative and sort before A if compared as it stands.
  EXPECT_EQ(compareValues(TextValue("\x80"), "A"), 1);
  EXPECT_EQ(compareValues("A", TextValue("\xFF")), -1);
}

TEST(CompareIntegersTest, SignedThirtyTwoBit) {
  EXPECT_EQ(compareValues(LongNumber{-5}, 3), -1);
  // The byte widens to 200, not to -56, before the signed compare.
  EXPECT_EQ(compareValues(ByteNumber{200}, -1), 1);
  EXPECT_EQ(compareValues(LongNumber{1999}, LongNumber{1999}), 0);
  EXPECT_EQ(compareValues(LongNumber{std::numeric_limits<std::int32_t>::min()}, 1), -1);
}

TEST(CompareMixedTest, TextWithNumberReadsTheText) {
  EXPECT_EQ(compareValues(TextValue("1999"), 2000), -1);
  EXPECT_EQ(compareValues(FixedText(5, "7"), 10), -1);
  // A text of blanks and one that is no number both read as 0, so they equal the number 0.
  EXPECT_EQ(compareValues(FixedText(8), 0), 0);
  EXPECT_EQ(compareValues(TextValue("N/A"), 0), 0);
  EXPECT_EQ(compareValues(2000, TextValue("1999")), 1);
}

TEST(CompareMixedTest, DecimalsCompareAsReals) {
  DecimalNumber price(6, 3);
  price.store(50.125);
  EXPECT_EQ(compareValues(price, 50), 1);
  EXPECT_EQ(compareValues(price, TextValue("50.125")), 0);
  // The decimal is not the measure here: 50.1255 keeps its fourth place and is not rounded to the
  // three of price before the compare.
  EXPECT_EQ(compareValues(price, 50.1255), -1);
  // The sign stays set although the value left in price compares equal to 0, so a negative zero
  // must not count as below zero.
  price.store(-1000000);
  ASSERT_TRUE(price.negative());
  EXPECT_EQ(compareValues(price, 0), 0);
}

TEST(SubtractTest, WrapsInTwosComplement) {
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(subtract(LongNumber{72747}, LongNumber{1}), LongNumber{72746});
  EXPECT_EQ(subtract(LongNumber{lowest}, LongNumber{1}), LongNumber{highest});
  EXPECT_EQ(subtract(LongNumber{highest}, LongNumber{-1}), LongNumber{lowest});
}

}  // namespace
}  // namespace tkrx
