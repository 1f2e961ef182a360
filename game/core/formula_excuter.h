#pragma once
// FormulaExcuter: evaluates the effect formulas of the design tables ("lv*0.5+5") with their
// unknowns bound by order of first appearance to the values given. It understands decimal
// numbers, "+", "-", "*", "/", brackets and names; there is no unary minus, exponent or
// function. "*" and "/" bind tighter than "+" and "-"; each level applies left to right
// (a - b + c is (a - b) + c). A formula that does not parse or evaluate logs an error and gives 0.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TokenTypes : uint8_t { Operand = 0, Operator = 1, Unknown = 2 };
enum class OperationTypes : uint8_t { LB = 0, RB = 1, Add = 2, SUB = 3, MUL = 4, DIV = 5 };

class Token {
 public:
  Token() : type_(TokenTypes::Unknown), sign_("x") {}
  explicit Token(OperationTypes _operation) : type_(TokenTypes::Operator), operation_(_operation) {}
  explicit Token(double _operand) : type_(TokenTypes::Operand), operand_(_operand) {}
  explicit Token(std::string _sign) : type_(TokenTypes::Unknown), sign_(std::move(_sign)) {}

  TokenTypes Type() const { return type_; }
  OperationTypes Operation() const { return operation_; }
  double Operand() const { return operand_; }
  const std::string& Sign() const { return sign_; }

  // Binds an unknown to a value; other tokens stay as they are.
  void Assignment(double _operand);
  // "type = Operand, value = 0.5", "type = Operator, value = MUL", "type = Unknown, value = lv".
  std::string ToString() const;

 private:
  TokenTypes type_;
  OperationTypes operation_ = OperationTypes::LB;
  double operand_ = 0;
  std::string sign_;
};

class FormulaExcuter {
 public:
  FormulaExcuter() = delete;

  // The formula's value, its i-th distinct unknown bound to p[i]; 0 after a logged error.
  static double ExcuteFormula(std::string_view formula, std::span<const double> p);
  static double ExcuteFormula(std::string_view formula, std::initializer_list<double> p) {
    return ExcuteFormula(formula, std::span<const double>(p.begin(), p.size()));
  }

  // Character classes of the formula text (ASCII only).
  static bool IsNumber(char c);
  static bool IsUnknownFirstChar(char c);
  static bool IsUnknown(char c);
  static bool IsOperater(char c);

  // The steps, each true on success.
  static bool ParseTokens(std::string_view formula, std::vector<Token>& tokens, std::vector<std::string>& unknowns);
  // One token from position (advanced); hasToken is false for trailing spaces.
  static bool ParseToken(std::string_view formula, size_t& position, Token& token, bool& hasToken);
  static bool Evaluate(const std::vector<Token>& tokens, double& result);
  static bool EvaluateWithoutBrackets(const std::vector<Token>& tokens, double& result);
  static bool Operate(OperationTypes operation, double leftOperand, double rightOperand, double& result);

  // Deeper brackets than this are refused as a structure error (each level is one more
  // evaluation on the stack).
  static constexpr int kMaxBracketDepth = 64;
};
