// Gold arithmetic against a 128-bit reference: digit strings of any length must never crash,
// and where the values fit in 128 bits every sum, difference, product and comparison must agree.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/core/helper.h"

namespace {

using u128 = unsigned __int128;

// Aborts so that the fuzzer keeps the failing input, and unlike assert it stays active under
// NDEBUG. The do/while makes it one statement, so it can follow an unbraced if.
#define CHECK(cond)                                                   \
  do {                                                                \
    if (!(cond)) {                                                    \
      std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #cond); \
      std::abort();                                                   \
    }                                                                 \
  } while (0)

// The value of an amount when it has at most 38 significant digits (so it fits with room).
std::optional<u128> Value(const std::string& amount) {
  std::string digits;
  // IsNumber fills digits most significant first. The largest value let through, 10^38 - 1, is
  // below the 128-bit limit of about 3.4 x 10^38.
  if (!Helper::IsNumber(amount, digits) || digits.size() > 38) return std::nullopt;
  u128 v = 0;
  for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

// Normal-order decimal text, as ReverseNumber gives it.
std::string Decimal(u128 v) {
  if (v == 0) return "0";
  std::string out;
  while (v > 0) {
    out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return out;
}

// Amounts are stored lowest digit first and may carry high-order zeros, so the comparison goes
// through ReverseNumber: "0210" stands for 120.
void CheckSame(const std::string& amount, u128 expected) {
  CHECK(Helper::IsNumber(amount));
  CHECK(Helper::ReverseNumber(amount) == Decimal(expected));
}

// Mostly amounts (every byte made a digit, high-order zeros common); sometimes raw text.
std::string Operand(FuzzedDataProvider& in, bool raw) {
  std::string s = in.ConsumeRandomLengthString(200);
  if (!raw) {
    // The unsigned cast keeps the remainder in 0 to 9: byte 0xFF gives 255 % 10 = 5, while a
    // signed -1 would give a character below '0'.
    for (char& c : s) c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
  }
  return s;
}

void CheckValidPair(const std::string& a, const std::string& b) {
  const auto va = Value(a), vb = Value(b);
  const bool fit = va && vb;

  const std::string sum = Helper::Add(a, b);
  CHECK(Helper::IsNumber(sum));
  const size_t longer = std::max(a.size(), b.size());
  // High-order zeros count towards the width; the one extra digit is the carry, as in 99 + 1 =
  // 100.
  CHECK(sum.size() == longer || sum.size() == longer + 1);
  if (fit) CheckSame(sum, *va + *vb);  // below 2 x 10^38: no overflow

  const std::string difference = Helper::Sub(a, b);
  const bool bigger = Helper::BiggerThan(a, b);
  if (bigger) {
    // The result keeps the width of a, zeros included: 100 - 99 comes back three digits long.
    CHECK(difference.size() == a.size());
  } else {
    CHECK(difference == "0");
  }
  if (fit) CheckSame(difference, *va > *vb ? *va - *vb : 0);
  // Equal, not ==, because the sum can be wider than a and leave high-order zeros.
  CHECK(Helper::Equal(Helper::Sub(sum, b), a));  // any length

  const bool less = Helper::LessThan(a, b), equal = Helper::Equal(a, b);
  CHECK(int(less) + int(equal) + int(bigger) == 1);
  CHECK(Helper::LessOrEqual(a, b) == !bigger);
  CHECK(Helper::BiggerOrEqual(a, b) == !less);
  CHECK(Helper::LessThan(b, a) == bigger);
  if (fit) {
    CHECK(less == (*va < *vb));
    CHECK(equal == (*va == *vb));
  }

  const std::string product = Helper::Mutiply(a, b);
  CHECK(Helper::IsNumber(product));
  u128 p = 0;
  // Two 38-digit operands can give 76 digits; a product past 128 bits is checked only for being a
  // number.
  if (fit && !__builtin_mul_overflow(*va, *vb, &p)) CheckSame(product, p);
}

void CheckValidWithInts(const std::string& a, int mutiplier, int digit, int zeros) {
  const auto va = Value(a);
  const std::string byInt = Helper::Mutiply(a, mutiplier);
  CHECK(Helper::IsNumber(byInt));
  if (mutiplier <= 0) CHECK(byInt == "0");
  u128 p = 0;
  // The sign is tested before the cast, which would turn a negative int into a huge unsigned
  // value.
  if (va && mutiplier > 0 && !__builtin_mul_overflow(*va, static_cast<u128>(mutiplier), &p)) CheckSame(byInt, p);

  const std::string shifted = Helper::Mutiply(a, digit, zeros);
  if (digit < 1 || digit > 9) {
    CHECK(shifted == "0");
  } else {
    // 25 x 9 with two zeros is 22500: two digits, two zeros and a carry digit.
    CHECK(shifted.size() == a.size() + static_cast<size_t>(zeros) ||
          shifted.size() == a.size() + static_cast<size_t>(zeros) + 1);
    u128 scale = static_cast<u128>(digit);
    bool fits = va.has_value();
    // Builds digit x 10^zeros and stops at the first overflow, since scale then holds a wrapped
    // value: 9 x 10^38 no longer fits.
    for (int i = 0; i < zeros && fits; ++i) fits = !__builtin_mul_overflow(scale, u128{10}, &scale);
    if (fits && !__builtin_mul_overflow(*va, scale, &p)) CheckSame(shifted, p);
  }

  CHECK(Helper::Reverse(Helper::Reverse(a)) == a);
  const std::string shortText = Helper::NumberToUnitNumber(a);
  CHECK(!shortText.empty() && shortText[0] >= '0' && shortText[0] <= '9');
  std::string digits;
  Helper::IsNumber(a, digits);
  // Up to three digits there is no unit; zero can leave digits empty.
  if (digits.size() <= 3) CHECK(shortText == (digits.empty() ? "0" : digits));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);  // bad operands log by design
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint8_t mode = in.ConsumeIntegral<uint8_t>();
  const int mutiplier = in.ConsumeIntegral<int>();
  const int digit = in.ConsumeIntegralInRange<int>(-1, 10);
  const int zeros = in.ConsumeIntegralInRange<int>(0, 40);
  const uint64_t integer = in.ConsumeIntegral<uint64_t>();
  // Bits 0 and 1 of mode choose raw text for each operand separately. Raw text can still be a
  // valid amount, so IsNumber decides the branch below.
  const std::string a = Operand(in, mode & 1);
  const std::string b = Operand(in, mode & 2);

  const bool valid = Helper::IsNumber(a) && Helper::IsNumber(b);
  if (valid) {
    CheckValidPair(a, b);
    CheckValidWithInts(a, mutiplier, digit, zeros);
  } else {
    // One bad operand is enough: arithmetic gives "0" and every comparison is false, so here
    // LessOrEqual is not the negation of BiggerThan.
    CHECK(Helper::Add(a, b) == "0");
    CHECK(Helper::Sub(a, b) == "0");
    CHECK(Helper::Mutiply(a, b) == "0");
    CHECK(!Helper::Equal(a, b) && !Helper::LessThan(a, b) && !Helper::BiggerThan(a, b));
    CHECK(!Helper::LessOrEqual(a, b) && !Helper::BiggerOrEqual(a, b));
    if (!Helper::IsNumber(a)) {
      CHECK(Helper::Reverse(a) == "0" && Helper::ReverseNumber(a) == "0" && Helper::NumberToUnitNumber(a) == "0");
      CHECK(Helper::Mutiply(a, mutiplier) == "0");
    }
  }

  // Runs for valid and bad operands alike, over the full 64-bit range.
  const std::string asAmount = Helper::IntegerToString(integer);
  CHECK(Helper::ReverseNumber(asAmount) == std::to_string(integer));
  return 0;
}
