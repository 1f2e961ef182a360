#pragma once
// The free soldier offer of the main menu: five steps a calendar day, each a wall-clock wait and
// then one soldier of a unit type drawn for that step. The pop-up shows the soldier; collecting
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
#include "game/ui/menus/menu_video_offer.h"

class CharacterRewardPanel;

class CharacterRewardBtn : public engine::ComponentOf<CharacterRewardBtn> {
 public:
  static constexpr const char* kTypeName = "CharacterRewardBtn";
  static constexpr int TimeValue = 10'000'000;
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
  engine::Ref<engine::Text> m_TimeOutLbl, m_CharacterNumLbl;
  engine::Ref<engine::Image> m_ActorImg;
  engine::Ref<engine::Button> m_Button;
  std::vector<std::string> m_Sprites;  // one picture path per ActorType, in its order

  int64_t Tick = 0;
  int64_t TimeOut = 0;
  bool isReceive = false;
  engine::Tween tween;
  int mActorLv = 0;
  std::vector<CharacterRewardInfo> mCharacterRewardInfos;

  const CharacterRewardInfo* GetCharacterCfg(int index);
  void SetRewardInfo(int index);
  // The picture path of a unit type ("" when the scene gave none).
  std::string GetSprite(int type) const;
  // The player's character id of a unit type; any other value gives 10101.
  static int GetActorID(int type);
  // The saved unit type, checked: a value outside the types is logged and becomes Warrior.
  static int SavedActorType();
  void OnClickBtn();
  // Moves the schedule on after the soldier was given or the video declined; a second call for the
  // same step does nothing.
  void Reset();

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_CharacterRewardPanel", m_CharacterRewardPanel);
    v.Field("m_TimeOutLbl", m_TimeOutLbl);
    v.Field("m_CharacterNumLbl", m_CharacterNumLbl);
    v.Field("m_ActorImg", m_ActorImg);
    v.Field("m_Button", m_Button);
    v.Field("m_Sprites", m_Sprites);
  }

 private:
  void BuildSchedule();
  void ShowType(int type);
  void MakeReady();
  void HideForToday();
};

class CharacterRewardPanel : public engine::ComponentOf<CharacterRewardPanel, FadeUI> {
 public:
  static constexpr const char* kTypeName = "CharacterRewardPanel";
  static constexpr const char* kVideoLabel = "Lv + 1";
  static constexpr const char* kGivenTip = "Your reserve force gets new incomings.";
  static constexpr float kNoThanksDelay = 3;

  engine::Ref<engine::Text> m_BtnLabel;
  engine::Ref<engine::Button> m_PlayVideoBtn;
  engine::Ref<engine::GameObject> m_ActorParentTrsf;
  engine::Ref<engine::Button> m_QuitBtn, m_CloseBtn;
  engine::Ref<CharacterRewardBtn> mCharacterRewardBtn;
  int mActorType = 0;
  int mActorLv = 0;
  int mActorLv2 = 1;
  bool videoRewarded_ = false;  // this opening's video reached its reward
  MenuVideoOffer video{{nullptr, "17", "19", "18"}};

  void Show(CharacterRewardBtn* btn, int actorType, int actorLv);
  void Hide();
  void OnQuitBtn();
  // Gives the soldier at mActorLv; true only when the board took it.
  bool SaveData();
  void showNoThanksBtn();
  void OnPlayVideoBtn();
  void OnRebornComplete(int code, const std::string& msg);

  void Awake() override;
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
  engine::Tween noThanks_;
};
