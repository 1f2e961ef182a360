/*
 * Turns the seven saved records into text in the settings store and back. Each Save and Load goes
 * through the shared SaveRecord and LoadRecord; loading parses into a copy, lets the record's
 * Repair bring it within the game's tables and limits, and only then replaces the live record.
 * Every correction is written to a RepairNotes list, and a list that is not empty makes LoadRecord
 * keep the original text aside and log each line. Repair looks at one record alone; what two
 * records must agree on is left to PlayerData::LoadAll, which runs after all are loaded.
 */
#include "game/data/save/records.h"

#include <algorithm>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/data/save/save_json.h"
#include "game/data/save/save_limits.h"

namespace PlayerDataClass {
namespace {

// How much of a stored text the load line shows.
constexpr size_t kLoggedTextLimit = 16u << 10;

// The stored text as the load line shows it: cut when very long, and bytes that are not
// printable UTF-8 (a damaged entry) written as \xNN so the log stays readable text.
std::string ForLog(const std::string& text) {
  std::string out;
  const size_t shown = std::min(text.size(), kLoggedTextLimit);
  out.reserve(shown);
  for (size_t i = 0; i < shown;) {
    // A length of 0 means no well-formed character starts here; that single byte is escaped and
    // the scan resumes at the next one. A newline (0x0A) is valid UTF-8 but still comes out as
    // \x0a, which keeps the entry on one log line.
    const size_t length = SaveJson::WellFormedUtf8At(text, i);
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (length == 0 || (length == 1 && (c < 0x20 || c == 0x7F))) {
      static const char* const kHex = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
    } else {
      // Copies from the full text, so a character that begins just before the cut is written
      // whole.
      out.append(text, i, length);
      i += length;
    }
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string CorruptKey(const char* key) { return std::string(key) + ".corrupt"; }

// Keeps the stored value aside before the record's next Save can replace it; an earlier kept
// copy is never replaced. The key of the copy, for the log.
std::string KeepOriginal(const char* key) {
  // An empty result means the copy failed. Loading carries on regardless, and the returned text
  // tells the log so.
  const std::string kept = engine::Prefs::KeepCopy(key, CorruptKey(key));
  return kept.empty() ? CorruptKey(key) + " (could not be written)" : kept;
}

template <class T>
T Clamp(T value, T lo, T hi, const std::string& what, RepairNotes& notes) {
  // Both ends are allowed. A value in range must add no note, since a single note makes LoadRecord
  // report Repaired and keep a copy. All three arguments share one type, which is why unsigned
  // levels are passed with 0u.
  if (value >= lo && value <= hi) return value;
  T fixed = std::clamp(value, lo, hi);
  notes.Add(what + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
            std::to_string(hi) + ", set to " + std::to_string(fixed));
  return fixed;
}

// Drops the entries whose key is not a row of the table the key refers to.
template <class Map, class Pred>
void DropUnknownKeys(Map& map, Pred isKnown, const std::string& what, RepairNotes& notes) {
  // Keys are copied out first: erasing during the walk would invalidate the iterator, and Erase
  // frees the entry that holds the key.
  std::vector<std::remove_const_t<typename Map::Entry::first_type>> unknown;
  for (const auto& [key, value] : map) {
    if (!isKnown(key)) unknown.push_back(key);
  }
  for (auto key : unknown) {
    map.Erase(key);
    notes.Add(what + " " + std::to_string(key) + " is unknown, entry dropped");
  }
}

// Soldier counts per character: known characters only, never negative.
void RepairSquad(OrderedMap<int32_t, int32_t>& squad, const char* name, RepairNotes& notes) {
  DropUnknownKeys(squad, SaveLimits::IsCharacter, std::string(name) + " character", notes);
  for (auto& [cfgId, count] : squad) {
    // The upper bound is the type's own maximum, so only negative counts change: -4 becomes 0.
    count = Clamp(count, 0, INT32_MAX, std::string(name) + "." + std::to_string(cfgId), notes);
  }
}

}  // namespace

// The template bodies live here, so the records' Save and Load are defined here too, where they
// can be instantiated.
template <class Record>
void ISaveable::SaveRecord(const Record& record) {
  engine::Prefs::SetString(Record::kKey, SaveJson::ToText(record));
}

// Missing, Blank and Rejected leave the record exactly as it was; Loaded and Repaired replace it
// as a whole. Nothing is written back here, so a repaired record reaches the store only with its
// next Save.
template <class Record>
LoadOutcome ISaveable::LoadRecord(Record& record) {
  const std::string key = Record::kKey;
  if (!engine::Prefs::HasKey(key)) {
    engine::Log::Info("cannot find load field=" + key);
    return LoadOutcome::Missing;
  }
  if (!engine::Prefs::HasString(key)) {
    // A number, a NULL or bytes where the record's text belongs: nothing to read, but kept.
    const std::string kept = KeepOriginal(Record::kKey);
    engine::Log::Error("parse save data failed field=" + key +
                       ", error=the stored value is not text; the record keeps its new-player values, the "
                       "stored value is kept under " + kept);
    return LoadOutcome::Rejected;
  }
  const std::string text = engine::Prefs::GetString(key);
  // Holds no progress worth keeping, so unlike a rejected text it gets no copy.
  if (text.empty() || text == "null") {
    engine::Log::Info("break save data field=" + key + ", value=" + text);
    return LoadOutcome::Blank;
  }
  engine::Log::Info("Load Json Field=" + key + ", String=" + ForLog(text) + ", Type=" + Record::kTypeName);

  // Parsing fills a copy, so a text that fails halfway cannot leave the live record half changed.
  Record loaded = record;
  std::string error;
  RepairNotes notes;
  // The parser receives the same notes as Repair, so a correction made at either stage leads to
  // Repaired.
  if (!SaveJson::FromText(text, loaded, error, &notes)) {
    const std::string kept = KeepOriginal(Record::kKey);
    engine::Log::Error("parse save data failed field=" + key + ", error=" + error +
                       "; the record keeps its new-player values, the stored text is kept under " + kept);
    return LoadOutcome::Rejected;
  }
  loaded.Repair(notes);
  record = std::move(loaded);
  if (notes.Empty()) return LoadOutcome::Loaded;

  const std::string kept = KeepOriginal(Record::kKey);
  for (const auto& line : notes.lines) engine::Log::Error("repair save data field=" + key + ", " + line);
  engine::Log::Error("the stored text of " + key + " is kept under " + kept);
  return LoadOutcome::Repaired;
}

// ProfitTime starts at the current clock, in the same ticks as WallClock::Now, so time measured
// from it begins at zero for a new unit.
Actor::Actor(uint32_t _uid, uint32_t _cfgid, int32_t _index, uint32_t _lv)
    : UID(_uid), CfgId(_cfgid), Level(_lv), Index(_index), ProfitTime(engine::Clock::NowTicks()) {}

// ---- AccountInfo ----

void AccountInfo::Save() const { SaveRecord(*this); }
LoadOutcome AccountInfo::Load() { return LoadRecord(*this); }
// Gives the same text that Save would store, without touching the store.
std::string AccountInfo::ToJson() const { return SaveJson::ToText(*this); }

void AccountInfo::Repair(RepairNotes& notes) {
  // IdSeed is not checked here because its lower bound depends on the roster;
  // PlayerData::RepairIdSeed handles it once the units are loaded.
  StageLv = Clamp(StageLv, 0, SaveLimits::MaxStageLv(), "StageLv", notes);
}

// ---- BattleInfo ----

void BattleInfo::Save() const { SaveRecord(*this); }
LoadOutcome BattleInfo::Load() { return LoadRecord(*this); }
std::string BattleInfo::ToJson() const { return SaveJson::ToText(*this); }

void BattleInfo::Repair(RepairNotes& notes) {
  // PlaneId is likewise left to PlayerData::RepairPlaneInUse, which needs the loaded list of owned
  // aircraft.
  RepairSquad(Group1, "Group1", notes);
  RepairSquad(Group2, "Group2", notes);
  RepairSquad(Group3, "Group3", notes);
  RepairSquad(ReserveUnits, "ReserveUnits", notes);
}

// ---- ActorInfo ----

void ActorInfo::Save() const { SaveRecord(*this); }
LoadOutcome ActorInfo::Load() { return LoadRecord(*this); }
std::string ActorInfo::ToJson() const { return SaveJson::ToText(*this); }

void ActorInfo::Repair(RepairNotes& notes) {
  const uint32_t maxLevel = static_cast<uint32_t>(SaveLimits::MaxUnitLevel());
  std::vector<uint32_t> unknown;
  for (auto& [uid, actor] : Items) {
    const std::string what = "Items." + std::to_string(uid);
    if (!SaveLimits::IsCharacter(actor.CfgId)) {
      unknown.push_back(uid);
      notes.Add(what + ".CfgId " + std::to_string(actor.CfgId) + " is unknown, unit dropped");
      continue;
    }
    if (actor.UID != uid) {
      notes.Add(what + ".UID " + std::to_string(actor.UID) + " differs from its key, set to the key");
      // The map key wins, because units are looked up by it.
      actor.UID = uid;
    }
    // Levels are unsigned, so only the upper limit can take effect.
    actor.Level = Clamp(actor.Level, 0u, maxLevel, what + ".Level", notes);
  }
  // Must happen before slots are handed out, or a dropped unit would still occupy one.
  for (uint32_t uid : unknown) Items.Erase(uid);

  // One unit per board slot: a negative or shared slot moves to the lowest free one.
  std::set<int32_t> taken;
  // The pointers stay valid because Items gains and loses no entries until they have been used.
  std::vector<Actor*> homeless;
  for (auto& [uid, actor] : Items) {
    // The insert fails when the slot is already taken, so the first unit in roster order keeps it.
    // All rightful owners are settled in this pass before anyone is moved, so a moved unit cannot
    // take a slot that a later unit holds.
    if (actor.Index >= 0 && taken.insert(actor.Index).second) continue;
    homeless.push_back(&actor);
  }
  // Never needs to go back, since every lower slot is taken by then. Units with slots 0, 0, -1 and
  // 2 leave 0 and 2 taken; the second unit moves to 1 and the third to 3.
  int32_t next = 0;
  for (Actor* actor : homeless) {
    while (taken.count(next)) ++next;
    notes.Add("Items." + std::to_string(actor->UID) + ".Index " + std::to_string(actor->Index) +
              " is not a free slot, moved to " + std::to_string(next));
    actor->Index = next;
    taken.insert(next);
  }

  // A character without an entry is left out here; PlayerData::GetActorBuyLevel adds it at 0 when
  // asked.
  DropUnknownKeys(HistoryLevel, SaveLimits::IsCharacter, "HistoryLevel character", notes);
  for (auto& [cfgId, level] : HistoryLevel) {
    level = Clamp(level, 0u, maxLevel, "HistoryLevel." + std::to_string(cfgId), notes);
  }
}

// ---- TrainingInfo ----

void TrainingInfo::Save() const { SaveRecord(*this); }
LoadOutcome TrainingInfo::Load() { return LoadRecord(*this); }
std::string TrainingInfo::ToJson() const { return SaveJson::ToText(*this); }

void TrainingInfo::Repair(RepairNotes& notes) {
  // Absent effects are not filled in, as Helper::EffectLvUp creates the entry on the first
  // upgrade.
  DropUnknownKeys(EffectLevels, SaveLimits::IsEffect, "EffectLevels effect", notes);
  for (auto& [effectId, level] : EffectLevels) {
    level = Clamp(level, 0, SaveLimits::MaxEffectLevel(), "EffectLevels." + std::to_string(effectId), notes);
  }
}

// ---- PlaneInfo ----

void PlaneInfo::Save() const { SaveRecord(*this); }
LoadOutcome PlaneInfo::Load() { return LoadRecord(*this); }
std::string PlaneInfo::ToJson() const { return SaveJson::ToText(*this); }

void PlaneInfo::Repair(RepairNotes& notes) {
  DropUnknownKeys(Items, SaveLimits::IsAircraft, "Items aircraft", notes);
  for (auto& [id, plane] : Items) {
    const std::string what = "Items." + std::to_string(id);
    if (plane.Id != id) {
      notes.Add(what + ".Id " + std::to_string(plane.Id) + " differs from its key, set to the key");
      plane.Id = id;
    }
    plane.level = Clamp(plane.level, 0, SaveLimits::MaxAircraftLevel(), what + ".level", notes);
  }
  // Checked after unknown entries are dropped, so it also covers a list that has just become
  // empty. PlayerData::RepairPlaneInUse falls back to this aircraft and relies on it being owned.
  if (!Items.ContainsKey(SaveLimits::kFirstAircraft)) {
    notes.Add("aircraft " + std::to_string(SaveLimits::kFirstAircraft) + " is missing, added at level 0");
    Items.Set(SaveLimits::kFirstAircraft, Plane(SaveLimits::kFirstAircraft));
  }
}

// ---- WeaponInfo ----

void WeaponInfo::Save() const { SaveRecord(*this); }
LoadOutcome WeaponInfo::Load() { return LoadRecord(*this); }
std::string WeaponInfo::ToJson() const { return SaveJson::ToText(*this); }

void WeaponInfo::Repair(RepairNotes& notes) {
  // No weapon is put back, so this list, unlike the aircraft, can end up empty.
  DropUnknownKeys(Items, SaveLimits::IsWeapon, "Items weapon", notes);
  for (auto& [id, weapon] : Items) {
    if (weapon.Id != id) {
      notes.Add("Items." + std::to_string(id) + ".Id " + std::to_string(weapon.Id) +
                " differs from its key, set to the key");
      weapon.Id = id;
    }
  }
}

// ---- RewardInfo ----

void RewardInfo::Save() const { SaveRecord(*this); }
LoadOutcome RewardInfo::Load() { return LoadRecord(*this); }
std::string RewardInfo::ToJson() const { return SaveJson::ToText(*this); }

void RewardInfo::Repair(RepairNotes& notes) {
  // The upper limit itself is a valid value and stays.
  GoldRewardNum = Clamp(GoldRewardNum, 0, SaveLimits::kRewardStepsDone, "GoldRewardNum", notes);
  ActorRewardNum = Clamp(ActorRewardNum, 0, SaveLimits::kRewardStepsDone, "ActorRewardNum", notes);
  // The upper limit is excluded here, and a bad value goes to 0 instead of the nearest valid type.
  if (ActorType < 0 || ActorType >= SaveLimits::kRewardActorTypes) {
    notes.Add("ActorType " + std::to_string(ActorType) + " is not a unit type of the offer, set to 0");
    ActorType = 0;
  }
  // 0 is accepted as no character. The effects belong to the character's offer, so they are
  // cleared with it and the loop below finds nothing.
  if (SkillActorId != 0 && !SaveLimits::IsCharacter(SkillActorId)) {
    notes.Add("SkillActorId " + std::to_string(SkillActorId) + " is unknown, the trainer's offer is cleared");
    SkillActorId = 0;
    SkillEffectIds.clear();
  }
  std::vector<int32_t> offers;
  for (int32_t effectId : SkillEffectIds) {
    if (!SaveLimits::IsEffect(effectId)) {
      // Tested before the limit, so an unknown effect does not use up one of the kTrainerOffers
      // places; the first known ones are kept in their stored order.
      notes.Add("SkillEffectIds effect " + std::to_string(effectId) + " is unknown, dropped");
    } else if (offers.size() >= static_cast<size_t>(SaveLimits::kTrainerOffers)) {
      notes.Add("SkillEffectIds holds more than " + std::to_string(SaveLimits::kTrainerOffers) +
                " offers, " + std::to_string(effectId) + " dropped");
    } else {
      offers.push_back(effectId);
    }
  }
  SkillEffectIds = std::move(offers);
}

}  // namespace PlayerDataClass
