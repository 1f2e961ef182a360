#pragma once
// The animated unit figure of the menus, pooled by UIController: users place, parent and
// activate a figure they are given and give it back by deactivating it. It plays one of a
// character's skeleton animations at the character's interface size, can carry a level badge,
// can be dragged, and, while it shows a unit the player owns, pays that unit's idle income: each
// whole minute since the unit was last paid adds gold to the account, with a rising "+amount".
//
// An owned unit is held by its unit id and looked up in the roster at each payment, never copied:
// the roster entry's ProfitTime is what advances, so a rebuilt row never pays the same minutes
// twice, and a unit merged or sold meanwhile is simply no longer paid.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/data/save/records.h"

class UIAnimateUnit : public engine::ComponentOf<UIAnimateUnit>,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static constexpr const char* kTypeName = "UIAnimateUnit";
  static constexpr int64_t TimeValue = 10'000'000;  // clock ticks per second
  static constexpr int64_t intervalValue = 60;      // seconds per income step

  using OnUnitDragEnd = std::function<void(UIAnimateUnit&, engine::PointerEventData&)>;

  UIAnimateUnit() = default;
  UIAnimateUnit(const UIAnimateUnit& o)
      : ComponentOf(o), m_LvObj(o.m_LvObj), m_LvLabel(o.m_LvLabel), m_GoldObj(o.m_GoldObj), m_GoldLabel(o.m_GoldLabel),
        FitSize(o.FitSize) {}

  // Template fields.
  engine::Ref<engine::RectTransform> m_LvObj;
  engine::Ref<engine::Text> m_LvLabel;
  engine::Ref<engine::RectTransform> m_GoldObj;
  engine::Ref<engine::Text> m_GoldLabel;
  // A figure placed by a screen's content: when set, every character it shows is scaled to fit
  // this size, so a frame laid out for a goblin holds an ogre as well.
  engine::Vector2 FitSize{0, 0};

  bool AllowDrag = false;
  int ActorId = 0;
  int GroupId = -1;
  engine::Ref<engine::GameObject> OriginalParent, DragParent;
  engine::Vector3 OriginalPosition;
  OnUnitDragEnd DragEnds;

  // An owned unit: badge with its level + 1, "idle" looping, and its idle income from now on.
  void SetCharacter(const PlayerDataClass::Actor& actor);
  // A character by id, bound to no owned unit. An id missing from the character table, or a
  // character without a skeleton, keeps the figure's previous look (with a warning).
  void SetCharacter(int actorId, int groupId, const std::string& animationClip, bool loop, bool isShowLv);
  void SetLvLabel(int lv);
  // Scales the figure so its rectangle (the character's menu size) fits inside `size`, keeping
  // its proportions: a holder made for one size shows a goblin and an ogre alike.
  void FitInside(engine::Vector2 size);
  // Dresses the figure in another character's skin of the same skeleton (an enemy shown through
  // its player-side type); a skin the skeleton lacks changes nothing.
  void UseSkinOf(int characterId);
  // Stops the clip at `seconds` and holds that pose (a fallen soldier lies on rather than sinking
  // away as it does on the battlefield); the next SetCharacter lets clips run again.
  void HoldPoseAt(float seconds) { holdAt_ = seconds; }
  void SetLayers(engine::GameObject* parent, engine::GameObject* dragLayer);
  void ShowGoldTween(const std::string& gold);
  engine::SkeletonGraphic* SkeletonGraphic();

  bool IsBound() const { return boundUid_.has_value(); }
  uint32_t BoundUid() const { return boundUid_.value_or(0); }
  // A unit's idle gold per minute: its character's price times the idle multiplier of its level
  // (a BigNumberStr; "0" when either row is missing).
  static std::string IncomePerMinute(int cfgId, uint32_t level);
  // Pays the whole minutes due to the bound unit (what each frame does while the figure shows).
  void PayIdleIncome();
  // A paid-up time before this (a saved 0, a damaged value) counts as "paid up to now".
  static int64_t EarliestProfitTime();

  void Awake() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_LvObj", m_LvObj);
    v.Field("m_LvLabel", m_LvLabel);
    v.Field("m_GoldObj", m_GoldObj);
    v.Field("m_GoldLabel", m_GoldLabel);
    v.Field("m_FitSize", FitSize);
  }

 private:
  void PlayClip(const std::string& animationClip, bool loop);
  void PlaceBadge(int actorId, bool isShowLv);

  engine::Ref<engine::SkeletonGraphic> sg;
  std::optional<uint32_t> boundUid_;
  float holdAt_ = -1;
  engine::Sequence goldTween_;
};
