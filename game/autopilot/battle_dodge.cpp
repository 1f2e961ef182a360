#include "game/autopilot/battle_dodge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"
#include "game/units/flyers/enemy_bird.h"
#include "game/units/projectiles/projectiles.h"
#include "game/units/structures/enemy_fireworks.h"

namespace BattleDodge {

namespace {
constexpr float kStep = 1.0f / 40;
// Projectiles fall at this pull unless they fly straight (the bolt).
constexpr float kProjectileGravity = 100;
constexpr uint32_t kRocketKey = 1u << 31;
constexpr float kEdge = 0.5f;

// The nine choices a player has on the keys: each of the eight directions and none.
constexpr std::array<Keys, 9> kChoices{{{false, false, false, false},
                                        {false, true, false, false},
                                        {false, true, true, false},
                                        {false, false, true, false},
                                        {true, false, true, false},
                                        {true, false, false, false},
                                        {true, false, false, true},
                                        {false, false, false, true},
                                        {false, true, false, true}}};

float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// How far a choice turns from what was wanted: 0 the same, up to 2 the opposite.
float Turn(const Keys& a, const Keys& b) {
  const engine::Vector2 u = a.Direction(), v = b.Direction();
  if (Length(u) == 0 && Length(v) == 0) return 0;
  if (Length(u) == 0 || Length(v) == 0) return 1;
  return 1 - (u.x * v.x + u.y * v.y);
}
}  // namespace

engine::Vector2 Keys::Direction() const {
  const float h = left ? -1.0f : right ? 1.0f : 0.0f;
  const float v = up ? 1.0f : down ? -1.0f : 0.0f;
  if (h != 0 && v != 0) return {h * 0.70710678f, v * 0.70710678f};
  return {h, v};
}

float Threat::Distance(engine::Vector2 p, float t) const {
  const engine::Vector2 q = At(t);
  const float dy = p.y < q.y ? q.y - p.y : p.y > q.y + height ? p.y - q.y - height : 0;
  return Length({p.x - q.x, dy});
}

engine::Vector2 Flight::After(const Keys& keys, float t) const {
  const engine::Vector2 d = keys.Direction();
  const float x = at.x + (scroll.x + d.x * speed) * t, y = at.y + (scroll.y + d.y * speed) * t;
  const float shift = scroll.x * t;
  return {std::clamp(x, back + shift, std::max(back, front) + shift), std::clamp(y, bottom, std::max(bottom, top))};
}

namespace {
// The look-ahead goes on this many steps at a time (the lanes of a vector sum).
#if defined(__SSE2__)
constexpr size_t kLanes = 4;
#else
constexpr size_t kLanes = 1;
#endif

// The look-ahead's times, added up step by step, and as many more (at 0) as fill the last lanes.
struct StepTimes {
  std::vector<float> t;
  size_t count = 0;  // the real ones
  static const StepTimes& Get() {
    static const StepTimes times = [] {
      StepTimes out;
      for (float t = kStep; t <= kHorizon + 1e-4f; t += kStep) out.t.push_back(t);
      out.count = out.t.size();
      out.t.resize((out.count + kLanes - 1) / kLanes * kLanes, 0.0f);
      return out;
    }();
    return times;
  }
};

// The threats followed, laid out for the look-ahead: where each one is at every step (the same
// whichever keys are held, so worked out once for all the choices), its reach and its height.
struct Look {
  size_t n = 0;
  std::vector<float> reach, height;
  // Threat by threat, its place at each step; the filler steps are no number, which no gap or
  // strike is made of.
  std::vector<float> x, y;

  // `keep` picks the threats followed.
  template <class Keep>
  void Fill(const std::vector<Threat>& threats, Keep keep) {
    kept_.clear();
    for (const Threat& th : threats)
      if (keep(th)) kept_.push_back(&th);
    n = kept_.size();
    const StepTimes& times = StepTimes::Get();
    const size_t stride = times.t.size();
    reach.resize(n);
    height.resize(n);
    x.resize(n * stride);
    y.resize(n * stride);
    for (size_t i = 0; i < n; ++i) {
      reach[i] = kept_[i]->reach;
      height[i] = kept_[i]->height;
      Places(*kept_[i], times, x.data() + i * stride, y.data() + i * stride);
    }
  }

