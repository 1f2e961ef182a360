/*
 * Builds the key lists the table tests expect, keeping the given order and any duplicates, so
 * unsorted tables can be described too.
 */
#pragma once
// Key lists written as runs: {{1, 9}, {11, 18}, {99, 99}} stands for 1..9, 11..18, 99.
#include <initializer_list>
#include <utility>
#include <vector>

inline std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> keys;
  for (auto [first, last] : runs)
    for (int key = first; key <= last; ++key) keys.push_back(key);
  return keys;
}

inline std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Covers tables that repeat a block of keys at a fixed distance: 1011 with 100000 becomes 101011.
inline std::vector<int> Offset(const std::vector<int>& keys, int offset) {
  std::vector<int> moved;
  for (int key : keys) moved.push_back(key + offset);
  return moved;
}
