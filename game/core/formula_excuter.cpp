/*
 * Text becomes a value in three passes: ParseTokens splits it into tokens and collects the
 * distinct names, ExcuteFormula replaces the names with numbers, and Evaluate works out the
 * result. Evaluation removes brackets first: EvaluateLevel has EvaluateGroup reduce each bracketed
 * group to a single operand, and EvaluateWithoutBrackets then folds the flat row that is left.
 * Names must be bound before Evaluate, because an Unknown token makes it fail. The steps report
 * failure by returning false, and ExcuteFormula turns that into a log line and 0. Nothing is kept
 * between calls.
 */
#include "game/core/formula_excuter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"

namespace {

const char* TypeName(TokenTypes type) {
  switch (type) {
    case TokenTypes::Operand: return "Operand";
    case TokenTypes::Operator: return "Operator";
    case TokenTypes::Unknown: return "Unknown";
  }
  return "Unknown";
}

const char* OperationName(OperationTypes operation) {
  switch (operation) {
    case OperationTypes::LB: return "LB";
    case OperationTypes::RB: return "RB";
    case OperationTypes::Add: return "Add";
    case OperationTypes::SUB: return "SUB";
    case OperationTypes::MUL: return "MUL";
    case OperationTypes::DIV: return "DIV";
  }
  return "LB";
}

// Anything not listed becomes a division, so callers must have checked the character with
// IsOperater first.
OperationTypes OperationOf(char c) {
  switch (c) {
    case '(': return OperationTypes::LB;
    case ')': return OperationTypes::RB;
    case '+': return OperationTypes::Add;
    case '-': return OperationTypes::SUB;
    case '*': return OperationTypes::MUL;
    default: return OperationTypes::DIV;
  }
}

bool IsOperator(const Token& t, OperationTypes operation) {
  return t.Type() == TokenTypes::Operator && t.Operation() == operation;
}

// A run of digits and points as a finite number: one point at most, at least one digit.
bool ReadDecimal(std::string_view text, double& value) {
  size_t points = 0;
  for (char c : text) points += c == '.';
  // Equal counts mean that there is no digit at all, as in "." or an empty text.
  if (points > 1 || points == text.size()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The whole run must be consumed. A number too large for a double, such as 400 nines, comes back
  // as a range error and is refused here.
  return result.ec == std::errc{} && result.ptr == text.data() + text.size() && std::isfinite(value);
}

// Declared ahead because EvaluateGroup and EvaluateLevel call each other.
bool EvaluateLevel(const std::vector<Token>& tokens, double& result, int level);

// Evaluates the group of tokens between a "(" at `open` and its ")" and appends its value to
// flat; `open` moves to the ")" (or past the end when the group is never closed).
bool EvaluateGroup(const std::vector<Token>& tokens, size_t& open, std::vector<Token>& flat, int level) {
  // A "(" as the last token has nothing to evaluate.
  if (open + 1 >= tokens.size()) return false;
  std::vector<Token> group;
  int depth = 1;
  bool nested = false;
  size_t j = open + 1;
  for (; j < tokens.size(); ++j) {
    const Token& t = tokens[j];
    if (t.Type() == TokenTypes::Unknown) return false;
    if (IsOperator(t, OperationTypes::LB)) {
      nested = true;
      ++depth;
    } else if (IsOperator(t, OperationTypes::RB)) {
      // Only the ")" at depth 1 ends this group. Inner brackets are copied along with the rest and
      // are resolved one level further down.
      if (depth == 1) break;
      --depth;
    }
    group.push_back(t);
  }
  // The caller's loop then steps past the ")" with its own increment.
  open = j;
  if (group.empty()) return false;
  // A single token has to be a number: "(5)" passes its 5 on unchanged, while "(+)" is refused.
  if (group.size() == 1) {
    if (group[0].Type() != TokenTypes::Operand) return false;
    flat.push_back(group[0]);
    return true;
  }
  double value = 0;
  // A group without inner brackets is folded directly and uses up no level, so 64 nested brackets
  // just reach level 64.
  const bool ok = nested ? EvaluateLevel(group, value, level + 1) : FormulaExcuter::EvaluateWithoutBrackets(group, value);
  if (!ok) return false;
  flat.emplace_back(value);
  return true;
}

bool EvaluateLevel(const std::vector<Token>& tokens, double& result, int level) {
  result = 0;
  // Operands joined by operators, plus brackets in pairs, always make an odd count: (1+2)*3 has
  // seven tokens. "(1+2" has four and is refused here, as is an empty list.
  if (tokens.size() % 2 == 0) return false;
  if (level > FormulaExcuter::kMaxBracketDepth) return false;
  std::vector<Token> flat;
  flat.reserve(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.Type() == TokenTypes::Unknown) return false;
    if (t.Type() == TokenTypes::Operand) {
      flat.push_back(t);
    } else if (t.Operation() == OperationTypes::RB) {
      // EvaluateGroup consumes the closing bracket of each group, so a ")" met here has no
      // partner.
      return false;
    } else if (t.Operation() == OperationTypes::LB) {
      // i is passed by reference and jumps to the closing bracket. 2*(3+4)-1 arrives in flat as
      // 2*7-1.
      if (!EvaluateGroup(tokens, i, flat, level)) return false;
    } else {
      flat.push_back(t);
    }
  }
  return FormulaExcuter::EvaluateWithoutBrackets(flat, result);
}

}  // namespace

