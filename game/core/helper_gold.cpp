// Gold amounts: BigNumberStr arithmetic, comparisons, conversions and the short display.
#include <algorithm>

#include "engine/core/log.h"
#include "game/core/helper.h"

namespace {

// The subscript is unchecked and the result is 0..9 only for a digit, so the public functions test
// their operands with IsNumber before any digit is read.
int DigitAt(std::string_view s, size_t i) { return s[i] - '0'; }
char DigitChar(int v) { return static_cast<char>('0' + v); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of characters up to the highest non-zero digit.
size_t SignificantLength(std::string_view s) {
  // An all-zero text has length 0 here, which makes "0" and "000" compare as the same amount;
  // "3400" (43) has length 2.
  size_t n = s.size();
  while (n > 0 && s[n - 1] == '0') --n;
  return n;
}

// -1, 0 or 1 as the amount a is smaller than, equal to or larger than b (both valid).
int CompareAmounts(std::string_view a, std::string_view b) {
  // Comparing significant lengths first is valid because, without high-order zeros, the longer
  // number is the larger one.
  const size_t la = SignificantLength(a), lb = SignificantLength(b);
  if (la != lb) return la < lb ? -1 : 1;
  // The highest digit sits at the end, so the walk runs backwards and the first difference
  // decides: "19" (91) beats "82" (28) on 9 against 2.
  for (size_t i = la; i > 0; --i) {
    if (a[i - 1] != b[i - 1]) return a[i - 1] < b[i - 1] ? -1 : 1;
  }
  return 0;
}

// Orders both operands for a comparison; false (after logging message) when either is bad.
// The acceptance is the reading test's: non-empty, digits only.
bool CompareOperands(std::string_view str1, std::string_view str2, const char* message, int& order) {
  // order stays untouched on failure, so callers must test the result before they read it. With a
  // bad operand every comparison is false, hence !LessThan does not imply BiggerOrEqual.
  if (!Helper::IsNumber(str1) || !Helper::IsNumber(str2)) {
    engine::Log::Error(message);
    return false;
  }
  order = CompareAmounts(str1, str2);
  return true;
}

// The digits of str times a single digit 1..9, after `zeros` shifted places.
std::string MultiplyByDigit(std::string_view str, int digit, size_t zeros) {
  std::string out;
  out.reserve(zeros + str.size() + 1);
  out.append(zeros, '0');
  // The carry never exceeds 8, since 9 x 9 + 8 = 89, so one more digit is enough at the end. "52"
  // (25) times 4 with one shifted place gives "0", then 20 writes 0 carry 2, then 10 writes 0
  // carry 1: "0001", one thousand.
  int carry = 0;
  for (size_t i = 0; i < str.size(); ++i) {
    const int v = carry + digit * DigitAt(str, i);
    out.push_back(DigitChar(v % 10));
    carry = v / 10;
  }
  if (carry > 0) out.push_back(DigitChar(carry));
  return out;
}

}  // namespace

bool Helper::IsNumber(std::string_view str) {
  if (str.empty()) return false;
  return std::all_of(str.begin(), str.end(), IsDigit);
}

// sb is cleared first and again on a bad character, so a caller never sees old or partial digits.
// True with an empty sb means zero, which callers have to handle themselves.
bool Helper::IsNumber(std::string_view str, std::string& sb) {
  sb.clear();
  if (str.empty()) return false;
  size_t i = str.size();
  while (i > 0 && str[i - 1] == '0') --i;  // high-order zeros
  sb.reserve(i);
  for (; i > 0; --i) {
    const char c = str[i - 1];
    if (!IsDigit(c)) {
      sb.clear();
      return false;
    }
    sb.push_back(c);
  }
  return true;
}

std::string Helper::Add(std::string_view str1, std::string_view str2) {
  if (!IsNumber(str1) || !IsNumber(str2)) {
    engine::Log::Error("大数字加法参数类型错误");
    return "0";
  }
  // Text length decides here, not value, because high-order zeros take part in the loops and stay
  // in the result.
  const bool firstIsLong = str1.size() >= str2.size();
  const std::string_view longer = firstIsLong ? str1 : str2;
  const std::string_view shorter = firstIsLong ? str2 : str1;
  std::string out;
  out.reserve(longer.size() + 1);  // room for a final carry
  out.resize(longer.size());
  int carry = 0;
  size_t i = 0;
  for (; i < shorter.size(); ++i) {
    const int v = DigitAt(longer, i) + DigitAt(shorter, i) + carry;
    carry = v > 9 ? 1 : 0;
    out[i] = DigitChar(v - 10 * carry);
  }
  // The carry can run on through the rest of the longer operand: "99" plus "1" turns both nines
  // into 0 and appends 1, giving "001" (100).
  for (; i < longer.size(); ++i) {
    const int v = DigitAt(longer, i) + carry;
    carry = v > 9 ? 1 : 0;
    out[i] = DigitChar(v - 10 * carry);
  }
  if (carry) out.push_back('1');
  return out;
}

std::string Helper::Sub(std::string_view str1, std::string_view str2) {
  if (!IsNumber(str1) || !IsNumber(str2)) {
    engine::Log::Error("大数字减法参数类型错误");
    return "0";
  }
  // Equal amounts also end here. Past this test str1 is strictly larger, which guarantees that no
  // borrow is left after its last digit.
  if (!BiggerThan(str1, str2)) return "0";
  // str1 is the larger value, so any digits of str2 beyond str1's length are high-order zeros.
  std::string out;
  out.reserve(str1.size());
  int borrow = 0;
  // Each negative digit borrows ten from the next place: "001" (100) minus "1" gives 9, 9, 0, so
  // "990". The result keeps str1's length, high-order zeros included.
  for (size_t i = 0; i < str1.size(); ++i) {
    int v = DigitAt(str1, i) - borrow;
    if (i < str2.size()) v -= DigitAt(str2, i);
    borrow = v < 0 ? 1 : 0;
    out.push_back(DigitChar(v + 10 * borrow));
  }
  return out;
}

std::string Helper::Mutiply(std::string_view str, int mutiplier) {
  if (!IsNumber(str)) {
    engine::Log::Error("大数字乘正整数参数类型错误");
    return "0";
  }
  if (mutiplier <= 0) return "0";
  // MultiplyByDigit takes one digit only, so larger factors are turned into amount order and go
  // through long multiplication.
  if (mutiplier >= 10) return Mutiply(str, GetBigNumberStr(static_cast<uint32_t>(mutiplier)));
  return MultiplyByDigit(str, mutiplier, 0);
}

std::string Helper::Mutiply(std::string_view str, int mutiplier, int zeros) {
  if (!IsNumber(str)) {
    engine::Log::Error("大数字乘正整数参数类型错误");
    return "0";
  }
  if (mutiplier < 1 || mutiplier > 9) return "0";
  // A negative zeros counts as no shift; cast unclamped, it would become an enormous size.
  return MultiplyByDigit(str, mutiplier, static_cast<size_t>(std::max(zeros, 0)));
}

std::string Helper::Mutiply(std::string_view str1, std::string_view str2) {
  if (!IsNumber(str1) || !IsNumber(str2)) {
    engine::Log::Error("大数字乘法参数类型错误");
    return "0";
  }
  // These shortcuts match the exact texts. Another spelling of zero such as "00" takes the long
  // way and yields a text of zeros, still equal to "0" in comparisons.
  if (str1 == "0" || str2 == "0") return "0";
  if (str1 == "1") return std::string(str2);
  if (str2 == "1") return std::string(str1);
  // The shorter text supplies the digits, which keeps the number of partial products and additions
  // low.
  const bool str2Shorter = str2.size() <= str1.size();
  const std::string_view digits = str2Shorter ? str2 : str1;
  const std::string_view multiplicand = str2Shorter ? str1 : str2;
  std::string sum = "0";
  // Digit i is worth 10^i, so its partial product is shifted i places. For "21" (12) times "31"
  // (13), "63" (36) plus "021" (120) gives "651" (156).
  for (size_t i = 0; i < digits.size(); ++i) {
    const int d = DigitAt(digits, i);
    sum = Add(sum, d == 0 ? std::string("0") : MultiplyByDigit(multiplicand, d, i));
  }
  return sum;
}

bool Helper::Equal(std::string_view str1, std::string_view str2) {
  int order = 0;
  return CompareOperands(str1, str2, "大数字等于操作参数类型错误", order) && order == 0;
}

bool Helper::LessThan(std::string_view str1, std::string_view str2) {
  int order = 0;
  return CompareOperands(str1, str2, "大数字小于操作参数类型错误", order) && order < 0;
}

bool Helper::BiggerThan(std::string_view str1, std::string_view str2) {
  int order = 0;
  return CompareOperands(str1, str2, "大数字大于操作参数类型错误", order) && order > 0;
}

bool Helper::BiggerOrEqual(std::string_view str1, std::string_view str2) {
  int order = 0;
  return CompareOperands(str1, str2, "大数字大于等于操作参数类型错误", order) && order >= 0;
}

bool Helper::LessOrEqual(std::string_view str1, std::string_view str2) {
  int order = 0;
  return CompareOperands(str1, str2, "大数字小于等于操作参数类型错误", order) && order <= 0;
}

std::string Helper::Reverse(std::string_view num) {
  // Zeros are kept, unlike in ReverseNumber: "100" becomes "001".
  if (!IsNumber(num)) return "0";
  return std::string(num.rbegin(), num.rend());
}

std::string Helper::ReverseNumber(std::string_view num) {
  std::string sb;
  if (!IsNumber(num, sb) || sb.empty()) return "0";
  return sb;
}

std::string Helper::IntegerToString(uint64_t number) {
  std::string out;
  // The body runs once even for 0, so zero gives "0" and not an empty text, which IsNumber would
  // reject.
  do {
    out.push_back(DigitChar(static_cast<int>(number % 10)));
    number /= 10;
  } while (number > 0);
  return out;
}

// The cast selects the 64-bit overload; without it this function would call itself.
std::string Helper::IntegerToString(uint32_t number) { return IntegerToString(static_cast<uint64_t>(number)); }
std::string Helper::GetBigNumberStr(uint32_t number) { return IntegerToString(number); }

std::string Helper::NumberToUnitNumber(std::string_view num) {
  std::string d;
  if (!IsNumber(num, d) || d.empty()) return "0";
  const size_t length = d.size();
  if (length <= 3) return d;

  constexpr size_t kLastSuffix = lengthUnitsArray.size() - 1;
  // e counts whole groups of three digits and r the digits left in front. Seven digits give e = 2,
  // r = 1, as in "1.23m"; six give r = 0, so e drops to 1 and the text reads "123k".
  size_t e = length / 3;
  const size_t r = length % 3;
  if (r == 0) --e;  // xyz with the suffix of one group fewer
  if (e > kLastSuffix) {
    // Past the last suffix: every digit above its range, cut at the unit.
    return d.substr(0, length - 3 * kLastSuffix) + std::string(lengthUnitsArray[kLastSuffix]);
  }

  // Lengths up to 3 have already returned, so three leading digits exist.
  const char x = d[0], y = d[1], z = d[2];
  std::string text;
  if (r == 1) {
    text = {x, '.', y, z};
    // The last zero goes first, then ".0" if the other decimal is zero too: "1.20" becomes "1.2",
    // "1.00" becomes "1", while "1.05" stays whole.
    if (z == '0') text.pop_back();
    if (z == '0' && y == '0') text.resize(1);
  } else if (r == 2) {
    text = {x, y, '.', z};
    if (z == '0') text.resize(2);
  } else {
    text = {x, y, z};
  }
  return text + std::string(lengthUnitsArray[e]);
}
