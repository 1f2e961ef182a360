/*
 * Turns the text cells of the design tables into pieces, numbers and weighted draws. A weighted
 * cell is cut at ';' into entries and each entry at ',' into id and weight, and both go through
 * one number reader that accepts a piece whole or not at all. The parsed list then feeds the total
 * and the draw, which have to see the same entries for the odds to hold. The pieces are views into
 * the caller's text, so that text must outlive them.
 */
#include "game/data/tables/cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/random.h"

namespace ConfigTables::Cells {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Drops a leading '+' (which from_chars refuses) unless a second sign follows it.
bool StripPlus(std::string_view& text) {
  if (text.empty() || text.front() != '+') return true;
  text.remove_prefix(1);
  // A lone "+" has no digits left, and "+-5" would pass as -5 once the plus is gone, so both are
  // refused.
  return !text.empty() && text.front() != '-' && text.front() != '+';
}

template <class Number, class... Format>
bool ParseWhole(std::string_view piece, Number& value, Format... format) {
  std::string_view text = Trim(piece);
  if (text.empty() || !StripPlus(text)) return false;
  Number parsed{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, format...);
  // The end check refuses trailing text: "12x" reads 12 but stops at the x. A number outside the
  // type's range sets the error code. Either way value keeps what the caller had in it.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

}  // namespace

std::vector<std::string_view> Split(std::string_view cell, char sep) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = cell.find(sep); at != std::string_view::npos; at = cell.find(sep, start)) {
    pieces.push_back(cell.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator, or the whole cell when there is none. For "1;" start equals
  // the cell's length, which substr allows, and the last piece is empty.
  pieces.push_back(cell.substr(start));
  return pieces;
}

bool ParseInt(std::string_view piece, int& value) { return ParseWhole(piece, value); }

bool ParseFloat(std::string_view piece, float& value) {
  // from_chars also reads "nan", "inf" and "infinity", which are no decimal numbers: a position
  // or wait made of them would poison everything computed from it.
  const std::string_view text = Trim(piece);
  const bool hasLetter = std::any_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  // This also turns down exponents such as "1e5".
  if (hasLetter) return false;
  float parsed = 0;
  if (!ParseWhole(text, parsed, std::chars_format::fixed) || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool ParseWeighted(std::string_view cell, std::vector<WeightedEntry>& entries) {
  entries.clear();
  for (std::string_view entry : Split(cell, ';')) {
    std::vector<std::string_view> parts = Split(entry, ',');
    WeightedEntry parsed{};
    // A trailing ';' makes an empty last entry, so "1,5;" fails as a whole. Negative weights do
    // parse.
    if (parts.size() != 2 || !ParseInt(parts[0], parsed.id) || !ParseInt(parts[1], parsed.weight)) {
      entries.clear();
      return false;
    }
    entries.push_back(parsed);
  }
  return true;
}

int TotalWeight(const std::vector<WeightedEntry>& entries) {
  // Summed in 64 bits so that large weights cannot wrap; the result is then held between 0 and the
  // largest int.
  long long total = 0;
  for (const WeightedEntry& entry : entries) total += entry.weight;
  if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return total < 0 ? 0 : static_cast<int>(total);
}

// With weights 3 and 2, r from 0 to 3 gives the first entry and 4 the second.
int DrawWeighted(const std::vector<WeightedEntry>& entries, int r) {
  long long left = r;
  for (const WeightedEntry& entry : entries) {
    left -= entry.weight;
    if (left <= 0) return entry.id;
  }
  // Reached when r is larger than the sum of the weights: the last entry takes it.
  return entries.empty() ? 0 : entries.back().id;
}

int DrawWeighted(const std::vector<WeightedEntry>& entries) {
  int total = TotalWeight(entries);
  if (total <= 0) return 0;
  return DrawWeighted(entries, engine::Random::Range(0, total));
}

}  // namespace ConfigTables::Cells