 private:
  // Threat::At at each step.
  static void Places(const Threat& th, const StepTimes& times, float* x, float* y) {
    size_t s = 0;
#if defined(__SSE2__)
    const __m128 ax = _mm_set1_ps(th.at.x), ay = _mm_set1_ps(th.at.y), vx = _mm_set1_ps(th.velocity.x),
                 vy = _mm_set1_ps(th.velocity.y), fall = _mm_set1_ps(0.5f * th.gravity);
    for (; s + 4 <= times.t.size(); s += 4) {
      const __m128 t = _mm_loadu_ps(times.t.data() + s);
      _mm_storeu_ps(x + s, _mm_add_ps(ax, _mm_mul_ps(vx, t)));
      _mm_storeu_ps(y + s, _mm_sub_ps(_mm_add_ps(ay, _mm_mul_ps(vy, t)), _mm_mul_ps(_mm_mul_ps(fall, t), t)));
    }
#endif
    for (; s < times.count; ++s) {
      const engine::Vector2 q = th.At(times.t[s]);
      x[s] = q.x;
      y[s] = q.y;
    }
    for (s = times.count; s < times.t.size(); ++s) x[s] = y[s] = std::numeric_limits<float>::quiet_NaN();
  }

  std::vector<const Threat*> kept_;
};

// One choice of keys followed through the look-ahead, a few steps at a time, so that the
// following can stop as soon as what it has seen settles the choice.
class Scan {
 public:
  Scan(const Flight& flight, const Look& look, const Keys& keys) : flight_(&flight), look_(&look) {
    const engine::Vector2 d = keys.Direction();
    vx_ = flight.scroll.x + d.x * flight.speed;
    vy_ = flight.scroll.y + d.y * flight.speed;
    xHigh_ = std::max(flight.back, flight.front);
    yHigh_ = std::max(flight.bottom, flight.top);
  }
  // Steps on until `settled` holds for the outlook so far (false) or the horizon is reached (true).
  template <class Settled>
  bool Run(Settled settled) {
    const StepTimes& times = StepTimes::Get();
    while (!settled(out_)) {
      if (step_ >= times.count) return true;
      Steps(times);
      step_ += kLanes;
    }
    return false;
  }
  const Outlook& outlook() const { return out_; }

 private:
  // The next steps: where the aircraft is (as Flight::After has it) and how near each threat
  // comes then. A step's strike and the nearest gap are the same whichever order the threats
  // and the steps are taken in.
  void Steps(const StepTimes& times) {
    const Flight& f = *flight_;
    const Look& look = *look_;
    if (look.n == 0) return;  // (nothing comes near, and the places hold nothing to point at)
    const size_t stride = times.t.size();
    const float* qx = look.x.data() + step_;
    const float* qy = look.y.data() + step_;
#if defined(__SSE2__)
    // (std::clamp's max then min, with the operands in the order that keeps its results)
    const __m128 t = _mm_loadu_ps(times.t.data() + step_);
    const __m128 shift = _mm_mul_ps(_mm_set1_ps(f.scroll.x), t);
    const __m128 x = _mm_add_ps(_mm_set1_ps(f.at.x), _mm_mul_ps(_mm_set1_ps(vx_), t));
    const __m128 y = _mm_add_ps(_mm_set1_ps(f.at.y), _mm_mul_ps(_mm_set1_ps(vy_), t));
    const __m128 px = _mm_min_ps(_mm_add_ps(_mm_set1_ps(xHigh_), shift), _mm_max_ps(_mm_add_ps(_mm_set1_ps(f.back), shift), x));
    const __m128 py = _mm_min_ps(_mm_set1_ps(yHigh_), _mm_max_ps(_mm_set1_ps(f.bottom), y));
    const __m128 margin = _mm_set1_ps(kMargin);
    __m128 nearest = _mm_set1_ps(out_.clearance), hits = _mm_setzero_ps();
    for (size_t i = 0; i < look.n; ++i, qx += stride, qy += stride) {
      const __m128 qyi = _mm_loadu_ps(qy), h = _mm_set1_ps(look.height[i]);
      const __m128 below = _mm_cmplt_ps(py, qyi), above = _mm_cmpgt_ps(py, _mm_add_ps(qyi, h));
      const __m128 up = _mm_sub_ps(qyi, py), down = _mm_sub_ps(_mm_sub_ps(py, qyi), h);
      const __m128 dy = _mm_or_ps(_mm_and_ps(below, up), _mm_andnot_ps(below, _mm_and_ps(above, down)));
      const __m128 dx = _mm_sub_ps(px, _mm_loadu_ps(qx));
      const __m128 gap =
          _mm_sub_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy))), _mm_set1_ps(look.reach[i]));
      nearest = _mm_min_ps(gap, nearest);  // (a gap that is no number is passed over, as std::min does)
      hits = _mm_or_ps(hits, _mm_cmplt_ps(gap, margin));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, nearest);
    for (const float lane : lanes) out_.clearance = std::min(out_.clearance, lane);
    if (const int struck = _mm_movemask_ps(hits)) {
      const float when = times.t[step_ + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(struck)))];
      if (when < out_.firstHit) out_.firstHit = when;
    }
