#pragma once
// A spawn point inside a ground block, with a box whose size gives the area a group lands in. Its
// row of 对象组生成 lists weighted object groups; each time it fires it picks one, places the
// group's template at a random point of its area and lets the group's SpawnGroup create the
// members. The block decides when a spawner may fire and lists what it created; the spawner
// decides whether its countdown, interval and count allow a spawn now.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/data/tables/cells.h"

class Actor;
class AttackableObject;
class Bonus;
class StageManager;

// A malformed 对象组权重 cell: the one configuration error of the game that raises.
class SpawnTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Spawner : public engine::ComponentOf<Spawner> {
 public:
  static constexpr const char* kTypeName = "Spawner";

  int m_GroupId = 1;
  bool m_IsBoss = false;
  bool m_IsStoryOnly = false;
  int m_GenerateCount = 1;
  std::string m_VariableKey;
  int m_Variable = 0;
  float m_Interval = 0;
  float m_CountDown = 0;

  int GroupId() const { return m_GroupId; }
  bool IsBoss() const { return m_IsBoss; }
  bool IsStoryOnly() const { return m_IsStoryOnly; }
  int GenerateCount() const { return m_GenerateCount; }
  const std::string& VariableKey() const { return m_VariableKey; }
  int Variable() const { return m_Variable; }
  float Interval() const { return m_Interval; }
  float CountDown() const { return m_CountDown; }
  const std::vector<ConfigTables::Cells::WeightedEntry>& GroupIdWeights() const { return groupIdWeightsDict; }
  int TotalWeight() const { return totalWeight; }
  // Game time of the last spawn or of the countdown's start; none before either.
  std::optional<double> LastSpawnTime() const { return lastSpawnTime; }

  // Parses the group row; returns the group ids it may spawn (0 excluded), in table order.
  // Throws SpawnTableError for a malformed piece (the pieces before it stay added).
  std::vector<int> Initialize();
  // The same from a 对象组权重 cell (Initialize's second half).
  std::vector<int> InitializeFrom(std::string_view cell);
  // One attempt to fire; appends what the group created. True: fired, or nothing left to spawn.
  bool Spawn(StageManager* sm, std::vector<Actor*>& enemies, std::vector<Bonus*>& bonuses,
             std::vector<AttackableObject*>& neutrals);
  // A weighted pick among the group ids (the first entry wins one value more than its weight).
  int RandomGroupId() const;
  engine::Vector3 RandomPosition() const;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // The 对象组权重 cell of the spawner's group row, or null when the table has no such row.
  virtual const std::string* WeightCell() const;

 private:
  engine::BoxCollider* boxCollider = nullptr;
  std::vector<ConfigTables::Cells::WeightedEntry> groupIdWeightsDict;  // in the cell's order
  int totalWeight = 0;
  std::optional<double> lastSpawnTime;
};

class SpawnGroup : public engine::ComponentOf<SpawnGroup> {
 public:
  static constexpr const char* kTypeName = "SpawnGroup";

  std::vector<engine::Ref<engine::GameObject>> m_Points;
  std::vector<engine::Ref<engine::GameObject>> m_Prefabs;

  // Creates the members at their points turned by `rotation` degrees about z and sorts them by
  // tag into the lists.
  void Initialize(float rotation, std::vector<Actor*>& actors, std::vector<Bonus*>& bonuses,
                  std::vector<AttackableObject*>& neutrals, StageManager* stageManager);

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_Points", m_Points);
    v.Field("m_Prefabs", m_Prefabs);
  }
};
