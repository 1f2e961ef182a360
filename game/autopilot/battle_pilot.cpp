#include "game/autopilot/battle_pilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene/game_app.h"
#include "game/core/cfg.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/stage_manager.h"
#include "game/units/base/actor.h"
#include "game/ui/battle/battle_end_panel.h"

namespace AutopilotSteps {

namespace {
using engine::KeyCode;
// Where the pilot keeps the aircraft: this far above the ground's top and ahead of the view's centre.
constexpr float kCruiseHeight = -8;
constexpr float kClearance = 3;
constexpr float kStoneSpeed = 25;
// A ram is taken when ramming the enemy down costs at most this share of the health left.
constexpr float kCheapRamShare = 0.3f;
constexpr float kLastRamShare = 0.8f;
constexpr float kUnderfoot = 15;
constexpr float kRamReach = 45;
constexpr float kFrontOffset = 20;
constexpr float kDeadBand = 2;
constexpr float kReachAhead = 70;
constexpr float kShooterReach = 40;
constexpr float kBandBerth = 3;
struct Band {
  float bottom, top;
};
}  // namespace

void Battle::Enter(std::any param) {
  const int* stage = std::any_cast<int>(&param);
  stage_ = stage ? *stage : 0;
  outcome_.clear();
  keyDown_ = pressed_ = videoPressed_ = endless_ = false;
  threats_.Reset();
}

std::string Battle::EndlessResult() const {
  return "endless road played, " + std::to_string(blocks_) + " blocks placed, " + std::to_string(kills_) + " kills, gold " +
         std::to_string(gold_) + ",";
}

void Battle::Hold(bool left, bool right, bool up, bool down) {
  engine::Input::SetKey(KeyCode::A, left);
  engine::Input::SetKey(KeyCode::D, right);
  engine::Input::SetKey(KeyCode::W, up);
  engine::Input::SetKey(KeyCode::S, down);
  keyDown_ = left || right || up || down;
}

// Where a dropped stone lands: it leaves at about the aircraft's speed plus its own and falls
// under gravity, so from `height` above its target it travels this far ahead.
float DropReach(float speed, float height) { return speed * std::sqrt(2 * std::max(0.0f, height) / -Cfg::Gravity); }

// What ramming this enemy down costs the aircraft: each ram hits back with the enemy's weight
// and attack against the armour, and takes as many rams as the enemy's health needs.
float RamCost(const Plane& plane, const AttackableObject& e) {
  const Actor* actor = const_cast<AttackableObject&>(e).AsActor();
  const float attack = actor ? actor->AtkValue() : 0;
  const float back = std::max(1.0f, e.weight * Cfg::CollisionRatio * attack - plane.armor);
  const float blow = std::max(1.0f, plane.weight * Cfg::CollisionRatio * plane.Attack() - e.armor);
  return back * std::ceil(std::max(1.0f, e.currentHp) / blow);
}

// The enemies standing, where each is along the way and what ramming it down costs: the same
// for every crowd looked at in a frame.
struct Standing {
  float x, cost;
};
void StandingOf(const StageManager& battle, const Plane& plane, std::vector<Standing>& out) {
  out.clear();
  for (const auto& ref : battle.Enemies) {
    const AttackableObject* o = ref.Get();
    if (o && !o->dead && o->IsInit) out.push_back({o->position().x, RamCost(plane, *o)});
  }
}

// A ram into a crowd meets every one standing there: the cost of ramming all of them down.
float CrowdRamCost(const std::vector<Standing>& standing, const Plane& plane, const AttackableObject& e) {
  float cost = 0;
  const float x = e.position().x;
  for (const Standing& o : standing)
    if (std::fabs(o.x - x) < 2 * plane.Radius) cost += o.cost;
  return cost;
}

// Archers, javelin throwers and wizards hit from afar: anything whose attack reaches this far.
bool IsShooter(const AttackableObject& e) {
  const Actor* actor = const_cast<AttackableObject&>(e).AsActor();
  return actor && actor->AtkRadius() >= kShooterReach;
}

// How low and how high the aircraft's position may go over the stretch it may cover next: off the
// ground and under a cave's roof by a frame's move more than the sphere's touch (a touch bounces
// the aircraft back to the middle line, out of the player's hands).
Band FreeBand(const Plane& plane) {
  const engine::Vector3 p = plane.position();
  const float r = static_cast<float>(plane.m_Radius);
  float ground = -1e9f, roof = plane.TopLimit();
  for (float ahead : {-10.0f, 10.0f, 30.0f}) {
    const engine::Vector3 from{p.x + ahead, p.y, p.z};
    if (auto hit = engine::Physics::Raycast(from, {0, -1, 0}, 200, plane.m_GroundLayer)) ground = std::max(ground, hit->point.y);
    if (auto hit = engine::Physics::Raycast(from, {0, 1, 0}, 200, plane.m_CeilLayer)) roof = std::min(roof, hit->point.y);
  }
  return {ground + r + kBandBerth, roof - r - kBandBerth};
}

// Where the aircraft can go from here: the stick's window scrolling with the camera, the band
// between ground and roof (or just where it is, when a push has taken it outside).
BattleDodge::Flight FlightOf(const Plane& plane, const CameraController& cam, const Band& band) {
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 p = plane.position();
  BattleDodge::Flight flight;
  flight.at = {p.x, p.y};
  flight.speed = plane.Speed();
  const engine::Vector3 scroll = cam.Velocity();
  if (dt > 0) flight.scroll = {scroll.x / dt, scroll.y / dt};
  flight.back = cam.X() + plane.BackLimit();
  flight.front = cam.X() + plane.FrontLimit();
  flight.bottom = std::min(p.y, band.bottom);
  flight.top = std::max(p.y, band.top);
  return flight;
}

// Keys held toward the place to be. A light enemy near the path is rammed (a ram costs it far
// more than the aircraft); heavy ones are shot from a spot where the machine gun's falling
// stones land on them, above their heads and before them; otherwise the nearest crate or barrel
// within reach, or a cruising spot near the front.
void Battle::Steer(const StageManager& battle) {
  const Plane* plane = battle.GetPlane();
  const CameraController* cam = battle.GetCameraController();
  const auto state = battle.States();
  if (state == StageManager::StageManagerStates::Tutorial) {
    Hold(false, !keyDown_, false, false);  // a tap on the stick ends the lesson
    return;
  }
  if (!plane || !cam || plane->states != Plane::PlaneStates::Controlled || !battle.IsPlaying()) {
    if (keyDown_) Hold(false, false, false, false);
    return;
  }
  const engine::Vector3 p = plane->position();
  const float r = plane->Radius;
  const float back = cam->X() + plane->BackLimit(), front = cam->X() + plane->FrontLimit();
  const Band band = FreeBand(*plane);
  engine::Vector2 target{cam->X() + kFrontOffset, kCruiseHeight};
  float floor = kCruiseHeight;
  const AttackableObject *heavy = nullptr, *light = nullptr, *shooter = nullptr;
  // (the lists are kept from frame to frame for their room)
  thread_local std::vector<const AttackableObject*> heavies;
  heavies.clear();
  thread_local std::vector<Standing> standing;
  StandingOf(battle, *plane, standing);
  for (const auto& ref : battle.Enemies) {
    const AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsInit) continue;
    const engine::Vector3 q = e->position();
    if (q.x < back || q.x > front + kReachAhead) continue;
    // An enemy too close for the falling stones to reach is rammed while that can be survived
    // (and only where the aircraft can fly: not past the front of the view).
    const bool underfoot = q.x - p.x < kUnderfoot;
    const float cost = CrowdRamCost(standing, *plane, *e);
    if (q.x <= front - r && cost <= plane->currentHp * (underfoot ? kLastRamShare : kCheapRamShare)) {
      if (!light || std::fabs(q.x - p.x) < std::fabs(light->position().x - p.x)) light = e;
      continue;
    }
    // Above the heads of the heavy ones, out of reach of their blows.
    const Actor* actor = const_cast<AttackableObject*>(e)->AsActor();
    // (a boss leaps at what flies over it: twice the berth)
    const float reach = (actor && !IsShooter(*e) ? actor->AtkRadius() + e->Radius : 0) * (actor && actor->IsBoss() ? 2.0f : 1.0f);
    if (q.x > p.x - 3 * r - reach && q.x < p.x + kReachAhead) floor = std::max(floor, q.y + e->Height + r + kClearance + reach);
    heavies.push_back(e);
    if (!heavy || q.x < heavy->position().x) heavy = e;
    // A shooter that has the aircraft in its sights (it looks left only) is the first to go.
    if (IsShooter(*e) && q.x >= p.x && (!shooter || q.x < shooter->position().x)) shooter = e;
  }
  if (shooter) heavy = shooter;
  // A ram flies low: not while a heavy one stands on the way there.
  if (light) {
    const float lo = std::min(p.x, light->position().x) - 3 * r, hi = std::max(p.x, light->position().x) + 3 * r;
    for (const AttackableObject* h : heavies)
      if (h->position().x >= lo && h->position().x <= hi) {
        light = nullptr;
        if (!heavy) heavy = h;
        break;
      }
  }
  if (light && std::fabs(light->position().x - p.x) < kRamReach) {
    const engine::Vector3 q = light->position();
    // Just low enough for the ram to meet: the aircraft's round body within reach of the enemy's
    // middle, (half its height + its radius) / 2 + the aircraft's radius.
    const float reach = (light->Height * 0.5f + light->Radius) * 0.5f + r;
    target = {q.x, q.y + light->Height * 0.5f + reach - kClearance};
    if (heavy && std::fabs(heavy->position().x - q.x) < 3 * r) target.y = std::max(target.y, floor);
  } else if (heavy) {
    const engine::Vector3 q = heavy->position();
    const float aim = q.y + heavy->Height * 0.5f;
    const float speed = plane->Speed() + kStoneSpeed;
    // The height at which the stones land at the present distance, kept over the heads; from
    // there the spot is as far before the enemy as they carry.
    const float d = std::max(0.0f, q.x - p.x);
    const float wanted = aim + 0.5f * -Cfg::Gravity * (d / speed) * (d / speed);
    target.y = std::clamp(wanted, floor, band.top);
    target.x = q.x - DropReach(speed, target.y - aim);
  } else if (light) {
    target.x = light->position().x - kRamReach / 2;
  } else {
    target.y = floor;
  }
  // Crates and barrels are fetched when no enemy needs seeing to.
  const bool busy = (light && std::fabs(light->position().x - p.x) < kRamReach) || (heavy && heavy->position().x < p.x + 2 * kReachAhead);
  if (!busy) {
    float best = kReachAhead;
    for (const auto& ref : battle.Bonuses) {
      const Bonus* b = ref.Get();
      if (!b || b->Type() == Bonus::BonusType::Gold || b->States() == Bonus::BonusStates::Unused) continue;
      const engine::Vector3 q = b->gameObject()->transform().position();
      const float ahead = q.x - p.x;
      if (ahead < -10 || ahead > best || q.x > front || q.y < floor - 2 * r) continue;
      best = ahead;
      target = {q.x, std::max(q.y, floor)};
    }
  }
  target.x = std::clamp(target.x, back + r, front - r);
  target.y = std::clamp(target.y, band.bottom, std::max(band.bottom, band.top));
  const BattleDodge::Keys wanted{p.x > target.x + kDeadBand, p.x < target.x - kDeadBand, p.y < target.y - kDeadBand,
                                 p.y > target.y + kDeadBand};
  const bool ramming = light && std::fabs(light->position().x - p.x) < kRamReach;
  const BattleDodge::Keys keys = Dodge(battle, FlightOf(*plane, *cam, band), wanted, ramming ? light->Id() : BattleDodge::kNoRam);
  Hold(keys.left, keys.right, keys.up, keys.down);
}