#else
    const float t = times.t[step_];
    const float shift = f.scroll.x * t;
    const float px = std::clamp(f.at.x + vx_ * t, f.back + shift, xHigh_ + shift);
    const float py = std::clamp(f.at.y + vy_ * t, f.bottom, yHigh_);
    bool hit = false;
    for (size_t i = 0; i < look.n; ++i, qx += stride, qy += stride) {
      const float h = look.height[i];
      const float dy = py < *qy ? *qy - py : py > *qy + h ? py - *qy - h : 0;
      const float dx = px - *qx;
      const float g = std::sqrt(dx * dx + dy * dy) - look.reach[i];
      out_.clearance = std::min(out_.clearance, g);
      hit = hit || g < kMargin;
    }
    if (hit && t < out_.firstHit) out_.firstHit = t;
#endif
  }

  const Flight* flight_;
  const Look* look_;
  float vx_ = 0, vy_ = 0, xHigh_ = 0, yHigh_ = 0;
  size_t step_ = 0;
  Outlook out_;
};

constexpr auto kToTheHorizon = [](const Outlook&) { return false; };
}  // namespace

Outlook Foresee(const Flight& flight, const std::vector<Threat>& threats, const Keys& keys) {
  Look look;
  look.Fill(threats, [](const Threat&) { return true; });
  Scan scan(flight, look, keys);
  scan.Run(kToTheHorizon);
  return scan.outlook();
}

namespace {
// Pressing on past the band's edge would touch the ground or the roof and bounce.
bool PressesOnAnEdge(const Flight& flight, const Keys& k) {
  return (k.down && flight.at.y <= flight.bottom + kEdge) || (k.up && flight.at.y >= flight.top - kEdge);
}
}  // namespace

Keys Choose(const Flight& flight, const std::vector<Threat>& all, const Keys& asked) {
  Keys wanted = asked;
  if (flight.at.y <= flight.bottom + kEdge) wanted.down = false;
  if (flight.at.y >= flight.top - kEdge) wanted.up = false;
  // Only the threats that can come near the aircraft within the horizon at all are followed.
  thread_local Look look;
  const float own = (flight.speed + Length(flight.scroll)) * kHorizon;
  look.Fill(all, [&](const Threat& th) {
    const float fall = 0.5f * th.gravity * kHorizon * kHorizon;
    return th.Distance(flight.at, 0) <= own + Length(th.velocity) * kHorizon + fall + th.reach + kMargin;
  });
  if (look.n == 0) return wanted;
  // The wanted keys stand when they meet nothing: their look stops at the first strike, and
  // goes on from there should the choice that steers the same way need more of it.
  Scan ahead(flight, look, wanted);
  if (ahead.Run([](const Outlook& o) { return o.firstHit <= kHorizon; })) return wanted;
  const engine::Vector2 wantedWay = wanted.Direction();
  Keys best = wanted;
  bool bestClear = false;
  float bestTurn = 1e9f, bestHit = -1, bestGap = -1e9f;
  for (const Keys& k : kChoices) {
    if (PressesOnAnEdge(flight, k)) continue;
    const float turn = Turn(k, wanted);
    // Beside a clear choice, one that turns further from the wanted keys can only lose.
    if (bestClear && !(turn < bestTurn + 1e-4f)) continue;
    const bool turnTies = !(turn < bestTurn - 1e-4f);
    const engine::Vector2 way = k.Direction();
    Scan scan = way.x == wantedWay.x && way.y == wantedWay.y ? ahead : Scan(flight, look, k);
    // The look stops once what it has seen makes this choice lose to the best so far (a strike
    // is final once seen, and the clearance only shrinks).
    const bool seen = scan.Run([&](const Outlook& o) {
      if (bestClear) return o.firstHit <= kHorizon || (turnTies && o.clearance <= bestGap);
      if (!(o.firstHit <= kHorizon)) return false;  // it may yet stay clear
      return !(o.firstHit > bestHit - 1e-4f) || (!(o.firstHit > bestHit + 1e-4f) && o.clearance <= bestGap);
    });
    if (!seen) continue;
    const Outlook& o = scan.outlook();
    const bool clear = o.firstHit > kHorizon;
    bool better;
    if (clear != bestClear) better = clear;
    else if (clear) better = turn < bestTurn - 1e-4f || (turn < bestTurn + 1e-4f && o.clearance > bestGap);
    else better = o.firstHit > bestHit + 1e-4f || (o.firstHit > bestHit - 1e-4f && o.clearance > bestGap);
    if (!better) continue;
    best = k;
    bestClear = clear;
    bestTurn = turn;
    bestHit = o.firstHit;
    bestGap = o.clearance;
  }
  return best;
}

