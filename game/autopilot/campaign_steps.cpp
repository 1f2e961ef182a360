#include "game/autopilot/campaign_steps.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/autopilot/campaign.h"
#include "game/autopilot/screen.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/core/scene/game_app.h"
#include "game/core/scene/loading_scene.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/framework/panel_unlock.h"
#include "game/ui/menus/character_reward.h"
#include "game/ui/menus/gold_reward.h"
#include "game/ui/menus/panel_chapter.h"
#include "game/ui/menus/panel_combine.h"
#include "game/ui/menus/panel_hanger.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_reborn.h"
#include "game/ui/menus/panel_stage_detail.h"
#include "game/ui/menus/panel_training.h"
#include "game/ui/menus/skill_reward.h"

namespace AutopilotSteps {

namespace {

using engine::GameObject;
using AutopilotScreen::Find;
using AutopilotScreen::Shown;
using Kind = Purchase::Kind;

// Frames given to a screen to settle after a purchase (a fade, the counter's roll, a merge).
constexpr int kSettle = 30;

template <class T>
const GameObject* ObjectOf(const engine::Ref<T>& ref) {
  const T* t = ref.Get();
  return t ? t->gameObject() : nullptr;
}

// The message box's close button while it is shown (a purchase may answer with a message).
const GameObject* TipClose() {
  const Panel_Tip* tip = Find<Panel_Tip>();
  return tip ? tip->m_CloseButton.Get() : nullptr;
}

// The main menu shown and faded in, its coins landed (the last one may bring up the unlock
// pop-up): where spending and the chapter map begin.
bool OnMainMenu() {
  if (!AutopilotScreen::In(LoadingScene::kMenuScene)) return false;
  const Panel_Main* main = Find<Panel_Main>();
  return main && !main->IsFading() && main->coins().empty();
}

// The button `member` of the panel of type Panel found in the scene (also while it is hidden,
// with includeInactive), or null.
template <class Panel, class Member>
MenuMoves::Target ButtonOf(Member member, bool includeInactive = false) {
  return [member, includeInactive]() -> const GameObject* {
    const Panel* panel = Find<Panel>(includeInactive);
    return panel ? ObjectOf(panel->*member) : nullptr;
  };
}

MenuMoves::Target PageButton(engine::Ref<engine::Button> Panel_Main::*button) {
  return ButtonOf<Panel_Main>(button, true);
}

// The chapter map's row of chapter buttons, or null.
const engine::ScrollRect* ChapterRow() {
  const Panel_Chapter* map = Find<Panel_Chapter>();
  return map ? map->m_ScrollChapters.Get() : nullptr;
}

// Chapter n's button in the row (n from 1), or null.
const GameObject* ChapterButton(int chapter) {
  const engine::ScrollRect* row = ChapterRow();
  const engine::RectTransform* content = row ? row->content.Get() : nullptr;
  if (!content || chapter < 1 || static_cast<size_t>(chapter) > content->transform().childCount()) return nullptr;
  return content->transform().GetChild(static_cast<size_t>(chapter - 1))->gameObject();
}

// A swipe that brings a chapter's button into the chapter row's visible part, as a player scrolls
// it: the finger goes down on the shown button nearest the side the row moves towards and moves
// by as much as puts the wanted button in the middle, without leaving the visible part.
struct RowSwipe {
  bool needed = false;              // the wanted button is (partly) out of sight
  const GameObject* from = nullptr;  // none: no shown button to put the finger on
  engine::Vector2 to;
};

RowSwipe SwipeTowards(int chapter) {
  constexpr float kEdge = 0.5f;    // rounding of the row's edges
  constexpr float kMargin = 8.0f;  // the finger stays this far inside the row
  const engine::ScrollRect* row = ChapterRow();
  const engine::RectTransform* content = row ? row->content.Get() : nullptr;
  const engine::RectTransform* view = !row ? nullptr
                                      : row->viewport.Get() ? row->viewport.Get()
                                                            : row->GetComponent<engine::RectTransform>();
  const GameObject* chapterButton = ChapterButton(chapter);
  const auto* wanted = chapterButton ? chapterButton->GetComponent<engine::RectTransform>() : nullptr;
  if (!content || !view || !wanted) return {};
  const engine::Rect v = view->WorldRect(), b = wanted->WorldRect();
  if (b.x >= v.x - kEdge && b.xMax() <= v.xMax() + kEdge) return {};
  RowSwipe swipe;
  swipe.needed = true;
  const float move = (v.x + v.w / 2) - (b.x + b.w / 2);
  float best = 0;
  for (const GameObject* button : content->transform().children()) {
    const auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect || !Autopilot::IsTopmost(button)) continue;
    const engine::Rect r = rect->WorldRect();
    const float x = r.x + r.w / 2;
    if (x < v.x || x > v.xMax()) continue;
    // Moving right, the finger starts from the left and has the row's width to go; and so back.
    if (!swipe.from || (move > 0 ? x < best : x > best)) {
      swipe.from = button;
      best = x;
      swipe.to = {std::clamp(x + move, v.x + kMargin, v.xMax() - kMargin), r.y + r.h / 2};
    }
  }
  return swipe;
}

const PlayerDataClass::Plane* PlaneInUse() { return PlayerData::Planes.Items.Find(PlayerData::Battle.PlaneId); }

// What the menus show that a purchase depends on.
MenuSnapshot Look() {
  MenuSnapshot m;
  m.gold = PlayerData::Account.Gold;
  const PlayerDataClass::Plane* plane = PlaneInUse();
  const int level = plane ? plane->level : Cfg::PlaneMaxLevel;
  m.planeAtMax = level >= Cfg::PlaneMaxLevel;
  const ConfigData::飞机升级Data* row = ConfigTables::飞机升级::Items.Find(level);
  m.planeAtMax = m.planeAtMax || !row;
  m.planeCost = row ? Helper::Reverse(row->升级消耗) : "0";

  const Panel_Combine* board = Find<Panel_Combine>(true);
  const int slots = board ? static_cast<int>(board->m_Slots.size()) : 0;
  for (const auto& [uid, actor] : PlayerData::Actors.Items) {
    (void)uid;
    m.tokens.push_back({actor.Index, static_cast<int>(actor.CfgId), static_cast<int>(actor.Level)});
  }
  std::sort(m.tokens.begin(), m.tokens.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
  m.freeSlots = std::max(0, slots - static_cast<int>(m.tokens.size()));
  if (board) {
    const auto& rows = board->shopItems();
    for (size_t i = 0; i < rows.size(); ++i) {
      const CombineShopItem* item = rows[i].Get();
      if (!item || !item->configData) continue;
      m.shop.push_back({static_cast<int>(i), item->configData->编号, item->currentLv, item->currentPrice, item->locked(),
                        Autopilot::IsUsable(item->gameObject()->GetComponent<engine::Button>())});
    }
  }
  if (const GoldRewardBtn* g = Find<GoldRewardBtn>(true)) m.goldOfferReady = g->isReceive && g->gameObject()->activeSelf();
  if (const CharacterRewardBtn* c = Find<CharacterRewardBtn>(true))
    m.soldierOfferReady = c->isReceive && c->gameObject()->activeSelf();
  if (const SkillRewardBtn* t = Find<SkillRewardBtn>(true)) m.trainerOfferReady = t->isReady && t->gameObject()->activeSelf();
  return m;
}

// What a purchase changes: the gold, the board and the training.
std::string Fingerprint(const MenuSnapshot& m) {
  std::string f = m.gold + PlayerData::Training.ToJson();
  for (const MenuSnapshot::Token& t : m.tokens) {
    f += '|';
    f += std::to_string(t.slot);
    f += ':';
    f += std::to_string(t.cfgId);
    f += ':';
    f += std::to_string(t.level);
  }
  return f;
}

MenuMoves::Target Token(int slot) {
  return [slot]() -> const GameObject* {
    const Panel_Combine* board = Find<Panel_Combine>();
    if (!board || slot < 0 || static_cast<size_t>(slot) >= board->m_Slots.size()) return nullptr;
    const CombineUnitItem* token = board->TokenIn(board->m_Slots[static_cast<size_t>(slot)].Get());
    return token ? token->gameObject() : nullptr;
  };
}

MenuMoves::Target Slot(int slot) {
  return [slot]() -> const GameObject* {
    const Panel_Combine* board = Find<Panel_Combine>();
    if (!board || slot < 0 || static_cast<size_t>(slot) >= board->m_Slots.size()) return nullptr;
    return board->m_Slots[static_cast<size_t>(slot)].Get();
  };
}

MenuMoves::Target ShopRow(int index) {
  return [index]() -> const GameObject* {
    const Panel_Combine* board = Find<Panel_Combine>();
    if (!board || index < 0 || static_cast<size_t>(index) >= board->shopItems().size()) return nullptr;
    const CombineShopItem* item = board->shopItems()[static_cast<size_t>(index)].Get();
    return item ? item->gameObject() : nullptr;
  };
}

template <class Offer>
MenuMoves::Target OfferButton() {
  return ButtonOf<Offer>(&Offer::m_Button);
}

// The pop-up's video button: off a phone the video counts as watched at once, and it pays
// three times the gold, or the soldier a level up.
template <class Popup>
MenuMoves::Target VideoButton() {
  return ButtonOf<Popup>(&Popup::m_PlayVideoBtn);
}

// The close button of an offer's pop-up while it is shown and settled.
template <class Popup>
const GameObject* CloseOf() {
  const Popup* popup = Find<Popup>();
  return popup && !popup->IsFading() ? ObjectOf(popup->m_CloseBtn) : nullptr;
}

// Closes what pops up over the menus (an unlock, the reborn screen, whose heal it takes, a
// message box): true while there is one, a press for it queued on `moves`.
bool ClosePopup(MenuMoves& moves_) {
  // A pop-up still fading in or out is left to finish: a press during its fade-out would start
  // the fade again.
  const Panel_Unlock* unlock = Find<Panel_Unlock>();
  const Panel_Reborn* reborn = Find<Panel_Reborn>();
  if ((unlock && unlock->IsFading()) || (reborn && reborn->IsFading())) return true;
  if (Shown(unlock)) {
    moves_.Press("the unlock pop-up's close button", ButtonOf<Panel_Unlock>(&Panel_Unlock::m_CloseButton));
    return true;
  }
  // An offer's pop-up left open (its collect button never came): closed without the reward.
  for (const MenuMoves::Target& close : {MenuMoves::Target(CloseOf<GoldRewardPanel>),
                                         MenuMoves::Target(CloseOf<CharacterRewardPanel>)}) {
    if (const GameObject* button = close(); button && button->activeInHierarchy()) {
      moves_.Press("an offer's close button", close);
      return true;
    }
  }
  if (const SkillRewardPanel* trainer = Find<SkillRewardPanel>(); Shown(trainer)) {
    moves_.Press("the trainer's close button", ButtonOf<SkillRewardPanel>(&SkillRewardPanel::m_CloseButton));
    return true;
  }
  if (Shown(reborn)) {
    // The heal, free or behind a video (watched at once off a phone).
    moves_.Press("the reborn screen's heal button", ButtonOf<Panel_Reborn>(&Panel_Reborn::m_HealBtn));
    return true;
  }
  if (const Panel_Tip* tip = Find<Panel_Tip>(); Shown(tip)) {
    moves_.Press("the message box's close button", TipClose);
    return true;
  }
  return false;
}

// A child of a screen's object by name (the training screen's buttons have no fields of their own).
const GameObject* ChildNamed(const GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (const GameObject* c : parent->transform().children())
    if (c->name == name) return c;
  return nullptr;
}

MenuMoves::Target TrainingButton(const std::string& name) {
  return [name]() -> const GameObject* {
    const Panel_Main* main = Find<Panel_Main>(true);
    return main ? ChildNamed(main->m_Home.Get(), name) : nullptr;
  };
}

MenuMoves::Target TrainingMainButton(const std::string& name) {
  return [name]() -> const GameObject* {
    const PanelTraining* training = Find<PanelTraining>();
    return training && training->mainPage.Get() ? ChildNamed(training->mainPage->gameObject(), name) : nullptr;
  };
}

// The train button of the first row that can be trained now (shown, not at its cap, and paid for
// by the gold): a press there never brings up a refusal.
const GameObject* TrainableRow() {
  const PanelTraining* training = Find<PanelTraining>();
  const TrainingSub* sub = training ? training->subPage.Get() : nullptr;
  if (!sub) return nullptr;
  for (int i = 0; i < TrainingSub::kRows; ++i) {
    const UITrainingAttr* row = sub->Row(i);
    if (row && row->UpgradeShown() && row->allowUpgrade && row->cost >= 0 &&
        Helper::BiggerOrEqual(PlayerData::Account.Gold, Helper::IntegerToString(row->cost)))
      return row->btn_Enable.Get();
  }
  return nullptr;
}

// A timed offer on the home page, taken with its video: its button, then its pop-up's video
// button once it shows; the coins land after.
template <class Offer, class Popup>
void TakeOffer(MenuMoves& moves, const std::string& offer) {
  moves.Press("the home page's tab", PageButton(&Panel_Main::m_HomeButton))
      .Press(offer, OfferButton<Offer>())
      .Press(offer + "'s video button", VideoButton<Popup>())
      .Wait(3 * kSettle)
      .PressIfThere("the message box's close button", TipClose);
}

// The trainer's first field that can be learnt now (shown and paid for by the gold).
const GameObject* LearnableField() {
  const SkillRewardPanel* trainer = Find<SkillRewardPanel>();
  if (!trainer) return nullptr;
  for (const auto& ref : trainer->m_Skill_Fields) {
    const GameObject* field = ref.Get();
    const UITrainingAttr* row = field && field->activeInHierarchy() ? field->GetComponent<UITrainingAttr>() : nullptr;
    if (row && row->UpgradeShown() && row->cost >= 0 &&
        Helper::BiggerOrEqual(PlayerData::Account.Gold, Helper::IntegerToString(row->cost)))
      return row->btn_Enable.Get();
  }
  return nullptr;
}

// Out of the training screen to the main menu: the type page's back, then the overview's.
void LeaveTraining(MenuMoves& moves) {
  moves.PressIfThere("the training page's back button", [] {
    const PanelTraining* t = Find<PanelTraining>();
    const TrainingSub* sub = t ? t->subPage.Get() : nullptr;
    return sub ? ObjectOf(sub->m_BackButton) : nullptr;
  });
  moves.Press("the training overview's back button", TrainingMainButton("BackButton"));
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::GoldOffer: return "the gold offer";
    case Kind::SoldierOffer: return "the soldier offer";
    case Kind::TrainerOffer: return "the trainer offer";
    case Kind::Merge: return "a merge";
    case Kind::UpgradePlane: return "the aircraft's next level";
    case Kind::BuySoldier: return "a soldier from the shop";
    case Kind::Train: return "a training";
    case Kind::None: break;
  }
  return "nothing";
}

}  // namespace

