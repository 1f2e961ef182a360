#pragma once
// One design table: its rows in source order, an index by key, and a neutral row.
//
// Readers reach a table through ConfigTables::<name>::Items (a Table), which builds the rows at the
// first use and keeps them, unchanged, to the end of the process; row references stay valid.
// Nothing here inserts: an absent key reports absence (Find, ContainsKey, TryGetValue), and
// operator[] logs "<table>配置表中找不到id = <key>" and hands back the neutral row (every number 0,
// every text "0", the cells' form of "nothing").
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ConfigTables {

// Logs the lookup of a key that the table does not hold.
void ReportMissingKey(const char* table, int key);
// Logs a second row under a key already taken (the second is dropped).
void ReportDuplicateKey(const char* table, int key);

template <class Row>
class TableData {
 public:
  TableData(const char* name, std::size_t capacity, Row neutral) : name_(name), neutral_(std::move(neutral)) {
    rows_.reserve(capacity);
    keys_.reserve(capacity);
    index_.reserve(capacity);
  }

  // Adds a row under key, built from its cells; a key already present keeps its first row.
  template <class... Cells>
  void Add(int key, Cells&&... cells) {
    if (!index_.emplace(key, static_cast<std::uint32_t>(rows_.size())).second) {
      ReportDuplicateKey(name_, key);
      return;
    }
    rows_.emplace_back(std::forward<Cells>(cells)...);
    keys_.push_back(key);
  }

  const Row* Find(int key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }

  const char* Name() const { return name_; }
  std::size_t Count() const { return rows_.size(); }
  const std::vector<Row>& Rows() const { return rows_; }
  const std::vector<int>& Keys() const { return keys_; }
  const Row& Neutral() const { return neutral_; }

 private:
  const char* name_;
  std::vector<Row> rows_;
  std::vector<int> keys_;
  std::unordered_map<int, std::uint32_t> index_;
  Row neutral_;
};

template <class Row>
class Table {
 public:
  using Getter = const TableData<Row>& (*)();
  constexpr explicit Table(Getter built) : built_(built) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  bool ContainsKey(int key) const { return Data().Find(key) != nullptr; }
  // The row of key, or null when the table has none.
  const Row* Find(int key) const { return Data().Find(key); }
  bool TryGetValue(int key, const Row*& row) const {
    row = Data().Find(key);
    return row != nullptr;
  }
  // The row of key; an absent key logs and gives the neutral row.
  const Row& operator[](int key) const {
    if (const Row* row = Data().Find(key)) return *row;
    ReportMissingKey(Data().Name(), key);
    return Data().Neutral();
  }

  std::size_t Count() const { return Data().Count(); }
  // Walks in source order.
  auto begin() const { return Data().Rows().begin(); }
  auto end() const { return Data().Rows().end(); }
  const std::vector<Row>& Values() const { return Data().Rows(); }
  const std::vector<int>& Keys() const { return Data().Keys(); }
  const char* Name() const { return Data().Name(); }

  const TableData<Row>& Data() const { return built_(); }

 private:
  Getter built_;
};

}  // namespace ConfigTables
