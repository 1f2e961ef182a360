// The shared helpers on the paths the menus and units take: two 40-digit gold amounts added
// and compared, and one effect formula evaluated.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "game/core/formula_excuter.h"
#include "game/core/helper.h"

namespace {

// 40-digit amounts, units digit first, as the hangar's late upgrade costs are.
const std::string kGold = "9876543210987654321098765432109876543210";
const std::string kCost = "1234567890123456789012345678901234567891";

void BM_AddTwo40DigitAmounts(benchmark::State& state) {
  for (auto _ : state) {
    std::string sum = Helper::Add(kGold, kCost);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_AddTwo40DigitAmounts);

void BM_CompareTwo40DigitAmounts(benchmark::State& state) {
  for (auto _ : state) {
    bool less = Helper::LessThan(kGold, kCost);
    benchmark::DoNotOptimize(less);
  }
}
BENCHMARK(BM_CompareTwo40DigitAmounts);

void BM_EvaluateEffectFormula(benchmark::State& state) {
  const double lv[] = {57};
  for (auto _ : state) {
    double value = FormulaExcuter::ExcuteFormula("lv*0.003+0.03", lv);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_EvaluateEffectFormula);

}  // namespace