// ---- Spend ----

void Spend::Enter(std::any) {
  owner.NewLeg();
  moves_.Clear();
  refused_.clear();
  pending_ = {};
  visitGold_.clear();
  purchases_ = 0;
  looked_ = false;
}

void Spend::Plan(const Purchase& p) {
  const MenuMoves::Target board = PageButton(&Panel_Main::m_CombineButton);
  switch (p.kind) {
    case Kind::GoldOffer:
      TakeOffer<GoldRewardBtn, GoldRewardPanel>(moves_, "the gold offer");
      break;
    case Kind::SoldierOffer:
      TakeOffer<CharacterRewardBtn, CharacterRewardPanel>(moves_, "the soldier offer");
      break;
    case Kind::TrainerOffer:
      moves_.Press("the home page's tab", PageButton(&Panel_Main::m_HomeButton))
          .Press("the trainer offer", OfferButton<SkillRewardBtn>())
          .Press("the trainer's learn button", ButtonOf<SkillRewardPanel>(&SkillRewardPanel::m_ApplyButton))
          .Wait(kSettle)
          .PressIfThere("a trainer's field", LearnableField)
          .Wait(2 * kSettle)
          .PressIfThere("the trainer's close button", ButtonOf<SkillRewardPanel>(&SkillRewardPanel::m_CloseButton))
          .Wait(kSettle);
      break;
    case Kind::Merge:
      moves_.Press("the merge board's tab", board)
          .Wait(kSettle)
          .Drag("the soldier in slot " + std::to_string(p.from), Token(p.from), Slot(p.to))
          .Wait(kSettle);
      break;
    case Kind::UpgradePlane:
      moves_.Press("the hangar's tab", PageButton(&Panel_Main::m_HangerButton))
          .Press("the hangar's upgrade button", ButtonOf<HangerInfo>(&HangerInfo::m_UpgradeButton))
          .Wait(kSettle);
      break;
    case Kind::BuySoldier:
      moves_.Press("the merge board's tab", board)
          .Press("the shop's row " + std::to_string(p.from), ShopRow(p.from))
          .Wait(kSettle);
      break;
    case Kind::Train:
      moves_.Press("the home page's tab", PageButton(&Panel_Main::m_HomeButton))
          .Press("the home page's training button", TrainingButton("TrainingButton"))
          .Press("the training of " + std::to_string(p.from), TrainingMainButton("Type" + std::to_string(p.from)))
          .WaitUntil("the training page, faded in",
                     [] {
                       const PanelTraining* t = Find<PanelTraining>();
                       const TrainingSub* sub = t ? t->subPage.Get() : nullptr;
                       return Shown(sub) && !sub->IsFading();
                     })
          .PressIfThere("a training row's train button", TrainableRow)
          .Wait(kSettle);
      LeaveTraining(moves_);
      moves_.Wait(kSettle);
      break;
    case Kind::None:
      return;
  }
  // Back on the board, where the shop rows can be seen for the next choice.
  if (p.kind != Kind::Merge && p.kind != Kind::BuySoldier) moves_.Press("the merge board's tab", board).Wait(kSettle);
}