void Token::Assignment(double _operand) {
  if (type_ != TokenTypes::Unknown) return;
  // The change of type makes a binding final: a second call finds an Operand and returns.
  type_ = TokenTypes::Operand;
  operand_ = _operand;
}

std::string Token::ToString() const {
  std::string value;
  switch (type_) {
    case TokenTypes::Operator:
      value = OperationName(operation_);
      break;
    case TokenTypes::Unknown:
      value = sign_;
      break;
    case TokenTypes::Operand: {
      char buffer[64];
      // Writes the shortest text that reads back as the same double, which fits well within 64
      // characters, so the result needs no error check.
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, operand_);
      value.assign(buffer, r.ptr);
      break;
    }
  }
  return std::string("type = ") + TypeName(type_) + ", value = " + value;
}

bool FormulaExcuter::IsNumber(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool FormulaExcuter::IsUnknownFirstChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// Digits may continue a name but not begin one: "lv2" is one name, while "2lv" splits into a
// number and a name and later fails for want of an operator.
bool FormulaExcuter::IsUnknown(char c) { return IsUnknownFirstChar(c) || (c >= '0' && c <= '9'); }
bool FormulaExcuter::IsOperater(char c) {
  return c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '/';
}

bool FormulaExcuter::ParseToken(std::string_view formula, size_t& position, Token& token, bool& hasToken) {
  hasToken = false;
  // Needs position to be inside the formula; the loop in ParseTokens guarantees it.
  char c = formula[position++];
  while (c == ' ') {
    if (position >= formula.size()) return true;  // trailing spaces
    c = formula[position++];
  }
  if (IsOperater(c)) {
    token = Token(OperationOf(c));
  } else if (IsNumber(c)) {
    if (position >= formula.size()) {
      // A digit that ends the text is its own value, and a lone point there counts as 0. A lone
      // point earlier in the text goes to ReadDecimal and is refused.
      token = Token(c == '.' ? 0.0 : static_cast<double>(c - '0'));
    } else {
      const size_t start = position - 1;
      while (position < formula.size() && IsNumber(formula[position])) ++position;
      const std::string_view text = formula.substr(start, position - start);
      double value = 0;
      if (!ReadDecimal(text, value)) {
        engine::Log::Error("解析数值失败, token = " + std::string(text));
        return false;
      }
      token = Token(value);
    }
  } else if (IsUnknownFirstChar(c)) {
    const size_t start = position - 1;
    while (position < formula.size() && IsUnknown(formula[position])) ++position;
    token = Token(std::string(formula.substr(start, position - start)));
  } else {
    // Any other character, a tab included, fails the whole formula.
    return false;
  }
  hasToken = true;
  return true;
}

bool FormulaExcuter::ParseTokens(std::string_view formula, std::vector<Token>& tokens,
                                 std::vector<std::string>& unknowns) {
  tokens.clear();
  unknowns.clear();
  size_t position = 0;
  while (position < formula.size()) {
    Token token;
    bool hasToken = false;
    if (!ParseToken(formula, position, token, hasToken)) return false;
    if (!hasToken) continue;
    if (token.Type() == TokenTypes::Unknown &&
        std::find(unknowns.begin(), unknowns.end(), token.Sign()) == unknowns.end()) {
      unknowns.push_back(token.Sign());
    }
    // Must come after the name is copied into unknowns, since the move can empty the token's sign.
    tokens.push_back(std::move(token));
  }
  return true;
}

bool FormulaExcuter::Evaluate(const std::vector<Token>& tokens, double& result) {
  result = 0;
  // Refuse too deep brackets before any group is copied out.
  int depth = 0;
  for (const Token& t : tokens) {
    if (IsOperator(t, OperationTypes::LB) && ++depth > kMaxBracketDepth) return false;
    // A stray ")" can take depth below zero; EvaluateLevel refuses it on reaching it, before any
    // group behind it is opened.
    if (IsOperator(t, OperationTypes::RB)) --depth;
  }
  return EvaluateLevel(tokens, result, 1);
}

bool FormulaExcuter::EvaluateWithoutBrackets(const std::vector<Token>& tokens, double& result) {
  result = 0;
  // Also rules out an empty list, so tokens[0] exists and each operator has an operand on its
  // right.
  if (tokens.size() % 2 == 0) return false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TokenTypes expected = i % 2 == 0 ? TokenTypes::Operand : TokenTypes::Operator;
    if (tokens[i].Type() != expected) return false;
  }
  // Fold "*" and "/" into their terms, left to right.
  std::vector<double> terms{tokens[0].Operand()};
  std::vector<OperationTypes> joins;
  // In 8-6/3*2 the 6 opens a second term that becomes 2 and then 4, leaving the terms 8 and 4 with
  // one "-" between them: the result is 4.
  for (size_t i = 1; i < tokens.size(); i += 2) {
    const OperationTypes op = tokens[i].Operation();
    const double right = tokens[i + 1].Operand();
    if (op == OperationTypes::MUL || op == OperationTypes::DIV) {
      if (!Operate(op, terms.back(), right, terms.back())) return false;
    } else {
      joins.push_back(op);
      terms.push_back(right);
    }
  }
  // Then join the terms with "+" and "-", left to right.
  double value = terms[0];
  for (size_t k = 0; k < joins.size(); ++k) {
    // A bracket token passes the check above as an Operator, and is refused here by Operate.
    if (!Operate(joins[k], value, terms[k + 1], value)) return false;
  }
  result = value;
  return true;
}