// The wanted keys, changed where they would fly into something thrown or flying at the aircraft.
BattleDodge::Keys Battle::Dodge(const StageManager& battle, const BattleDodge::Flight& flight, const BattleDodge::Keys& wanted,
                                uint32_t rammed) {
  const Plane* plane = battle.GetPlane();
  const std::vector<BattleDodge::Threat>& threats =
      threats_.Read(battle, static_cast<float>(plane->m_Radius), engine::Time::deltaTime(), rammed);
  return BattleDodge::Choose(flight, threats, wanted);
}

// A tap on the first repair slot that shows a fault.
void Battle::Repair(const StageManager& battle) {
  const BattlePanel* hud = battle.GetBattlePanel();
  FaultPanel* faults = hud ? hud->GetFaultPanel() : nullptr;
  if (!faults || !faults->Shown()) return;
  for (int i = 0; i < FaultPanel::kSlotCount; ++i) {
    FaultPanel::FaultHandler& slot = faults->Handler(i);
    if (!slot.IsBound()) continue;
    if (owner.Press(slot.btn.Get())) return;
  }
}

// The battle scene holds one stage manager: the one found last, while it lives and its object is
// active in this scene, spares a search of the whole scene every frame.
const StageManager* BattleOf(const engine::Scene* scene) {
  static engine::Ref<StageManager> last;
  if (StageManager* m = last.Get(); m && m->scene() == scene && m->gameObject()->activeInHierarchy()) return m;
  StageManager* found = scene->FindObjectOfType<StageManager>();
  last = found;
  return found;
}

