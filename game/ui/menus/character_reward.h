#pragma once
// The free soldier offer of the main menu: each of the day's five steps (see TimedOfferBtn) offers
// one soldier of a unit type drawn for that step. The pop-up shows the soldier; collecting
// gives it at the offered level, a rewarded video one level higher. The soldier goes onto the
// merge board through the board's own purchase at price "0", so a full board keeps the offer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/video_request.h"
#include "game/ui/menus/timed_offer.h"

class CharacterRewardPanel;

class CharacterRewardBtn : public engine::ComponentOf<CharacterRewardBtn, TimedOfferBtn> {
 public:
  static constexpr const char* kTypeName = "CharacterRewardBtn";
  static constexpr const char* kNoSlotTip = "Can not find empty slot.";

  enum class ActorType {
    Warrior = 0, Archer = 1, Knight = 2, TrollWarrior = 3, TrollJavalin = 4, TrollWizard = 5,
    OrgeWarrior = 6, OrgeWizard = 7
  };
  static constexpr int kActorTypes = 8;

  struct CharacterRewardInfo {
    int64_t Time = 0;  // wait in seconds
    int actorType = 0;
    CharacterRewardInfo(int64_t time, int type) : Time(time), actorType(type) {}
  };

  engine::Ref<CharacterRewardPanel> m_CharacterRewardPanel;
  engine::Ref<engine::Text> m_CharacterNumLbl;
  engine::Ref<engine::Image> m_ActorImg;
  std::vector<std::string> m_Sprites;  // one picture path per ActorType, in its order

  int mActorLv = 0;
  std::vector<CharacterRewardInfo> mCharacterRewardInfos;

  const CharacterRewardInfo* GetCharacterCfg(int index);
  void SetRewardInfo(int index) { BeginStep(index); }
  // The picture path of a unit type ("" when the scene gave none).
  std::string GetSprite(int type) const;
  // The player's character id of a unit type; any other value gives 10101.
  static int GetActorID(int type);
  // The saved unit type, checked: a value outside the types is logged and becomes Warrior.
  static int SavedActorType();
  void OnClickBtn() override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_CharacterRewardPanel", m_CharacterRewardPanel);
    v.Field("m_TimeOutLbl", m_TimeOutLbl);
    v.Field("m_CharacterNumLbl", m_CharacterNumLbl);
    v.Field("m_ActorImg", m_ActorImg);
    v.Field("m_Button", m_Button);
    v.Field("m_Sprites", m_Sprites);
  }

 protected:
  int64_t& SavedTime() override;
  int32_t& SavedStep() override;
  const char* SavedStepName() const override { return "RewardInfo.ActorRewardNum"; }
  int64_t StepWait(int index) override;
  void ChooseOffer(int index) override;
  void ShowOffer(int index) override;
  // The soldier is offered at the level below the highest this type has reached.
  void OnReady() override;

 private:
  void BuildSchedule();
};

class CharacterRewardPanel : public engine::ComponentOf<CharacterRewardPanel, TimedOfferPanel> {
 public:
  static constexpr const char* kTypeName = "CharacterRewardPanel";
  static constexpr const char* kVideoLabel = "Lv + 1";
  static constexpr const char* kGivenTip = "Your reserve force gets new incomings.";

  engine::Ref<engine::Text> m_BtnLabel;
  engine::Ref<engine::GameObject> m_ActorParentTrsf;
  engine::Ref<CharacterRewardBtn> mCharacterRewardBtn;
  int mActorType = 0;
  int mActorLv = 0;
  int mActorLv2 = 1;
  bool videoRewarded_ = false;  // this opening's video reached its reward

  CharacterRewardPanel() { video = VideoRequest({nullptr, "17", "19", "18"}); }

  void Show(CharacterRewardBtn* btn, int actorType, int actorLv);
  void OnQuitBtn() override;
  // Gives the soldier at mActorLv; true only when the board took it.
  bool SaveData();
  void OnRebornComplete(int code, const std::string& msg) override;

  void VisitFields(engine::FieldVisitor& v) override {
    FadeUI::VisitFields(v);
    v.Field("m_BtnLabel", m_BtnLabel);
    v.Field("m_PlayVideoBtn", m_PlayVideoBtn);
    v.Field("m_ActorParentTrsf", m_ActorParentTrsf);
    v.Field("m_QuitBtn", m_QuitBtn);
    v.Field("m_CloseBtn", m_CloseBtn);
  }

 private:
  // Gives the soldier; on success moves the offer on and closes, else keeps everything.
  void Give(int level);
  // Shows the offered soldier's figure inside the holder.
  void ShowFigure(int actorType, int actorLv);
};