const std::vector<Threat>& ThreatReader::Read(const StageManager& battle, float planeRadius, float dt, uint32_t rammed) {
  std::vector<Threat>& out = out_;
  out.clear();
  // Projectiles thrown by the enemy's camp: a thin one strikes the aircraft's box (its corners
  // lie 1.41 radii out), a thick one (stone, bolt) the round body one radius above the aircraft's
  // position: followed here as if it flew that much lower, against the position itself.
  auto add = [&](const auto& pool, bool falls, bool thick) {
    for (const BaseArrow* a : pool) {
      if (!a || a->CurrentState() != ProjectileStates::Shooting) continue;
      const Actor* thrower = a->Owner();
      if (thrower && thrower->side != Side::Evil) continue;
      const engine::Vector3 p = a->gameObject()->transform().position();
      const engine::Vector3 v = a->Velocity();
      const float reach = thick ? planeRadius + a->m_Radius : 1.3f * planeRadius;
      out.push_back({{p.x, thick ? p.y - planeRadius : p.y}, {v.x, v.y}, falls ? kProjectileGravity : 0.0f, reach});
    }
  };
  if (const ObjectPool* pool = battle.GetObjectPool()) {
    add(pool->ArrowPool(), true, false);
    add(pool->SpearPool(), true, false);
    add(pool->OrgeStonePool(), true, true);
    add(pool->TrollWizardBulletPool(), false, true);
  }
  // Bodies, followed by their moves: every enemy a ram would meet (its box, widened by the
  // aircraft's), the birds, and the fireworks' rockets with the reach of their burst.
  seen_.clear();
  auto follow = [&](uint32_t key, engine::Vector2 at, float reach, float height) {
    seen_.push_back({key, at});
    const auto it = std::lower_bound(last_.begin(), last_.end(), key, [](const Seen& s, uint32_t k) { return s.key < k; });
    engine::Vector2 v{};
    if (it != last_.end() && it->key == key && dt > 0) v = {(at.x - it->at.x) / dt, (at.y - it->at.y) / dt};
    out.push_back({at, v, 0, reach, height});
  };
  for (const auto& ref : battle.Enemies) {
    AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsInit) continue;
    if (const auto* fireworks = engine::CachedCast<EnemyFireworks>(e)) {
      const engine::GameObject* rocket = fireworks->m_ShootEffect.Get();
      if (rocket && rocket->activeSelf()) {
        const engine::Vector3 q = rocket->transform().position();
        follow(e->Id() | kRocketKey, {q.x, q.y}, fireworks->mDamageRadius + planeRadius, 0);
      }
    }
    if (e->Id() == rammed) continue;
    const engine::Vector3 q = e->position();
    follow(e->Id(), {q.x, q.y}, planeRadius + e->Radius, e->Height);
  }
  for (const auto& ref : battle.Neutrals) {
    AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsInit || !engine::CachedCast<EnemyBird>(e)) continue;
    const engine::Vector3 q = e->position();
    follow(e->Id(), {q.x, q.y}, planeRadius + e->Radius, e->Height);
  }
  // Sorted by id for the lookups (in place and keeping the order of equal ids: the list comes
  // mostly in order already); where an id was seen twice the last place stands.
  for (size_t i = 1; i < seen_.size(); ++i) {
    const Seen s = seen_[i];
    size_t j = i;
    for (; j > 0 && seen_[j - 1].key > s.key; --j) seen_[j] = seen_[j - 1];
    seen_[j] = s;
  }
  last_.clear();
  for (const Seen& s : seen_) {
    if (!last_.empty() && last_.back().key == s.key) last_.back() = s;
    else last_.push_back(s);
  }
  return out;
}

}  // namespace BattleDodge
