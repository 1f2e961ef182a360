#pragma once
// The end-of-battle panel: a victory or defeat banner, then the battle's gold worked out from the
// gold picked up, the soldiers alive, the aircraft's damage, the share of enemies killed and the
// aircraft's upgrade level, listed line by line. The player quits with the gold or watches a
// rewarded video for more; both leave through "AfterBattle". It pays once: one paid flag serves
// the quit button, the desktop video and the rewarded result.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/battle/battle_notices.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/framework/video_request.h"

class StageManager;

class BattleEndPanel : public engine::ComponentOf<BattleEndPanel> {
 public:
  static constexpr const char* kTypeName = "BattleEndPanel";
  static constexpr const char* kExitScene = "AfterBattle";
  static constexpr const char* kLoadFailed = "Failed To Load Video";
  static constexpr const char* kStageLoadFailed = "Failed To Load Stage";

  // The results of one showing.
  struct Results {
    int repairGold = 0;
    int survivalGold = 0;
    float killRate = 0;
    std::string planeLvGold = "0";
    std::string gold = "0";
    std::string playVideoGold = "0";
    std::string rewardLabel = "x3";
  };
  // The battle's gold from its figures. A battle without counted enemies has kill rate 0.
  static Results Compute(float hp, float currentHp, int survivors, const std::string& planeLvGold, int kills,
                         int allEnemies, int goldValue, bool won);
  // The reward multiplier of the aircraft in use ("0" without a record or a table row).
  static std::string PlaneLvGold();

  engine::Ref<StageManager> m_StageManager;
  engine::Ref<TweenNumber> m_PickupGoldLabel, m_RepairGoldLabel, m_SurvivalRateLabel, m_KillRateLabel;
  engine::Ref<engine::Text> m_SurvivalCountLabel, m_KillCountLabel, m_PlaneLvGoldLabel, m_AllGoldLabel, m_RewardLabel;
  engine::Ref<engine::Button> m_PlayVideoBtn, m_QuitBtn;
  engine::Ref<LoadFailedNotice> m_LoadFailedNotice;
  engine::Ref<engine::GameObject> m_PanelObj;
  engine::Ref<engine::GameObject> m_PickUpObj, m_RepairObj, m_SurvivalObj, m_KillObj, m_PlaneLvObj, m_AllGoldObj;
  engine::Ref<engine::GameObject> m_DefeatObj, m_DefeatBg, m_DefeatImg;
  engine::Ref<engine::GameObject> m_VictoryObj, m_VictoryBg, m_VictoryImg;

  std::string Gold1 = "0";
  std::string PlayVideoGold = "0";

  BattleEndPanel();
  BattleEndPanel(const BattleEndPanel& o);
  ~BattleEndPanel() override;

  void Show(StageManager* _stageManager);
  // The same with the result given (Show reads it from the stage's state: Finish is a win).
  void Show(StageManager* _stageManager, bool won);
  void Hide();
  // A battle that could not be loaded: the panel shows only the notice, pays nothing, and leaves
  // for the menus once the notice is gone.
  void ShowLoadFailed(StageManager* _stageManager);
  void OnPlayVideoBtnClick();
  void OnVideoAdsCallback(int code, const std::string& msg);
  void OnQuitBtnClick();
  void ChangeScene();
  // The panel's two-second notice ("Failed To Load Video", "No Network Connection", or any other
  // word the battle has for the player at its end).
  void ShowNotice(const std::string& text);

  bool Victory() const { return victory; }
  bool Paid() const { return video.mIsComplete; }
  const Results& LastResults() const { return results; }

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void ShowResults();
  void PlayLines();
  // Adds `amount` to the account once per showing; false when this showing has paid already.
  bool Pay(const std::string& amount);
  void ClickSound();
  VideoRequest Video();

  StageManager* stageManager = nullptr;
  bool victory = false;
  bool wired = false;
  Results results;
  VideoRequest video;
  engine::Sequence sequence, lines;
};