// The operands are taken by value, so callers may pass the same variable as left operand and
// result; clearing the result first does not disturb it.
bool FormulaExcuter::Operate(OperationTypes operation, double leftOperand, double rightOperand, double& result) {
  result = 0;
  switch (operation) {
    case OperationTypes::Add: result = leftOperand + rightOperand; return true;
    case OperationTypes::SUB: result = leftOperand - rightOperand; return true;
    case OperationTypes::MUL: result = leftOperand * rightOperand; return true;
    case OperationTypes::DIV:
      // Only an exact zero is refused. A tiny divisor can still give infinity, which ExcuteFormula
      // rejects at the end.
      if (rightOperand == 0) return false;
      result = leftOperand / rightOperand;
      return true;
    default:
      return false;
  }
}

double FormulaExcuter::ExcuteFormula(std::string_view formula, std::span<const double> p) {
  // A formula of spaces alone passes this test, yields no tokens and fails in Evaluate.
  if (formula.empty()) {
    engine::Log::Error("公式解析错误, 公式为空.");
    return 0;
  }
  std::vector<Token> tokens;
  std::vector<std::string> unknowns;
  if (!ParseTokens(formula, tokens, unknowns)) {
    engine::Log::Error("公式: " + std::string(formula) + ", 词法分析失败");
    return 0;
  }
  if (!unknowns.empty()) {
    // Too few values are an error; surplus ones are ignored.
    if (p.size() < unknowns.size()) {
      engine::Log::Error("公式: " + std::string(formula) + ", 解析失败, 未知数数量和参数数量不匹配");
      return 0;
    }
    for (Token& token : tokens) {
      if (token.Type() != TokenTypes::Unknown) continue;
      // The search always succeeds, as ParseTokens listed every name. In a*lv+a both a tokens take
      // p[0] and lv takes p[1].
      const size_t index = static_cast<size_t>(std::find(unknowns.begin(), unknowns.end(), token.Sign()) - unknowns.begin());
      token.Assignment(p[index]);
    }
  }
  double result = 0;
  // A value too large for a double (or from a value that is not a number) is no result either.
  if (!Evaluate(tokens, result) || !std::isfinite(result)) {
    engine::Log::Error("公式计算时发生错误");
    return 0;
  }
  return result;
}
