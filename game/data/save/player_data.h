#pragma once
// PlayerData: the player's progress for the whole process. It owns the seven saved records and
// a few values that last only while the game runs. Init builds a new player's records and lays
// the saved ones over them, once per process; each record's Save writes it at once (durably);
// SaveAll writes all of them and flushes, at quit.
//
// Every subsystem reads and changes the records through these public fields and calls the
// changed record's Save right after. An action that changes several records (a payment and what
// it buys) saves them inside one engine::Prefs::Transaction, so a crash keeps both or neither.
#include <cstdint>
#include <string>

#include "game/data/save/ordered_map.h"
#include "game/data/save/records.h"

class PlayerData {
 public:
  PlayerData() = delete;

  static inline bool Loaded = false;
  static inline PlayerDataClass::AccountInfo Account;
  static inline PlayerDataClass::BattleInfo Battle;
  static inline PlayerDataClass::ActorInfo Actors;
  static inline PlayerDataClass::TrainingInfo Training;
  static inline PlayerDataClass::PlaneInfo Planes;
  static inline PlayerDataClass::WeaponInfo Weapons;
  static inline PlayerDataClass::RewardInfo Reward;
  static inline int CurrStageLv = 0;
  static inline std::string BeforeBattleGold;
  static inline PlayerDataClass::OrderedMap<int32_t, int32_t> DeadActors1;
  static inline PlayerDataClass::OrderedMap<int32_t, int32_t> DeadActors2;
  static inline PlayerDataClass::OrderedMap<int32_t, int32_t> DeadActors3;
  static inline int UnlockCharacter = 0;
  static inline bool FirstRun = true;

  // Builds a new player's records and, unless forced, lays the saved ones over them. Without
  // force it does nothing once Loaded is set. The settings store must be open.
  static void Init(bool forceCreate);
  // Lays every saved record over the current one, repairs what the records must agree on, and
  // logs a summary. A record that cannot be read keeps its values; the others still load.
  static void LoadAll();
  // Writes every record in one commit and flushes the settings store.
  static void SaveAll();

  // Creates and registers an owned unit of that character in that board slot, level 0. Saves
  // nothing. The reference stays valid until the unit is removed from Actors.Items.
  static PlayerDataClass::Actor& NewActorItem(uint32_t _cfgId, int _index);
  // The level at which the shop sells that character: its highest level minus 3, at least 0.
  static int GetActorBuyLevel(int cfgId);
  // True when the stage being played is the next one to clear.
  static bool IsNewestStage();

  // Tests only: back to the state at process start (not loaded, no records, empty maps).
  static void ResetForTests();

 private:
  static void CreateNewPlayer();
  static void RepairIdSeed();
  static void RepairPlaneInUse();
};