void Spend::Judge(MenuMoves::Result result) {
  if (result == MenuMoves::Result::Failed)
    engine::Log::Info("autopilot: " + std::string(KindName(pending_.kind)) + " gave up waiting for " + moves_.failed());
  // A purchase that changed nothing is not tried again on this visit.
  // One training a visit: a training costs little or nothing, and the player has battles to fly.
  if (pending_.kind == Kind::Train && result == MenuMoves::Result::Done) {
    refused_.insert(Kind::Train);
  } else if (result == MenuMoves::Result::Failed || Fingerprint(Look()) == before_) {
    if (result == MenuMoves::Result::Done)
      engine::Log::Info("autopilot: " + std::string(KindName(pending_.kind)) + " changed nothing; not again this visit");
    refused_.insert(pending_.kind);
  }
  pending_ = {};
}

void Spend::Leave() {
  Campaign* campaign = owner.campaign();
  owner.ChangeStatus(Autopilot::AutopilotStates::ChooseStage,
                     campaign ? campaign->stage() : std::min(PlayerData::Account.StageLv + 1, GameApp::kLastStage));
}

void Spend::Update() {
  if (!moves_.Busy() && !OnMainMenu()) {
    // Left on the training screen by a purchase that gave up: back to the main menu.
    const PanelTraining* training = Find<PanelTraining>();
    if (Shown(training) && !training->IsFading() && !owner.PointerBusy()) LeaveTraining(moves_);
    return;
  }
  if (moves_.Busy()) {
    const MenuMoves::Result r = moves_.Update(owner);
    if (r == MenuMoves::Result::Busy) return;
    if (pending_.kind != Kind::None) Judge(r);
    // A pop-up that cannot be closed leaves the menus stuck for good.
    else if (r == MenuMoves::Result::Failed) owner.GiveUp("the menus stayed blocked: " + moves_.failed() + " stayed out of reach");
    return;
  }
  if (owner.PointerBusy()) return;
  if (ClosePopup(moves_)) {
    moves_.Wait(kSettle / 2);
    return;
  }
  if (!looked_) {
    // A first look at the board: its shop rows are built when it is first shown.
    looked_ = true;
    moves_.Press("the merge board's tab", PageButton(&Panel_Main::m_CombineButton)).Wait(kSettle);
    return;
  }
  MenuSnapshot menus = Look();
  menus.refused = refused_;
  if (visitGold_.empty()) visitGold_ = menus.gold;
  menus.visitGold = visitGold_;
  if (const Campaign* campaign = owner.campaign()) menus.income = campaign->LastIncome();
  const Purchase p = purchases_ < kMaxPurchases ? CampaignPlanner::Choose(menus) : Purchase{};
  if (p.kind == Kind::None) {
    Leave();
    return;
  }
  ++purchases_;
  engine::Log::Info("autopilot: spends on " + std::string(KindName(p.kind)) + " with gold " +
                    Helper::ReverseNumber(menus.gold));
  pending_ = p;
  before_ = Fingerprint(menus);
  Plan(p);
}

