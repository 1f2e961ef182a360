/*
 * Turns a unit's health into what the player sees. Init ties the marker to its unit and decides
 * between soldier icon, boss bar and nothing, so it has to run before SetBloodImg can tell a boss
 * from the rest. SetBloodImg then takes each new health value, and ShowStep swaps the icon's
 * picture.
 */
#include "game/units/base/actor_blood.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "game/units/base/actor.h"

void ActorBlood::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ActorGroupIndexLable", m_ActorGroupIndexLable);
  v.Field("m_BloodImg", m_BloodImg);
  v.Field("m_BloodSprites", m_BloodSprites);
  v.Field("m_BossBlood", m_BossBlood);
}

void ActorBlood::Awake() {
  if (engine::SpriteRenderer* img = m_BloodImg.Get()) img->gameObject()->transform().setLocalScale({1.5f, 1.5f, 1.5f});
}

void ActorBlood::Init(Actor* actor) {
  mActor = actor;
  ShowStep(0);
  if (!actor) return;
  if (actor->side != Side::Justice) {
    gameObject()->SetActive(false);
    if (engine::GameObject* boss = m_BossBlood.Get()) boss->SetActive(actor->m_IsBoss);
    return;
  }
  if (engine::TextMesh* label = m_ActorGroupIndexLable.Get()) label->text = std::to_string(actor->mLv + 1);
  gameObject()->SetActive(true);
}

void ActorBlood::SetBloodImg(float currentHp, float hp) {
  // A maximum of 0 counts as empty rather than dividing by zero.
  const float r = hp > 0 ? currentHp / hp : 0;
  if (mActor && mActor->m_IsBoss) {
    if (engine::GameObject* boss = m_BossBlood.Get()) {
      for (engine::Image* bar : boss->GetComponentsInChildren<engine::Image>(true))
        if (bar->type == engine::ImageType::Filled) {
          bar->fillAmount = r < 0 ? 0 : r;
          break;
        }
      if (r <= 0) boss->SetActive(false);
    }
    return;
  }
  if (r <= 0) {
    step = -1;
    gameObject()->SetActive(false);
    return;
  }
  // With a maximum of 100, health of 100 shows step 0, 51 shows step 1 and 50 shows step 2.
  ShowStep(r >= 1 ? 0 : r > 0.5f ? 1 : 2);
}

void ActorBlood::DecodeSprites() const {
  for (const std::string& path : m_BloodSprites) engine::Sprite::Load(path);
}

void ActorBlood::ShowStep(int index) {
  step = index;
  engine::SpriteRenderer* img = m_BloodImg.Get();
  if (!img || index < 0 || static_cast<size_t>(index) >= m_BloodSprites.size()) return;
  // Pictures load on first use and again only if the number of paths changes; replacing a path
  // alone keeps the old picture.
  if (sprites.size() != m_BloodSprites.size()) {
    sprites.clear();
    for (const std::string& path : m_BloodSprites) sprites.push_back(engine::Sprite::Load(path));
  }
  img->sprite = sprites[static_cast<size_t>(index)];
}
