// The number writers against a plain transcription of the 14-digit rule built on snprintf,
// over many values of every magnitude and over decimals of every kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "values/byte_table_test_support.h"
#include "values/conversions.h"
#include "values/number_text.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

std::string withoutTrailingFractionZeros(std::string text) {
  if (text.find('.') == std::string::npos) {
    return text;
  }
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

// Rounded to 14 significant digits by the C library, then placed by the rule's steps.
std::string referenceText(double value) {
  if (value == 0) {
    return "0";
  }
  char scientific[40];
  std::snprintf(scientific, sizeof scientific, "%.13e", std::fabs(value));
  const std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 13);
  const int e = std::atoi(std::strchr(scientific, 'e') + 1) + 1;
  std::string text = value < 0 ? "-" : "";
  if (e < -3 || e > 15) {
    const std::string rest = withoutTrailingFractionZeros("." + digits.substr(1));
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", e - 1 < 0 ? '-' : '+', std::abs(e - 1));
    return text + digits[0] + rest + exponent;
  }
  if (e <= 0) {
    return text + withoutTrailingFractionZeros("0." + std::string(-e, '0') + digits);
  }
  if (e >= 14) {
    return text + digits + std::string(e - 14, '0');
  }
  return text + withoutTrailingFractionZeros(digits.substr(0, e) + "." + digits.substr(e));
}

TEST(RealTextRandomTest, MatchesReferenceOverAllMagnitudes) {
  std::mt19937_64 random(1994);
  std::uniform_int_distribution<int> exponents(-20, 20);
  std::uniform_real_distribution<double> mantissas(-10.0, 10.0);
  for (int i = 0; i < 200000; ++i) {
    const double value = mantissas(random) * std::pow(10.0, exponents(random));
    ASSERT_EQ(textOf(value).str(), referenceText(value)) << std::hexfloat << value;
  }
  for (int i = 0; i < 100000; ++i) {
    double value = 0;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) {
      ASSERT_EQ(textOf(value).str(), referenceText(value)) << std::hexfloat << value;
    }
  }
}

// The scaled digits are written as they stand up to 14 digits; beyond, the binary64 value is
// formatted. Both must give the text of the decimal's binary64 value.
TEST(DecimalTextRandomTest, MatchesTextOfItsRealValue) {
  std::mt19937_64 random(1995);
  for (int integerDigits = 0; integerDigits <= 15; ++integerDigits) {
    for (int fractionDigits = 0; integerDigits + fractionDigits <= 15; ++fractionDigits) {
      const double unit = std::pow(10.0, -fractionDigits);
      const double top = std::pow(10.0, integerDigits);
      std::uniform_real_distribution<double> magnitudes(0, top);
      std::uniform_int_distribution<int> widths(0, integerDigits + fractionDigits);
      DecimalNumber number(integerDigits, fractionDigits);
      for (int i = 0; i < 3000; ++i) {
        // Values of every digit count, not only those near the top of the range.
        const double scale = std::pow(10.0, -widths(random));
        const double value =
            (random() % 2 == 0 ? -1 : 1) * std::max(magnitudes(random) * scale, unit);
        number.store(value);
        ASSERT_EQ(textOf(number).str(), referenceText(number.real()))
            << value << " in (" << integerDigits << ',' << fractionDigits << ')';
      }
    }
  }
}

struct DecimalTextCase {
  int integerDigits;
  int fractionDigits;
  double value;
  const char* text;
};

void PrintTo(const DecimalTextCase& c, std::ostream* out) {
  *out << c.value << " in (" << c.integerDigits << ',' << c.fractionDigits << ')';
}

class DecimalTextTest : public testing::TestWithParam<DecimalTextCase> {};