void Battle::Update() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return;
  if (scene->name() != GameApp::kBattleScene) {
    if (keyDown_) Hold(false, false, false, false);
    owner.ChangeStatus(Autopilot::AutopilotStates::BackToMenu,
                       Autopilot::BattleReport{stage_, outcome_.empty() ? "left" : outcome_});
    return;
  }
  const StageManager* battle = BattleOf(scene);
  if (!battle) return;
  if (stage_ == 0) stage_ = battle->StageId();
  Steer(*battle);
  Repair(*battle);
  const auto state = battle->States();
  if (state == StageManager::StageManagerStates::Infinite) {
    endless_ = true;
    blocks_ = battle->TotalBlockCount();
    kills_ = battle->KillEnemyCount;
    gold_ = battle->GoldValue;
  }
  if (state != StageManager::StageManagerStates::Finish && state != StageManager::StageManagerStates::Over) return;
  if (keyDown_) Hold(false, false, false, false);
  outcome_ = state == StageManager::StageManagerStates::Finish ? "won" : "lost";
  LeaveByEndPanel(*battle);
}

// The end panel's video first: off a phone it pays three times the gold at once and leaves the
// battle. Should it not lead out (a notice instead), the quit once that shows.
void Battle::LeaveByEndPanel(const StageManager& battle) {
  const BattleEndPanel* end = battle.GetBattleEndPanel();
  if (pressed_ || !end) return;
  if (!videoPressed_) videoPressed_ = owner.Press(end->m_PlayVideoBtn.Get());
  else pressed_ = owner.Press(end->m_QuitBtn.Get());
}

std::string Battle::Waiting() const {
  if (pressed_) return "the way out of the battle after the end panel's quit";
  if (videoPressed_) return "the way out of the battle after the end panel's video";
  if (!outcome_.empty()) return "the end panel's video button, usable";
  return "the end of the battle";
}

}  // namespace AutopilotSteps
