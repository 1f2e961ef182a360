/*
 * Turns a spawner's weighted table cell into objects in the battle. Initialization parses the cell
 * into id and weight pairs and their sum; each later Spawn call tests countdown, count and
 * interval, draws an id, finds its template in the stage manager and places a copy near the
 * spawner. The SpawnGroup on that copy creates the members, binds them to the stage and sorts them
 * by tag into the caller's lists. Parsing has to come before the first Spawn, since without
 * weights the draw gives id 0.
 */
#include "game/stage/spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/stage_manager.h"
#include "game/units/base/actor.h"

namespace {
using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;
}  // namespace

void Spawner::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_GroupId", m_GroupId);
  v.Field("m_IsBoss", m_IsBoss);
  v.Field("m_IsStoryOnly", m_IsStoryOnly);
  // Spawn lowers this count and clears m_CountDown, so a later visit sees what is left, not the
  // configured values.
  v.Field("m_GenerateCount", m_GenerateCount);
  v.Field("m_VariableKey", m_VariableKey);
  v.Field("m_Variable", m_Variable);
  v.Field("m_Interval", m_Interval);
  v.Field("m_CountDown", m_CountDown);
}

std::vector<int> Spawner::Initialize() {
  setEnabled(false);
  boxCollider = GetComponent<engine::BoxCollider>();
  // The box is kept for its size alone, which RandomPosition reads.
  if (boxCollider) boxCollider->setEnabled(false);
  if (m_GroupId == 0) return {};
  const std::string* cell = WeightCell();
  if (!cell) {
    engine::Log::Error("在'对象组生成'表中找不到组数据, groupId = " + std::to_string(m_GroupId));
    return {};
  }
  return InitializeFrom(*cell);
}

const std::string* Spawner::WeightCell() const {
  const ConfigData::对象组生成Data* row = ConfigTables::对象组生成::Items.Find(m_GroupId);
  return row ? &row->对象组权重 : nullptr;
}

// From the cell "101,30;0,70" both entries are kept, the sum becomes 100 and only 101 is returned.
// Entries add to those already there, so a second call with the same cell throws on its first id
// as a duplicate.
std::vector<int> Spawner::InitializeFrom(std::string_view cell) {
  std::vector<int> result;
  const std::string group = std::to_string(m_GroupId);
  int index = 0;
  for (std::string_view piece : Split(cell, ';')) {
    const std::string at = "groupId = " + group + ", index = " + std::to_string(index);
    auto parts = Split(piece, ',');
    if (parts.size() != 2) throw SpawnTableError("'对象组生成'表中出现格式错误, " + at + ", info = " + std::string(piece));
    int id = 0, weight = 0;
    if (!ParseInt(parts[0], id)) throw SpawnTableError("'对象组生成'表中id解析错误, " + at + ", id = " + std::string(parts[0]));
    if (!ParseInt(parts[1], weight)) throw SpawnTableError("'对象组生成'表中权重解析错误, " + at + ", 权重 = " + std::string(parts[1]));
    if (std::any_of(groupIdWeightsDict.begin(), groupIdWeightsDict.end(), [id](const auto& e) { return e.id == id; }))
      throw SpawnTableError("'对象组生成'表中出现重复的id, " + at + ", id = " + std::string(parts[0]));
    groupIdWeightsDict.push_back({id, weight});
    totalWeight += weight;
    if (id != 0) result.push_back(id);
    ++index;
  }
  return result;
}

// The one weighted draw of the game: r from 0 to total - 1, the entry after whose weight r is 0
// or less wins.
int Spawner::RandomGroupId() const { return totalWeight == 0 ? 0 : ConfigTables::Cells::DrawWeighted(groupIdWeightsDict); }

engine::Vector3 Spawner::RandomPosition() const {
  // A 4 by 2 box on a spawner at (10, 3) gives x from 8 to 12 and y from 2 to 4. Without a box the
  // result is the spawner's own point.
  const engine::Vector3 p = gameObject()->transform().position();
  const engine::Vector3 size = boxCollider ? boxCollider->size : engine::Vector3{};
  const float dx = engine::Random::Range(-size.x / 2, size.x / 2);
  const float dy = engine::Random::Range(-size.y / 2, size.y / 2);
  return {p.x + dx, p.y + dy, p.z};
}