std::string Spend::Waiting() const {
  const std::string move = moves_.Waiting();
  return move.empty() ? "the main menu, faded in" : move;
}

// ---- ChooseStage ----

void ChooseStage::Enter(std::any param) {
  const int* stage = std::any_cast<int>(&param);
  stage_ = stage ? *stage : PlayerData::Account.StageLv + 1;
  moves_.Clear();
  presses_ = 0;
  swipes_ = 0;
  started_ = false;
}

void ChooseStage::Update() {
  if (AutopilotScreen::In(GameApp::kBattleScene)) {
    owner.BeginBattle(stage_);
    return;
  }
  if (moves_.Busy()) {
    if (moves_.Update(owner) == MenuMoves::Result::Failed)
      owner.GiveUp("stage " + std::to_string(stage_) + " could not be started: " + moves_.failed() + " stayed out of reach");
    return;
  }
  if (started_ || owner.PointerBusy() || !AutopilotScreen::In(LoadingScene::kMenuScene)) return;
  if (ClosePopup(moves_)) {
    moves_.Wait(kSettle / 2);
    return;
  }
  if (Campaign* campaign = owner.campaign(); campaign && !campaign->StageProblem().empty()) {
    owner.GiveUp(campaign->StageProblem());
    return;
  }
  if (++presses_ > kMaxPresses) {
    owner.GiveUp("the chapter map did not lead to stage " + std::to_string(stage_) + "'s start");
    return;
  }
  const int chapter = (stage_ - 1) / Panel_Chapter::kStagesPerChapter + 1;
  const Panel_Chapter* map = Find<Panel_Chapter>(true);
  const Panel_StageDetail* card = map ? map->m_StageDetail.Get() : nullptr;
  if (!Shown(map)) {
    moves_.Press("the main menu's chapter-map button", PageButton(&Panel_Main::m_StartLevelButton));
  } else if (Shown(card) && card->StageId == stage_) {
    moves_.Press("the stage card's start button", [] {
      const Panel_Chapter* m = Find<Panel_Chapter>();
      const Panel_StageDetail* c = m ? m->m_StageDetail.Get() : nullptr;
      return c ? ObjectOf(c->m_StartButton) : nullptr;
    });
    started_ = true;
  } else if (map->ChapterPageShown() && map->currChapter == chapter) {
    const int stage = stage_;
    moves_.Press("stage " + std::to_string(stage_) + "'s icon", [chapter, stage]() -> const GameObject* {
      const Panel_Chapter* m = Find<Panel_Chapter>();
      const GameObject* pages = m ? m->m_StageIcons.Get() : nullptr;
      if (!pages || static_cast<size_t>(chapter) > pages->transform().childCount()) return nullptr;
      const engine::Transform& page = pages->transform().GetChild(static_cast<size_t>(chapter - 1))->gameObject()->transform();
      const size_t at = static_cast<size_t>((stage - 1) % Panel_Chapter::kStagesPerChapter);
      return at < page.childCount() ? page.GetChild(at)->gameObject() : nullptr;
    });
  } else if (map->ChapterPageShown()) {
    moves_.Press("the chapter map's back button", [] {
      const Panel_Chapter* m = Find<Panel_Chapter>();
      return m ? ObjectOf(m->m_BackButton) : nullptr;
    });
  } else if (const RowSwipe swipe = SwipeTowards(chapter); swipe.needed) {
    // Scrolling the row is not a press on the way: far chapters take a few swipes.
    --presses_;
    if (!swipe.from) {
      // The row takes no finger yet (the map still fading in).
      moves_.WaitUntil("a chapter button to swipe the chapter row from", [chapter] {
        const RowSwipe s = SwipeTowards(chapter);
        return !s.needed || s.from;
      });
    } else if (++swipes_ > kMaxSwipes || !owner.Swipe(swipe.from, swipe.to)) {
      owner.GiveUp("chapter " + std::to_string(chapter) + "'s button could not be scrolled into the chapter row");
      return;
    } else {
      moves_.WaitUntil("the chapter row to come to rest", [] {
        const engine::ScrollRect* row = ChapterRow();
        return !row || (!row->dragging() && row->velocity.SqrMagnitude() == 0);
      });
    }
  } else {
    moves_.Press("chapter " + std::to_string(chapter) + "'s button", [chapter] { return ChapterButton(chapter); });
  }
  moves_.Wait(kSettle / 2);
}

std::string ChooseStage::Waiting() const {
  const std::string move = moves_.Waiting();
  if (!move.empty()) return move;
  return started_ ? "the battle of stage " + std::to_string(stage_) : "the chapter map";
}

}  // namespace AutopilotSteps
