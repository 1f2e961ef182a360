#include "game/data/save/player_data.h"

#include <algorithm>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/helper.h"
#include "game/data/save/save_limits.h"

using namespace PlayerDataClass;

void PlayerData::Init(bool forceCreate) {
  if (!forceCreate && Loaded) return;
  CreateNewPlayer();
  if (!forceCreate) LoadAll();
  Loaded = true;
  BeforeBattleGold = Account.Gold;
}

void PlayerData::CreateNewPlayer() {
  Account = AccountInfo();
  Account.UUID = engine::NewGuidText();
  Account.StageLv = 0;
  Account.Gold = Helper::GetBigNumberStr(1000);
  Account.Diamond = Helper::GetBigNumberStr(20000);
  Account.IdSeed = 0;

  Battle = BattleInfo();  // aircraft 1, cape 1, 15 goblins, 5 a squad, no squads yet

  Actors = ActorInfo();
  NewActorItem(10101, 0);
  NewActorItem(10101, 1);
  NewActorItem(10102, 2);
  NewActorItem(10102, 3);
  NewActorItem(10103, 4);
  NewActorItem(10103, 5);

  Training = TrainingInfo();

  Planes = PlaneInfo();
  Planes.Items.Set(1, Plane(1));

  Reward = RewardInfo();

  Weapons = WeaponInfo();
  for (int32_t id : {1, 2, 3}) Weapons.Items.Set(id, Weapon(id));
}

void PlayerData::LoadAll() {
  Account.Load();
  Battle.Load();
  Actors.Load();
  Training.Load();
  Planes.Load();
  Weapons.Load();
  Reward.Load();
  RepairIdSeed();
  RepairPlaneInUse();
  engine::Log::Info("Load data complete. Player=" + Account.UUID + ", StageLv=" + std::to_string(Account.StageLv) +
                    ", Gold=" + Helper::NumberToUnitNumber(Account.Gold));
}

// New units take IdSeed as their key, so it must be above every unit already owned (a crash
// between saving the roster and the account can leave it behind).
void PlayerData::RepairIdSeed() {
  uint32_t needed = 0;
  for (const auto& [uid, actor] : Actors.Items) needed = std::max(needed, uid + 1);
  if (Account.IdSeed >= needed) return;
  engine::Log::Error("repair save data field=AccountInfo, IdSeed " + std::to_string(Account.IdSeed) +
                     " is not above every owned unit, set to " + std::to_string(needed));
  Account.IdSeed = needed;
}

// The battle flies the aircraft in use from the hangar's list; one the player does not own (a
// damaged entry, or the two records saved at different times) falls back to the first aircraft,
// which every player owns.
void PlayerData::RepairPlaneInUse() {
  if (Planes.Items.ContainsKey(Battle.PlaneId)) return;
  engine::Log::Error("repair save data field=BattleInfo, PlaneId " + std::to_string(Battle.PlaneId) +
                     " is not an owned aircraft, set to " + std::to_string(SaveLimits::kFirstAircraft));
  Battle.PlaneId = SaveLimits::kFirstAircraft;
}

void PlayerData::SaveAll() {
  {
    // One commit for the seven records: they are saved as one moment of play.
    engine::Prefs::Transaction together;
    Account.Save();
    Battle.Save();
    Actors.Save();
    Training.Save();
    Planes.Save();
    Weapons.Save();
    Reward.Save();
  }
  engine::Prefs::Flush();
  engine::Log::Info("Save All complete.");
}

Actor& PlayerData::NewActorItem(uint32_t _cfgId, int _index) {
  uint32_t uid = Account.IdSeed;
  while (Actors.Items.ContainsKey(uid)) ++uid;  // never reuse the key of an owned unit
  Account.IdSeed = uid + 1;
  Actor& actor = Actors.Items.Set(uid, Actor(uid, _cfgId, _index, 0));
  Actors.HistoryLevel.TryAdd(_cfgId, 0);
  return actor;
}

int PlayerData::GetActorBuyLevel(int cfgId) {
  const uint32_t highest = Actors.HistoryLevel.TryAdd(static_cast<uint32_t>(cfgId), 0);
  return static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(highest) - 3));
}

bool PlayerData::IsNewestStage() { return CurrStageLv == Account.StageLv + 1; }

void PlayerData::ResetForTests() {
  Loaded = false;
  Account = AccountInfo();
  Battle = BattleInfo();
  Actors = ActorInfo();
  Training = TrainingInfo();
  Planes = PlaneInfo();
  Weapons = WeaponInfo();
  Reward = RewardInfo();
  CurrStageLv = 0;
  BeforeBattleGold.clear();
  DeadActors1.Clear();
  DeadActors2.Clear();
  DeadActors3.Clear();
  UnlockCharacter = 0;
  FirstRun = true;
}
