// The effect-formula evaluator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/formula_excuter.h"

using engine::Log::Capture;

namespace {

// Runs formula text through the evaluator: the text is split into tokens, names take the values
// passed in, and the result follows the usual precedence, left to right among equals. A failure
// gives 0 and logs errors, and since 0 is also a proper result ("0/5"), the tests read the log
// along with the number. The last test works on tokens directly, below the level of ExcuteFormula.
TEST(FormulaExcuterTest, EveryShapeOfTheEffectTable) {
  // lv * k, and lv * k + c, with every k and c the effect formulas use.
  struct Shape {
    std::string formula;
    double k, c;
  };
  const std::vector<Shape> shapes = {
      {"lv*5", 5, 0},          {"lv*0.5", 0.5, 0},        {"lv*140", 140, 0},       {"lv*0.17", 0.17, 0},
      {"lv*1", 1, 0},          {"lv*4.5", 4.5, 0},        {"lv*0.16", 0.16, 0},     {"lv*4", 4, 0},
      {"lv*300", 300, 0},      {"lv*0.3", 0.3, 0},        {"lv*6", 6, 0},           {"lv*1000", 1000, 0},
      {"lv*0.45", 0.45, 0},    {"lv*950", 950, 0},        {"lv*0.40", 0.40, 0},     {"lv*0.28", 0.28, 0},
      {"lv*280", 280, 0},      {"lv*3", 3, 0},            {"lv*0.26", 0.26, 0},     {"lv*2", 2, 0},
      {"lv*0.002", 0.002, 0},  {"lv*0.005+0.05", 0.005, 0.05}, {"lv*0.1+8", 0.1, 8},
      {"lv*0.003+0.03", 0.003, 0.03}, {"lv*0.5+5", 0.5, 5},     {"lv*0.006+0.06", 0.006, 0.06},
      {"lv*0.01+0.1", 0.01, 0.1},     {"lv*0.002+0.02", 0.002, 0.02}, {"lv*0.004+0.04", 0.004, 0.04},
      {"lv*0.004+4", 0.004, 4},
  };
  Capture log;
  for (const auto& s : shapes) {
    // Level 0 leaves c alone, so a wrong constant shows by itself, while the higher levels bring
    // out a wrong factor. EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last
    // place.
    for (double lv : {0.0, 1.0, 10.0, 100.0, 150.0}) {
      EXPECT_DOUBLE_EQ(FormulaExcuter::ExcuteFormula(s.formula, {lv}), lv * s.k + s.c) << s.formula << " lv=" << lv;
    }
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_DOUBLE_EQ(FormulaExcuter::ExcuteFormula("lv*140", {100}), 14000);
  EXPECT_DOUBLE_EQ(FormulaExcuter::ExcuteFormula("lv*0.005+0.05", {10}), 0.1);
  EXPECT_DOUBLE_EQ(FormulaExcuter::ExcuteFormula("lv*0.004+4", {10}), 4.04);
}

TEST(FormulaExcuterTest, ArithmeticAndBinding) {
  struct Case {
    std::string formula;
    std::vector<double> p;
    double expected;
  };
  // A name used twice takes a single value: "a+a" with {4} is 8. Order matters for division too:
  // 8/4/2 is (8/4)/2 = 1, not 4. In 2*(3+(4-1)*2) the inner bracket gives 3, the outer 3+6 = 9,
  // and the result is 18.
  const std::vector<Case> cases = {
      {"lv*0.5+5", {2}, 6},
      {"lv", {3}, 3},
      {" lv * 0.5 +  5 ", {2}, 6},  // spaces between tokens
      {"a+a", {4}, 8},
      {"a+A", {4, 1}, 5},  // names are case-sensitive
      {"_x1*2", {3}, 6},
      {"lv*2", {3, 100, 200}, 6},  // extra values are ignored
      {"1+2", {}, 3},
      {"8/4/2", {}, 1},
      {"2*3/4", {}, 1.5},
      {"5-2+1", {}, 4},  // + and - apply left to right
      {"10-2-3", {}, 5},
      {"1+2*3-4/2", {}, 5},
      {"(5)", {}, 5},
      {"((5))", {}, 5},
      {"(1+2)*3", {}, 9},
      {"2*(3+(4-1)*2)", {}, 18},
      {"(lv+1)*(lv-1)", {5}, 24},
      {"((1+2))*((3))", {}, 9},
      {"0/5", {}, 0},
      {"5.", {}, 5},
      {".5*2", {}, 1},
      {"1+.", {}, 1},  // a lone "." at the very end reads as 0
      {"007", {}, 7},
  };
  for (const auto& c : cases) {
    // A new capture for each formula keeps the lines of one case out of the next.
    Capture log;
    EXPECT_DOUBLE_EQ(FormulaExcuter::ExcuteFormula(c.formula, c.p), c.expected) << c.formula;
    EXPECT_TRUE(log.Lines().empty()) << c.formula;
  }
}

TEST(FormulaExcuterTest, MalformedTextLogsAndGivesZero) {
  const std::string calc = "公式计算时发生错误";
  struct Case {
    std::string formula;
    std::vector<double> p;
    std::vector<std::string> lines;
  };
  // Text that splits into tokens but cannot be computed gets the general message; this covers a
  // leading minus, since there is no unary sign. A number that cannot be read logs two lines,
  // first the token and then the whole formula, while a foreign character such as % logs just the
  // second. Too few values is an error, though extra ones are not. 1e300 * 1e300 passes the
  // largest double, about 1.8e308, and so fails as a calculation.
  const std::vector<Case> cases = {
      {"", {1}, {"公式解析错误, 公式为空."}},
      {"   ", {1}, {calc}},
      {"-5", {}, {calc}},
      {"2*-5", {}, {calc}},
      {"5/0", {}, {calc}},
      {"5/(2-2)", {}, {calc}},
      {"1e3", {1}, {calc}},  // the number 1 and the unknown e3
      {"()", {}, {calc}},
      {"(1+2", {}, {calc}},
      {"1+2)", {}, {calc}},
      {"((1+2)", {}, {calc}},
      {"((1+2", {}, {calc}},
      {"(1+2))(", {}, {calc}},
      {"1 2", {}, {calc}},
      {"1+", {}, {calc}},
      {"*1", {}, {calc}},
      {"(*)", {}, {calc}},
      {"1.2.3", {}, {"解析数值失败, token = 1.2.3", "公式: 1.2.3, 词法分析失败"}},
      {".+1", {}, {"解析数值失败, token = .", "公式: .+1, 词法分析失败"}},
      {"5%", {}, {"公式: 5%, 词法分析失败"}},
      {"lv\t*2", {1}, {"公式: lv\t*2, 词法分析失败"}},
      {"lv，2", {1}, {"公式: lv，2, 词法分析失败"}},
      {"a*b", {1}, {"公式: a*b, 解析失败, 未知数数量和参数数量不匹配"}},
      {"lv*2", {}, {"公式: lv*2, 解析失败, 未知数数量和参数数量不匹配"}},
      // Numbers no double holds, and results no double holds.
      {std::string(400, '9'), {}, {"解析数值失败, token = " + std::string(400, '9'), "公式: " + std::string(400, '9') + ", 词法分析失败"}},
      {"lv*lv", {1e300}, {calc}},
  };
  for (const auto& c : cases) {
    Capture log;
    EXPECT_EQ(FormulaExcuter::ExcuteFormula(c.formula, c.p), 0.0) << c.formula;
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.level, engine::LogLevel::Error);
      lines.push_back(line.text);
    }
    // Comparing the whole list also catches an additional line or a changed order.
    EXPECT_EQ(lines, c.lines) << c.formula;
  }
}