TEST_P(DecimalTextTest, WritesTheStoredDigits) {
  const DecimalTextCase& c = GetParam();
  DecimalNumber number(c.integerDigits, c.fractionDigits);
  number.store(c.value);
  EXPECT_EQ(textOf(number).str(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTextTest,
    testing::Values(DecimalTextCase{6, 3, 0.0, "0"}, DecimalTextCase{6, 3, -0.0004, "0"},
                    DecimalTextCase{6, 3, 0.001, "0.001"},
                    DecimalTextCase{6, 3, 999999.999, "999999.999"},
                    DecimalTextCase{6, 3, 100000, "100000"}, DecimalTextCase{6, 3, -10.5, "-10.5"},
                    DecimalTextCase{9, 0, 999999999, "999999999"},
                    // A stored negative zero prints without its sign.
                    DecimalTextCase{6, 3, -1000000, "0"},
                    // The smallest units of long fractions take the exponent form.
                    DecimalTextCase{0, 4, 0.0001, "0.0001"},
                    DecimalTextCase{0, 5, 0.00001, "1e-05"},
                    DecimalTextCase{0, 15, 0.000000000000001, "1e-15"},
                    DecimalTextCase{0, 15, 0.000012345, "1.2345e-05"},
                    // 14 digits are written as stored; 15 go through the 14-digit rounding.
                    DecimalTextCase{14, 0, 99999999999999, "99999999999999"},
                    DecimalTextCase{15, 0, 123456789012345, "123456789012340"},
                    DecimalTextCase{15, 0, 999999999999999, "1e+15"},
                    DecimalTextCase{1, 14, 1.23456789012345, "1.2345678901235"}));

// A decimal text stored from its digits against the same text read as binary64 and stored.
TEST(DecimalStoreRandomTest, DigitsOfATextMatchItsBinaryValue) {
  std::mt19937_64 random(1996);
  for (int integerDigits = 0; integerDigits <= 15; ++integerDigits) {
    for (int fractionDigits = 0; integerDigits + fractionDigits <= 15; ++fractionDigits) {
      DecimalNumber fromText(integerDigits, fractionDigits);
      DecimalNumber fromReal(integerDigits, fractionDigits);
      for (int i = 0; i < 3000; ++i) {
        const int whole = static_cast<int>(random() % (integerDigits + 3));
        const int shown = static_cast<int>(random() % (fractionDigits + 2));
        std::string text(random() % 3, ' ');
        text += "+- "[random() % 3];
        for (int k = 0; k < whole; ++k) {
          text += static_cast<char>('0' + random() % 10);
        }
        if (shown > 0 || random() % 2 == 0) {
          text += '.';
        }
        for (int k = 0; k < shown; ++k) {
          text += static_cast<char>('0' + random() % 10);
        }
        storeValue(fromText, TextValue(text));
        fromReal.store(realOf(TextValue(text)));
        ASSERT_EQ(fromText.digits(), fromReal.digits())
            << '"' << text << "\" in (" << integerDigits << ',' << fractionDigits << ')';
        ASSERT_EQ(fromText.negative(), fromReal.negative()) << '"' << text << '"';
      }
    }
  }
}

// The two kinds of a quote line, over every price of fewer than four integer digits and
// volumes across the whole range.
TEST(DecimalStoreRandomTest, QuoteKindsFromTheirDigits) {
  DecimalNumber fromText(6, 3);
  DecimalNumber fromReal(6, 3);
  char text[16];
  for (int thousandths = 0; thousandths < 10000000; thousandths += 7) {
    std::snprintf(text, sizeof text, "%4d.%03d", thousandths / 1000, thousandths % 1000);
    storeValue(fromText, TextValue(text));
    fromReal.store(realOf(TextValue(text)));
    ASSERT_EQ(fromText.digits(), fromReal.digits()) << text;
  }
  DecimalNumber volumeFromText(9, 0);
  DecimalNumber volumeFromReal(9, 0);
  for (int volume = 0; volume < 100000000; volume += 997) {
    std::snprintf(text, sizeof text, "%8d", volume);
    storeValue(volumeFromText, TextValue(text));
    volumeFromReal.store(realOf(TextValue(text)));
    ASSERT_EQ(volumeFromText.digits(), volumeFromReal.digits()) << text;
  }
}

// The reading of a text by the Words tier and the dispatcher, and the reading of the same text
// with blanks after it, too long for the fast path, against the plain twin's.
void expectReadAsPlain(const std::string& text, int fractionDigits, const std::string& where) {
  const std::optional<ScaledDecimal> plain = readScaledDecimalPlain(text, fractionDigits);
  for (const std::optional<ScaledDecimal>& read :
       {readScaledDecimalWords(text, fractionDigits), readScaledDecimal(text, fractionDigits),
        readScaledDecimal(text + std::string(12, ' '), fractionDigits)}) {
    ASSERT_EQ(read.has_value(), plain.has_value()) << where;
    if (read) {
      ASSERT_EQ(read->negative, plain->negative) << where;
      ASSERT_EQ(read->scaled, plain->scaled) << where;
    }
  }
}

// The text the Words tier and the dispatcher write for a decimal of the kind stored from a text,
// against the plain twin's, which stores the decimal and writes it.
void expectStoredTextAsPlain(const std::string& text, int whole, int fraction,
                             const std::string& where) {
  const DecimalNumber kind(whole, fraction);
  const auto written = [&](auto write) {
    char out[numberTextLength];
    const char* const end = write(out, kind, text);
    return std::string(static_cast<const char*>(out), end);
  };
  const std::string plain = written(writeStoredDecimalTextPlain);
  ASSERT_EQ(written(writeStoredDecimalTextWords), plain)
      << where << " " << whole << "," << fraction;
  ASSERT_EQ(written(writeStoredDecimalText), plain) << where << " " << whole << "," << fraction;
}

// Over texts of every form.
TEST(ScaledDecimalRandomTest, ShortTextsReadAsPlain) {
  std::mt19937_64 random(1995);
  const std::string alphabet("  0123456789..+-e\t\0x/", 21);
  std::uniform_int_distribution<std::size_t> lengths(0, 8);
  std::uniform_int_distribution<std::size_t> letters(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> kinds(0, 15);
  for (int i = 0; i < 300000; ++i) {
    std::string text(lengths(random), ' ');
    for (char& c : text) {
      c = alphabet[letters(random)];
    }
    const int fractionDigits = kinds(random);
    ASSERT_NO_FATAL_FAILURE(expectReadAsPlain(text, fractionDigits,
                                              '"' + text + "\" " + std::to_string(fractionDigits)));
  }
}

// The same, and the texts written from a short text's digits against those of the decimal
// stored from it, with each byte of the table at every place and length of the usual columns.
TEST(ScaledDecimalRandomTest, EachByteAtEveryPlaceAsPlain) {
  for (const unsigned char byte : nearBlankBytes) {
    for (const std::string usual : {"  96.250", "   0.000", "99999999", "    .500", "     536"}) {
      for (std::size_t length = 0; length <= usual.size(); ++length) {
        for (std::size_t place = 0; place < length; ++place) {
          std::string text = usual.substr(0, length);
          text[place] = static_cast<char>(byte);
          for (int fraction = 0; fraction <= 4; ++fraction) {
            ASSERT_NO_FATAL_FAILURE(
                expectReadAsPlain(text, fraction, std::to_string(byte) + " in " + text));
            for (int whole = 0; whole <= 9; ++whole) {
              ASSERT_NO_FATAL_FAILURE(expectStoredTextAsPlain(
                  text, whole, fraction, std::to_string(byte) + " in \"" + text + '"'));
            }
          }
        }
      }
    }
  }
}

// The dispatcher, which writes a short plain decimal from its digits alone, against the plain
// twin, which stores the decimal and writes it: over texts of every form and kinds of every
// width.
TEST(StoredDecimalTextTest, DispatcherAsPlainOverEveryForm) {
  const auto expectSame = [](const std::string& text, int whole, int fraction) {
    ASSERT_NO_FATAL_FAILURE(expectStoredTextAsPlain(text, whole, fraction, '"' + text + '"'));
  };
  // Every kind for the edges: zeros, no whole part, too many whole digits, the exponent form.
  for (const std::string text :
       {"  96.250", "   0.000", "    .500", "00012.00", "9999999.", "99999999", "       0",
        "1.",       ".0",       "0.00001",  ".00005",   "1234.5",   " 105.625", "9999.999",
        "   5.000", "     536", "00000000", "  12.50 ", " 1 2.500", "  -1.250", "12345.67"}) {
    for (int whole = 0; whole <= 12; ++whole) {
      for (int fraction = 0; fraction <= 6; ++fraction) {
        expectSame(text, whole, fraction);
      }
    }
  }
  std::mt19937_64 random(1996);
  const std::string alphabet("   0000123456789..+-e\t", 22);
  std::uniform_int_distribution<std::size_t> lengths(0, 10);
  std::uniform_int_distribution<std::size_t> letters(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> wholeDigits(0, 12);
  std::uniform_int_distribution<int> fractionDigits(0, 6);
  for (int i = 0; i < 300000; ++i) {
    std::string text(lengths(random), ' ');
    for (char& c : text) {
      c = alphabet[letters(random)];
    }
    expectSame(text, wholeDigits(random), fractionDigits(random));
  }
  // Full columns as a report aligns them: blanks, digits, a point anywhere or none, now and
  // then a blank among the digits.
  std::uniform_int_distribution<int> positions(0, 9);
  std::uniform_int_distribution<std::size_t> digitLetters(0, 13);
  for (int i = 0; i < 300000; ++i) {
    std::string text(8, ' ');
    const int blanks = positions(random);
    for (int at = std::min(blanks, 8); at < 8; ++at) {
      text[at] = "00001234567890"[digitLetters(random)];
    }
    if (const int point = positions(random); point < 8) {
      text[point] = '.';
    }
    if (const int blank = positions(random) + positions(random); blank < 8) {
      text[blank] = ' ';
    }
    expectSame(text, wholeDigits(random), fractionDigits(random));
  }
}

TEST(NumberJoinTest, NumberTextIsCutAt255LikeAnyText) {
  DecimalNumber price(6, 3);
  price.store(50.125);
  const TextValue start(std::string(250, 'A'));
  EXPECT_EQ(concatText(start, price).str(), std::string(250, 'A') + "50.12");
  EXPECT_EQ(concatText(start, -1.5e20).str(), std::string(250, 'A') + "-1.5e");
  EXPECT_EQ(concatText(start, LongNumber{-2147483647}).str(), std::string(250, 'A') + "-2147");
  EXPECT_EQ(concatText(TextValue(std::string(255, 'A')), 7).size(), 255u);
}

}  // namespace
}  // namespace tkrx