bool Spawner::Spawn(StageManager* sm, std::vector<Actor*>& enemies, std::vector<Bonus*>& bonuses,
                    std::vector<AttackableObject*>& neutrals) {
  const double now = engine::Time::time();
  // The countdown starts at the first attempt. With countdown 3, interval 2 and count 2, a first
  // call at 10 only stores the time, calls at 13 and 15 spawn, and later ones return true without
  // spawning.
  if (m_CountDown > 0) {
    if (!lastSpawnTime) {
      lastSpawnTime = now;
      return false;
    }
    if (now - *lastSpawnTime < m_CountDown) return false;
    m_CountDown = 0;
  } else {
    if (m_GenerateCount <= 0) return true;
    if (lastSpawnTime && now - *lastSpawnTime < m_Interval) return false;
  }
  const int id = RandomGroupId();
  const auto* slot = sm ? sm->EnemyPrefabs.Find(id) : nullptr;
  const engine::GameObject* prefab = slot ? slot->Get() : nullptr;
  // Leaving here keeps the stored time and the count, so an id without a template uses up nothing
  // and the next call draws again. A null sm also ends here, which is why sm is used unchecked
  // below.
  if (!prefab) return false;
  // A spawner too close to the camera, or behind it, is itself moved ahead. This has to precede
  // RandomPosition, which reads the moved transform.
  if (const CameraController* cam = sm->GetCameraController()) {
    engine::Transform& t = gameObject()->transform();
    const engine::Vector3 p = t.position();
    const float cx = cam->X();
    if (p.x - cx < Cfg::SpawnerCameraDistance) t.setPosition({cx + Cfg::SpawnerCameraDistance, p.y, p.z});
  }
  lastSpawnTime = now;
  --m_GenerateCount;
  // The group stays unturned and the spawner's angle goes to the members, so the layout is the
  // template's while each member is turned.
  engine::GameObject* group = engine::Instantiate(*prefab, RandomPosition(), {0, 0, 0});
  const float rotation = gameObject()->transform().localEulerAngles().z;
  if (SpawnGroup* spawnGroup = group->GetComponent<SpawnGroup>())
    spawnGroup->Initialize(rotation, enemies, bonuses, neutrals, sm);
  else
    engine::Log::Error("对象组 " + std::to_string(id) + " 的模板没有 SpawnGroup; nothing spawned");
  engine::Destroy(group);
  return true;
}

namespace {

// Binds a unit and the units it carries, routing the carried ones by their tags.
void BindUnit(Actor* actor, std::vector<Actor*>& actors, std::vector<AttackableObject*>& neutrals, StageManager* sm,
              bool asNeutral) {
  std::vector<Actor*> carried = actor->InitStageData(sm);
  if (asNeutral) neutrals.push_back(actor);
  else actors.push_back(actor);
  for (Actor* c : carried) {
    if (!c) continue;
    // The list returned here is dropped, so units carried by a carried unit are not listed. One
    // with neither tag is bound but not listed.
    c->InitStageData(sm);
    const std::string& tag = c->gameObject()->tag;
    if (tag == "Evil") actors.push_back(c);
    else if (tag == "Neutral") neutrals.push_back(c);
  }
}

}  // namespace

void SpawnGroup::Initialize(float rotation, std::vector<Actor*>& actors, std::vector<Bonus*>& bonuses,
                            std::vector<AttackableObject*>& neutrals, StageManager* stageManager) {
  // Prefab i goes with point i, so unequal lengths create nothing. Spawn has already taken one off
  // its count by then.
  if (m_Prefabs.size() != m_Points.size()) {
    engine::Log::Error("SpawnGroup配置错误, 生成物数量与位置数量不匹配. m_Prefabs.Length = " + std::to_string(m_Prefabs.size()) +
                       ", m_Points.Length = " + std::to_string(m_Points.size()));
    return;
  }
  for (size_t i = 0; i < m_Prefabs.size(); ++i) {
    const engine::GameObject* prefab = m_Prefabs[i].Get();
    const engine::GameObject* point = m_Points[i].Get();
    if (!prefab) {
      engine::Log::Error("SpawnGroup配置错误, m_Prefabs[" + std::to_string(i) + "] 为空");
      continue;
    }
    // A missing point falls back to the group's own position, while a missing prefab skips just
    // that member.
    const engine::Vector3 at = point ? point->transform().position() : gameObject()->transform().position();
    engine::GameObject* member = engine::Instantiate(*prefab, at, {0, 0, rotation});
    const std::string& tag = member->tag;
    Actor* actor = member->GetComponent<Actor>();
    if (tag == "Evil") {
      if (actor) BindUnit(actor, actors, neutrals, stageManager, false);
    } else if (tag == "Neutral") {
      // Bonus is tested first, so a neutral object that is also an Actor is handled as a pick-up.
      if (Bonus* bonus = member->GetComponent<Bonus>()) {
        // A placed gold pick-up is gone as soon as it is shown: it is never listed.
        const bool gold = bonus->Type() == Bonus::BonusType::Gold;
        bonus->Show(stageManager);
        if (!gold) bonuses.push_back(bonus);
      } else if (actor) {
        BindUnit(actor, actors, neutrals, stageManager, true);
      }
    }
  }
}
