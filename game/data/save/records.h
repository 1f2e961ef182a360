#pragma once
// The player's seven saved records and the three element classes they hold. Fields are public and
// in declaration order, which is also the member order of each record's stored JSON text; every
// record lists its members once (Members) for the writer and the reader.
//
// Stored form: one settings-store string per record, under the record's class name, holding the
// record as compact JSON. Maps are JSON objects keyed by the decimal text of their keys.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/save/ordered_map.h"

namespace PlayerDataClass {

// Marks a member that holds a BigNumberStr (ASCII digits, least significant first).
struct BigNumberTag {};
inline constexpr BigNumberTag kBigNumber{};

// What a record's Load found in the settings store.
enum class LoadOutcome {
  Missing,   // no entry: the record keeps its values
  Blank,     // "" or "null": the record keeps its values
  Loaded,    // the entry was laid over the record as stored
  Repaired,  // laid over, with values that did not read or were out of range set to their
             // defaults, clamped or dropped (original kept aside)
  Rejected,  // the entry was no JSON object, or not text: the record keeps its values (original
             // kept aside)
};

// Notes of values a load had to change; each becomes one log line.
struct RepairNotes {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  bool Empty() const { return lines.empty(); }
};

// The base of the seven records: the shared plumbing of Save and Load, no virtual operations.
class ISaveable {
 public:
  bool operator==(const ISaveable&) const = default;

 protected:
  template <class Record>
  static void SaveRecord(const Record& record);
  template <class Record>
  static LoadOutcome LoadRecord(Record& record);
};

// One owned unit.
class Actor {
 public:
  uint32_t UID = 0;
  uint32_t CfgId = 0;
  uint32_t Level = 0;
  int32_t Index = 0;
  int64_t ProfitTime = 0;  // local-time ticks up to which idle income is paid

  Actor() = default;
  // Sets ProfitTime to now. Note the argument order: index before level.
  Actor(uint32_t _uid, uint32_t _cfgid, int32_t _index, uint32_t _lv);

  // The element a stored map entry starts from before its members are laid over.
  static Actor ForKey(uint32_t key) { return Actor(key, 0, 0, 0); }

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("UID", s.UID);
    v("CfgId", s.CfgId);
    v("Level", s.Level);
    v("Index", s.Index);
    v("ProfitTime", s.ProfitTime);
  }
  bool operator==(const Actor&) const = default;
};

// One owned aircraft. The stored member is "level", lower case.
class Plane {
 public:
  int32_t Id = 0;
  int32_t level = 0;

  Plane() = default;
  explicit Plane(int32_t id) : Id(id), level(0) {}
  static Plane ForKey(int32_t key) { return Plane(key); }

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("Id", s.Id);
    v("level", s.level);
  }
  bool operator==(const Plane&) const = default;
};

// One owned aircraft weapon: the levels of its three upgradeable attributes.
class Weapon {
 public:
  int32_t Id = 0;
  std::array<int32_t, 3> Level{1, 1, 1};

  Weapon() = default;
  explicit Weapon(int32_t id) : Id(id) {}
  static Weapon ForKey(int32_t key) { return Weapon(key); }

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("Id", s.Id);
    v("Level", s.Level);
  }
  bool operator==(const Weapon&) const = default;
};

class AccountInfo : public ISaveable {
 public:
  static constexpr const char* kKey = "AccountInfo";
  static constexpr const char* kTypeName = "PlayerDataClass.AccountInfo";

  std::string UUID;
  int32_t StageLv = 0;
  std::string Gold = "0";
  std::string Diamond = "0";
  uint32_t IdSeed = 0;

  // Hands out the next unit identity.
  uint32_t GetUID() { return IdSeed++; }

  void Save() const;
  LoadOutcome Load();
  std::string ToJson() const;
  void Repair(RepairNotes& notes);

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("UUID", s.UUID);
    v("StageLv", s.StageLv);
    v("Gold", s.Gold, kBigNumber);
    v("Diamond", s.Diamond, kBigNumber);
    v("IdSeed", s.IdSeed);
  }
  bool operator==(const AccountInfo&) const = default;
};

class BattleInfo : public ISaveable {
 public:
  static constexpr const char* kKey = "BattleInfo";
  static constexpr const char* kTypeName = "PlayerDataClass.BattleInfo";