TEST(FormulaExcuterTest, DeepBracketsAreRefusedNotOverflowed) {
  const int ok = FormulaExcuter::kMaxBracketDepth;
  // Exactly kMaxBracketDepth nested brackets must still work; the limit itself is allowed.
  const std::string shallow = std::string(ok, '(') + "1+1" + std::string(ok, ')');
  EXPECT_EQ(FormulaExcuter::ExcuteFormula(shallow, {}), 2.0);
  Capture log;
  // A depth of 100000 could exhaust the stack if each bracket cost a nested call, which would end
  // the whole test run instead of failing one check.
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_EQ(FormulaExcuter::ExcuteFormula(deep, {}), 0.0);
  EXPECT_TRUE(log.Contains("公式计算时发生错误"));
}

TEST(FormulaExcuterTest, TokensDescribeThemselves) {
  Token unknown("lv");
  EXPECT_EQ(unknown.ToString(), "type = Unknown, value = lv");
  // Assigning a value turns the unknown into an operand, so its type changes along with its text.
  unknown.Assignment(0.5);
  EXPECT_EQ(unknown.Type(), TokenTypes::Operand);
  EXPECT_EQ(unknown.ToString(), "type = Operand, value = 0.5");
  Token op(OperationTypes::MUL);
  op.Assignment(3);  // only unknowns take values
  EXPECT_EQ(op.ToString(), "type = Operator, value = MUL");
  EXPECT_EQ(Token().Sign(), "x");

  std::vector<Token> tokens;
  std::vector<std::string> unknowns;
  // The trailing space adds no token, leaving b * a + b as five. The unknowns are listed once each
  // in order of first appearance, not alphabetically.
  ASSERT_TRUE(FormulaExcuter::ParseTokens("b*a+b ", tokens, unknowns));
  EXPECT_EQ(tokens.size(), 5u);
  EXPECT_EQ(unknowns, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
