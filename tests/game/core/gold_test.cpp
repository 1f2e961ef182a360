// Gold amounts: BigNumberStr texts hold the units digit first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/helper.h"

using engine::Log::Capture;

namespace {

// Checks decimal arithmetic, comparison and display on amounts kept as text with the units digit
// first, so "0001" is 1000 and zeros at the right end add no value. Results are compared as exact
// text, because "5" and "50" are the same amount but different strings, and the operations differ
// in which high-order zeros they keep. For a bad operand, arithmetic gives "0" and comparisons
// give false, each with one logged error. The conversions at the end go between this form,
// ordinary digit order, integers and the short text with a suffix.
struct BinaryCase {
  std::string a, b, expected;
};

TEST(GoldTest, AddKeepsTheLongerOperandsHighOrderZeros) {
  // 9 + 1 = 10 is written "01", and 1000 + 5 = 1005 is "5001" whichever operand comes first. The
  // last sum has 28 digits, more than a 64-bit integer holds.
  const std::vector<BinaryCase> cases = {
      {"9", "1", "01"},
      {"0001", "5", "5001"},
      {"5", "0001", "5001"},
      {"0", "0", "0"},
      {"99", "1", "001"},
      {"00", "0", "00"},
      {"0000000000000000001234567897", "543954973104", "5439549731040000001234567897"},
  };
  for (const auto& c : cases) {
    Capture log;
    EXPECT_EQ(Helper::Add(c.a, c.b), c.expected) << c.a << " + " << c.b;
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(GoldTest, SubKeepsTheFirstOperandsLengthAndStopsAtZero) {
  // A result below zero becomes "0", as in 9 - 1000, and a difference of nothing is a single "0"
  // even when the first operand was "00". Length alone does not tell which operand is larger:
  // "100000000" is just 1, so 1000 - 1 = 999 comes out as "9990", padded to four characters.
  const std::vector<BinaryCase> cases = {
      {"0001", "9", "1990"},  // 1000 - 9 = 991 with a kept high-order zero
      {"9", "0001", "0"},
      {"5", "5", "0"},
      {"00", "0", "0"},
      {"01", "1", "90"},
      {"5", "3", "2"},
      // The subtrahend written with more characters than the amount: its extra digits are zeros.
      {"9", "30000", "6"},
      {"0001", "100000000", "9990"},
  };
  for (const auto& c : cases) {
    Capture log;
    EXPECT_EQ(Helper::Sub(c.a, c.b), c.expected) << c.a << " - " << c.b;
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(GoldTest, MutiplyForms) {
  // Read units first, "03423" is 32430, and 32430 * 5 = 162150 is written "051261".
  EXPECT_EQ(Helper::Mutiply("03423", 5), "051261");
  EXPECT_EQ(Helper::Mutiply("5", 12), "06");
  EXPECT_EQ(Helper::Mutiply("99", 9), "198");
  // 432300 * 65 = 28099500, and swapping the operands must give the same text.
  EXPECT_EQ(Helper::Mutiply("003234", "56"), "00599082");
  EXPECT_EQ(Helper::Mutiply("56", "003234"), "00599082");
  EXPECT_EQ(Helper::Mutiply("0010", "1"), "0010");
  EXPECT_EQ(Helper::Mutiply("1", "0010"), "0010");
  EXPECT_EQ(Helper::Mutiply("5", "0"), "0");
  EXPECT_EQ(Helper::Mutiply("00", "5"), "00");  // zero with high-order zeros takes the general path
  EXPECT_EQ(Helper::Mutiply("1", "0001"), "0001");
  // The third argument is a power of ten: 5 * 3 * 10^2 = 1500, written "0051".
  EXPECT_EQ(Helper::Mutiply("5", 3, 2), "0051");
  EXPECT_EQ(Helper::Mutiply("5", 3, 0), "51");

  Capture log;
  // A multiplier of zero or less is a quiet "0", not an error, which is why the log must stay
  // empty. With an exponent, a multiplier of 10 gives "0" as well, although the form without one
  // accepts 12.
  EXPECT_EQ(Helper::Mutiply("5", 0), "0");
  EXPECT_EQ(Helper::Mutiply("5", -3), "0");
  EXPECT_EQ(Helper::Mutiply("5", 0, 2), "0");
  EXPECT_EQ(Helper::Mutiply("5", 10, 2), "0");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(GoldTest, ComparisonsReadUnitsFirstAndIgnoreHighOrderZeros) {
  struct Case {
    std::string a, b;
    int order;  // -1: a < b, 0: equal, 1: a > b
  };
  // Plain string order would mislead here: "0001" sorts before "999" but is 1000 against 999.
  const std::vector<Case> cases = {
      {"91", "12", -1},  // 19 against 21
      {"21", "12", -1},  // 12 against 21
      {"0", "5", -1},    {"0", "000", 0},  {"05", "5", 1},  // 50 against 5
      {"50", "5", 0},    {"0001", "999", 1}, {"123", "123000", 0}, {"000", "1", -1},
  };
  for (const auto& c : cases) {
    // One expected order drives all five comparisons, so they also have to agree with each other.
    SCOPED_TRACE(c.a + " vs " + c.b);
    EXPECT_EQ(Helper::LessThan(c.a, c.b), c.order < 0);
    EXPECT_EQ(Helper::BiggerThan(c.a, c.b), c.order > 0);
    EXPECT_EQ(Helper::LessOrEqual(c.a, c.b), c.order <= 0);
    EXPECT_EQ(Helper::BiggerOrEqual(c.a, c.b), c.order >= 0);
    EXPECT_EQ(Helper::Equal(c.a, c.b), c.order == 0);
  }
}

TEST(GoldTest, BadOperandLogsItsMessageAndGivesTheNeutralResult) {
  struct Case {
    std::string message;
    std::function<std::string()> call;
  };
  // Turns a comparison's bool into text so that both kinds of function fit in one list of calls.
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  // The bad text stands sometimes first and sometimes second, since both operands must be checked.
  // Signs, decimal points, spaces and letters are refused, and so is empty text.
  const std::vector<Case> cases = {
      {"大数字加法参数类型错误", [] { return Helper::Add("", "1"); }},
      {"大数字加法参数类型错误", [] { return Helper::Add("1", "1a"); }},
      {"大数字减法参数类型错误", [] { return Helper::Sub("5", "x"); }},
      {"大数字乘正整数参数类型错误", [] { return Helper::Mutiply("-5", 3); }},
      {"大数字乘正整数参数类型错误", [] { return Helper::Mutiply("", 3, 1); }},
      {"大数字乘法参数类型错误", [] { return Helper::Mutiply("12", "1 2"); }},
      {"大数字等于操作参数类型错误", [&] { return b(Helper::Equal("0", "")); }},
      {"大数字小于操作参数类型错误", [&] { return b(Helper::LessThan("a", "5")); }},
      {"大数字大于操作参数类型错误", [&] { return b(Helper::BiggerThan("5", "5.0")); }},
      {"大数字大于等于操作参数类型错误", [&] { return b(Helper::BiggerOrEqual("5", "+5")); }},
      {"大数字小于等于操作参数类型错误", [&] { return b(Helper::LessOrEqual("x5", "5")); }},
  };
  for (const auto& c : cases) {
    Capture log;
    const std::string result = c.call();
    EXPECT_TRUE(result == "0" || result == "false") << c.message << " gave " << result;
    // ASSERT leaves the test here if the count is wrong, before Lines()[0] could read an empty
    // list.
    ASSERT_EQ(log.Lines().size(), 1u) << c.message;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, c.message);
  }
}

TEST(GoldTest, ReadingTestYieldsTheSignificantDigits) {
  std::string sb = "stale";
  // On success the buffer is overwritten with the digits in ordinary order and without high-order
  // zeros: "00120" is 2100. An amount of zero leaves it empty, so a caller must treat an empty
  // buffer as 0.
  EXPECT_TRUE(Helper::IsNumber("00120", sb));
  EXPECT_EQ(sb, "2100");
  EXPECT_TRUE(Helper::IsNumber("000", sb));
  EXPECT_EQ(sb, "");
  EXPECT_FALSE(Helper::IsNumber("1a0", sb));
  EXPECT_FALSE(Helper::IsNumber("a00", sb));  // a bad character among the high-order zeros' neighbours
  EXPECT_FALSE(Helper::IsNumber("00a", sb));
  EXPECT_FALSE(Helper::IsNumber("", sb));
  EXPECT_FALSE(Helper::IsNumber(""));
  EXPECT_FALSE(Helper::IsNumber("1 "));
  EXPECT_TRUE(Helper::IsNumber("0"));
}

TEST(GoldTest, ConversionsAndIntegers) {
  // Reverse keeps all digits, so "0010" becomes "0100"; ReverseNumber below also drops the leading
  // zeros, so "50" becomes "5".
  const std::vector<std::pair<std::string, std::string>> reverse = {
      {"0010", "0100"}, {"12a", "0"}, {"", "0"}, {"123", "321"}};
  for (const auto& [in, out] : reverse) EXPECT_EQ(Helper::Reverse(in), out) << in;
  const std::vector<std::pair<std::string, std::string>> reverseNumber = {
      {"0001", "1000"}, {"5", "5"}, {"50", "5"}, {"000", "0"}, {"", "0"}, {"1x", "0"}};
  for (const auto& [in, out] : reverseNumber) EXPECT_EQ(Helper::ReverseNumber(in), out) << in;

  EXPECT_EQ(Helper::IntegerToString(uint32_t{1000}), "0001");
  EXPECT_EQ(Helper::IntegerToString(uint32_t{7}), "7");
  EXPECT_EQ(Helper::IntegerToString(uint32_t{0}), "0");
  // The largest uint64_t, which has 20 digits.
  EXPECT_EQ(Helper::IntegerToString(uint64_t{18446744073709551615ull}), "51615590737044764481");
  EXPECT_EQ(Helper::GetBigNumberStr(30), "03");
  // Other integer types convert too; a negative count is no amount.
  EXPECT_EQ(Helper::IntegerToString(250), "052");
  EXPECT_EQ(Helper::IntegerToString(int64_t{1234567890123}), "3210987654321");
  EXPECT_EQ(Helper::IntegerToString(-7), "0");
}

TEST(GoldTest, ShortDisplayCutsToThreeDigitsWithASuffix) {
  // Digits are cut, not rounded: 1999 shows as 1.99k. At most three digits remain, so 12345 is
  // 12.3k and 123456 is 123k, and zeros at the end of the fraction go, so 1000 is 1k. With 15
  // zeros, 10^15 shows as 1aa.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "0"},         {"00", "0"},        {"010", "10"},     {"999", "999"},
      {"0001", "1k"},     {"4321", "1.23k"},  {"9991", "1.99k"}, {"00021", "12k"},
      {"54321", "12.3k"}, {"654321", "123k"}, {"0000001", "1m"}, {"0000501", "1.05m"},
      {"0000000000000001", "1aa"},            {"1a", "0"},       {"", "0"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Helper::NumberToUnitNumber(in), out) << in;
}

TEST(GoldTest, ShortDisplayOfHugeAmountsStaysOnTheLastSuffix) {
  // 93 significant digits: three digits and the last suffix.
  const std::string digits93 = std::string(92, '0') + "1";
  // "zz" stands for 10^90, so 10^92 is 100zz.
  EXPECT_EQ(Helper::NumberToUnitNumber(digits93), "100zz");
  const std::string d91 = std::string(90, '0') + "1";
  EXPECT_EQ(Helper::NumberToUnitNumber(d91), "1zz");
  // Beyond that every digit above 10^90 shows, still with "zz".
  EXPECT_EQ(Helper::NumberToUnitNumber(std::string(90, '9') + "4321"), "1234zz");
  // 10^300 / 10^90 = 10^210, hence a 1 with 210 zeros; the three-digit limit no longer applies.
  EXPECT_EQ(Helper::NumberToUnitNumber(std::string(300, '0') + "1"), "1" + std::string(210, '0') + "zz");
}

}  // namespace