  int32_t PlaneId = 1;
  int32_t RopeId = 1;
  int32_t GoblinCount = 15;
  int32_t GoblinGroupCapacity = 5;
  OrderedMap<int32_t, int32_t> Group1;  // character id -> soldiers in squad 1
  OrderedMap<int32_t, int32_t> Group2;
  OrderedMap<int32_t, int32_t> Group3;
  OrderedMap<int32_t, int32_t> ReserveUnits;

  void Save() const;
  LoadOutcome Load();
  std::string ToJson() const;
  void Repair(RepairNotes& notes);

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("PlaneId", s.PlaneId);
    v("RopeId", s.RopeId);
    v("GoblinCount", s.GoblinCount);
    v("GoblinGroupCapacity", s.GoblinGroupCapacity);
    v("Group1", s.Group1);
    v("Group2", s.Group2);
    v("Group3", s.Group3);
    v("ReserveUnits", s.ReserveUnits);
  }
  bool operator==(const BattleInfo&) const = default;
};

class ActorInfo : public ISaveable {
 public:
  static constexpr const char* kKey = "ActorInfo";
  static constexpr const char* kTypeName = "PlayerDataClass.ActorInfo";

  OrderedMap<uint32_t, Actor> Items;            // every owned unit, keyed by UID, in roster order
  OrderedMap<uint32_t, uint32_t> HistoryLevel;  // character id -> highest level reached

  void Save() const;
  LoadOutcome Load();
  std::string ToJson() const;
  void Repair(RepairNotes& notes);

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("Items", s.Items);
    v("HistoryLevel", s.HistoryLevel);
  }
  bool operator==(const ActorInfo&) const = default;
};

class TrainingInfo : public ISaveable {
 public:
  static constexpr const char* kKey = "TrainingInfo";
  static constexpr const char* kTypeName = "PlayerDataClass.TrainingInfo";

  OrderedMap<int32_t, int32_t> EffectLevels;  // effect id -> trained level (absent = 0)

  void Save() const;
  LoadOutcome Load();
  std::string ToJson() const;
  void Repair(RepairNotes& notes);

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("EffectLevels", s.EffectLevels);
  }
  bool operator==(const TrainingInfo&) const = default;
};

class PlaneInfo : public ISaveable {
 public:
  static constexpr const char* kKey = "PlaneInfo";
  static constexpr const char* kTypeName = "PlayerDataClass.PlaneInfo";

  OrderedMap<int32_t, Plane> Items;  // owned aircraft by aircraft id

  void Save() const;
  LoadOutcome Load();
  std::string ToJson() const;
  void Repair(RepairNotes& notes);

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("Items", s.Items);
  }
  bool operator==(const PlaneInfo&) const = default;
};

class WeaponInfo : public ISaveable {
 public:
  static constexpr const char* kKey = "WeaponInfo";
  static constexpr const char* kTypeName = "PlayerDataClass.WeaponInfo";

  OrderedMap<int32_t, Weapon> Items;  // owned weapons by weapon id

  void Save() const;
  LoadOutcome Load();
  std::string ToJson() const;
  void Repair(RepairNotes& notes);

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("Items", s.Items);
  }
  bool operator==(const WeaponInfo&) const = default;
};

class RewardInfo : public ISaveable {
 public:
  static constexpr const char* kKey = "RewardInfo";
  static constexpr const char* kTypeName = "PlayerDataClass.RewardInfo";

  int64_t GoldTime = 0;  // local-time ticks
  int32_t GoldRewardNum = 0;
  int64_t ActorTime = 0;  // local-time ticks
  int32_t ActorRewardNum = 0;
  int32_t ActorType = 0;
  int64_t SkillTime = 0;  // local-time ticks
  int32_t SkillActorId = 0;
  int32_t SkillReadyTime = 0;
  std::vector<int32_t> SkillEffectIds;

  void Save() const;
  LoadOutcome Load();
  std::string ToJson() const;
  void Repair(RepairNotes& notes);

  template <class Self, class V>
  static void Members(Self& s, V&& v) {
    v("GoldTime", s.GoldTime);
    v("GoldRewardNum", s.GoldRewardNum);
    v("ActorTime", s.ActorTime);
    v("ActorRewardNum", s.ActorRewardNum);
    v("ActorType", s.ActorType);
    v("SkillTime", s.SkillTime);
    v("SkillActorId", s.SkillActorId);
    v("SkillReadyTime", s.SkillReadyTime);
    v("SkillEffectIds", s.SkillEffectIds);
  }
  bool operator==(const RewardInfo&) const = default;
};

}  // namespace PlayerDataClass
