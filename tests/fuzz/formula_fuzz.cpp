// The effect-formula evaluator on any text: it must never crash, trip a sanitizer or give a
// value that is not a finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/core/formula_excuter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);  // malformed formulas log by design
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says how many values are bound (0 to 3), the rest is the formula.
  const std::vector<double> values = {12.5, 3, 0.25};
  const size_t bound = data[0] % 4;
  const std::string_view formula(reinterpret_cast<const char*>(data + 1), size - 1);
  const double result = FormulaExcuter::ExcuteFormula(formula, std::span<const double>(values.data(), bound));
  if (!std::isfinite(result)) std::abort();
  return 0;
}
