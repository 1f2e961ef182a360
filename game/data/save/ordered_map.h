#pragma once
// The saved records' maps: keys keep the order they were added in (a loaded map keeps the order
// of its stored text, new entries go to the end), so a record saved after loading gives back the
// same text. The battle takes its soldiers in roster order, so the order is visible in play.
//
// There is deliberately no inserting operator[]: reading an absent key must never add a zero
// entry that would then be saved. Elements live in their own nodes, so a reference to one stays
// valid until that entry is erased or the whole map is replaced.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace PlayerDataClass {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<const K, V>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
    for (const auto& [k, v] : entries) Set(k, v);
  }
  OrderedMap(const OrderedMap& other) { CopyFrom(other); }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

  // The value under key, or null when absent. Never inserts.
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  // The value under key, or fallback when absent. Never inserts.
  V GetOr(const K& key, const V& fallback) const {
    const V* v = Find(key);
    return v ? *v : fallback;
  }

  // Replaces the value in place when the key is present, else appends a new entry.
  V& Set(const K& key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return *existing;
    }
    auto node = std::make_unique<Entry>(key, std::move(value));
    Entry* raw = node.get();
    entries_.push_back(std::move(node));
    index_.emplace(key, raw);
    return raw->second;
  }
  // Adds key -> value only when key is absent; returns the stored value either way.
  V& TryAdd(const K& key, V value) {
    if (V* existing = Find(key)) return *existing;
    return Set(key, std::move(value));
  }

  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    Entry* raw = it->second;
    index_.erase(it);
    for (auto e = entries_.begin(); e != entries_.end(); ++e) {
      if (e->get() == raw) {
        entries_.erase(e);
        break;
      }
    }
    return true;
  }
  void Clear() {
    index_.clear();
    entries_.clear();
  }

  // Walks entries in order as pair<const K, V>&.
  template <class Node, class Ref>
  class Iter {
   public:
    explicit Iter(Node it) : it_(it) {}
    Ref operator*() const { return **it_; }
    auto operator->() const { return &**it_; }
    Iter& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iter& o) const { return it_ == o.it_; }
    bool operator!=(const Iter& o) const { return it_ != o.it_; }

   private:
    Node it_;
  };
  using Nodes = std::vector<std::unique_ptr<Entry>>;
  using iterator = Iter<typename Nodes::iterator, Entry&>;
  using const_iterator = Iter<typename Nodes::const_iterator, const Entry&>;
  iterator begin() { return iterator(entries_.begin()); }
  iterator end() { return iterator(entries_.end()); }
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

  // Equal when the same keys map to equal values in the same order.
  bool operator==(const OrderedMap& other) const {
    if (Count() != other.Count()) return false;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!(entries_[i]->first == other.entries_[i]->first) ||
          !(entries_[i]->second == other.entries_[i]->second)) {
        return false;
      }
    }
    return true;
  }

 private:
  void CopyFrom(const OrderedMap& other) {
    for (const auto& node : other.entries_) Set(node->first, node->second);
  }

  Nodes entries_;
  std::unordered_map<K, Entry*> index_;
};

}  // namespace PlayerDataClass
