#pragma once
// Reading the text cells of the design tables: lists, numbers and weighted lists.
// Readers parse a cell each time they use it; the tables store every cell as written.
#include <string_view>
#include <vector>

namespace ConfigTables::Cells {

// The cell form of "nothing": a single "0".
inline bool IsNone(std::string_view cell) { return cell == "0"; }

// Splits at sep and keeps empty pieces: "1;;2" gives "1", "", "2"; "" gives one empty piece.
std::vector<std::string_view> Split(std::string_view cell, char sep);

// An optional sign and decimal digits, white space around allowed, within the 32-bit signed range.
bool ParseInt(std::string_view piece, int& value);
// A decimal number with an optional sign, white space around allowed; the locale plays no part.
bool ParseFloat(std::string_view piece, float& value);

// One entry of a weighted list "id,weight;id,weight"; id 0 stands for nothing.
struct WeightedEntry {
  int id;
  int weight;
};
// The entries of a weighted list; false (and no entries) when any entry fails to parse.
bool ParseWeighted(std::string_view cell, std::vector<WeightedEntry>& entries);
int TotalWeight(const std::vector<WeightedEntry>& entries);
// The entry drawn by r (0 to total - 1): walking in list order and taking each weight off r, the
// entry after which r is 0 or less. The first entry so wins one value more than its weight and
// the last one fewer. Returns 0 (nothing) for an empty list.
int DrawWeighted(const std::vector<WeightedEntry>& entries, int r);
// A draw with the game's random source; a total of 0 draws nothing and asks for no number.
int DrawWeighted(const std::vector<WeightedEntry>& entries);

}  // namespace ConfigTables::Cells
