/*
 * Drives a two-level map: a row of chapter buttons and, in its place, one chapter's page of stage
 * icons. Awake wires both kinds of button once; BeforeShow then hides the locks of opened
 * chapters, shows the row and tries to reopen the chapter last viewed. ShowChapter repaints the
 * icons from PlayerData::Account.StageLv, and a click on an open stage moves the cursor and passes
 * the id to the stage card. Whether the page container is active is the state that OnBackwardClick
 * goes by.
 */
#include "game/ui/menus/panel_chapter.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_stage_detail.h"

using engine::GameObject;

namespace {
constexpr float kBossIconScale = 2, kIconScale = 1.2f, kBossCursorScale = 1.6f;
constexpr int kLastChapterScroll = 9;
constexpr int kStageCount = 100;
}  // namespace

void Panel_Chapter::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_ScrollChapters", m_ScrollChapters);
  v.Field("m_GridLayoutGroup", m_GridLayoutGroup);
  v.Field("m_StageIcons", m_StageIcons);
  v.Field("m_StageCursor", m_StageCursor);
  v.Field("m_StageDetail", m_StageDetail);
  v.Field("m_IconTypes", m_IconTypes);
  v.Field("m_Animations", m_Animations);
  v.Field("m_BackButton", m_BackButton);
  v.Field("m_PageTitle", m_PageTitle);
}

// With stage level 13, stage 14 is open and 15 is not.
bool Panel_Chapter::IsOpen(int stage) { return stage <= PlayerData::Account.StageLv + 1; }

GameObject* Panel_Chapter::ChapterRow() const {
  const engine::ScrollRect* scroll = m_ScrollChapters.Get();
  return scroll ? scroll->gameObject() : nullptr;
}

GameObject* Panel_Chapter::Page(int index) const {
  const GameObject* pages = m_StageIcons.Get();
  // Index -1, which ShowChapter passes for chapter 0, ends here as no page.
  if (!pages || index < 0 || static_cast<size_t>(index) >= pages->transform().childCount()) return nullptr;
  return pages->transform().GetChild(static_cast<size_t>(index))->gameObject();
}

void Panel_Chapter::Awake() {
  if (Panel_StageDetail* card = m_StageDetail.Get()) card->gameObject()->SetActive(false);
  if (animationUnits.size() != m_Animations.size()) animationUnits = m_Animations;
  if (engine::Button* back = m_BackButton.Get()) back->onClick.AddListener([this] { OnBackwardClick(); });
  if (engine::ScrollRect* scroll = m_ScrollChapters.Get(); scroll && scroll->content.Get()) {
    const auto& buttons = scroll->content->transform().children();
    for (size_t k = 0; k < buttons.size(); ++k)
      if (engine::Button* b = buttons[k]->GetComponent<engine::Button>()) {
        const int chapter = static_cast<int>(k) + 1;
        b->onClick.AddListener([this, chapter] { ShowChapter(chapter); });
      }
  }
  GameObject* pages = m_StageIcons.Get();
  if (!pages) return;
  for (size_t p = 0; p < pages->transform().childCount(); ++p) {
    const auto& icons = pages->transform().GetChild(p)->gameObject()->transform().children();
    for (size_t j = 0; j < icons.size(); ++j) {
      GameObject* icon = icons[j];
      // Ids run on across pages: page 2, icon 4, both counted from 0, is 10 * 2 + 4 + 1 = 25.
      const int id = static_cast<int>(kStagesPerChapter * p + j + 1);
      if (engine::Text* label = menu::TextOf(icon)) label->text = std::to_string(id);
      const ConfigData::关卡Data* stage = ConfigTables::关卡::Items.Find(id);
      const float scale = stage && stage->大小 == 1 ? kBossIconScale : kIconScale;
      icon->transform().setLocalScale({scale, scale, 1});
      engine::Button* button = icon->GetComponent<engine::Button>();
      if (!button) continue;
      button->onClick.RemoveAllListeners();
      // An icon past the stage table stays inert.
      if (stage) button->onClick.AddListener([this, id, icon] { OnStageIconClick(id, icon); });
    }
  }
}

void Panel_Chapter::BeforeShow() {
  if (engine::ScrollRect* scroll = m_ScrollChapters.Get(); scroll && scroll->content.Get()) {
    const auto& buttons = scroll->content->transform().children();
    // Starts at the second button; the first chapter is exempt from the open check in ShowChapter
    // too, and its button is left alone. Button k opens with stage 10k + 1, so k = 1 needs stage
    // level 10.
    for (size_t k = 1; k < buttons.size(); ++k) {
      if (!IsOpen(static_cast<int>(kStagesPerChapter * k + 1))) continue;
      if (engine::Transform* lock = buttons[k]->transform().GetChild(1)) lock->gameObject()->SetActive(false);
    }
  }
  ShowRow();
  // Before any chapter was viewed currChapter is 0: ShowChapter finds no page and returns with the
  // row still visible.
  ShowChapter(currChapter);
}

void Panel_Chapter::ShowRow() {
  SetButtonGroup();
  if (GameObject* row = ChapterRow()) row->SetActive(true);
  if (engine::Text* title = m_PageTitle.Get()) title->gameObject()->SetActive(false);
  menu::SetActive(m_StageIcons, false);
  menu::SetActive(m_StageCursor, false);
}

void Panel_Chapter::SetButtonGroup() {
  engine::ScrollRect* scroll = m_ScrollChapters.Get();
  engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  const engine::GridLayoutGroup* grid = m_GridLayoutGroup.Get();
  if (!content || !grid) return;
  const int stageLv = PlayerData::Account.StageLv;
  // Level 37 scrolls 3 buttons to the left. From level 100 the division would give 10, one past
  // the last button, so the index is held at 9; a negative level counts as 0.
  const int k = stageLv < kStageCount ? std::max(stageLv, 0) / kStagesPerChapter : kLastChapterScroll;
  const float x = -(static_cast<float>(k) * (grid->cellSize.x + grid->spacing.x));
  content->setAnchoredPosition({x, content->anchoredPosition().y});
}

void Panel_Chapter::ShowChapter(int chapter) {
  // Chapter 3 needs its first stage, 30 - 10 + 1 = 21, to be open, that is stage level 20.
  if (chapter > 1 && !IsOpen(kStagesPerChapter * chapter - kStagesPerChapter + 1)) return;
  GameObject* pages = m_StageIcons.Get();
  if (!pages) return;
  for (GameObject* page : pages->transform().children()) page->SetActive(false);
  GameObject* page = Page(chapter - 1);
  // Checked before the row is hidden, so a missing page can't leave the player without both.
  if (!page) return;
  page->SetActive(true);
  if (GameObject* row = ChapterRow()) row->SetActive(false);
  if (Panel_StageDetail* card = m_StageDetail.Get()) card->Deactivate();
  // Hidden first because a chapter cleared to the end has no next stage, and then nothing below
  // would turn it on again.
  menu::SetActive(m_StageCursor, false);
  const int next = PlayerData::Account.StageLv + 1;
  const auto& icons = page->transform().children();
  for (size_t j = 0; j < icons.size(); ++j) {
    const int s = kStagesPerChapter * chapter - kStagesPerChapter + 1 + static_cast<int>(j);
    if (s < next) {
      SetIconType(icons[j], Cleared);
    } else if (s == next) {
      SetIconType(icons[j], Next);
      SetCursorTo(icons[j]);
    } else {
      SetIconType(icons[j], Locked);
    }
  }
  pages->SetActive(true);
  menu::SetText(m_PageTitle, "Chapter " + std::to_string(chapter));
  if (engine::Text* title = m_PageTitle.Get()) title->gameObject()->SetActive(true);
  currChapter = chapter;
}

void Panel_Chapter::SetIconType(GameObject* icon, IconType type) {
  // One entry per icon, updated in place, so IconTypeOf reports the latest type even when no
  // picture could be set.
  auto it = std::find_if(iconTypes_.begin(), iconTypes_.end(), [icon](const auto& e) { return e.first == icon; });
  if (it == iconTypes_.end()) iconTypes_.emplace_back(icon, type);
  else it->second = type;
  engine::Image* image = icon->GetComponent<engine::Image>();
  if (image && static_cast<size_t>(type) < m_IconTypes.size()) image->overrideSprite = engine::Sprite::Load(m_IconTypes[type]);
}

int Panel_Chapter::IconTypeOf(const GameObject* icon) const {
  for (const auto& [o, type] : iconTypes_)
    if (o == icon) return type;
  return -1;
}

bool Panel_Chapter::ChapterPageShown() const {
  const GameObject* pages = m_StageIcons.Get();
  return pages && pages->activeSelf();
}

void Panel_Chapter::SetCursorTo(GameObject* slot) {
  GameObject* cursor = m_StageCursor.Get();
  if (!cursor || !slot) return;
  cursor->transform().setPosition(slot->transform().position());
  // The exact float comparison holds because Awake sets the scale from the same constant.
  const float scale = slot->transform().localScale().x == kBossIconScale ? kBossCursorScale : 1;
  cursor->transform().setLocalScale({scale, scale, 1});
  cursor->SetActive(true);
}

void Panel_Chapter::OnStageIconClick(int stageId, GameObject* slot) {
  // Asked at click time, as the listeners stay from Awake while the stage level rises.
  if (!IsOpen(stageId)) return;
  SetCursorTo(slot);
  UIController::Instance().PlaySoundEffect(0, 1, false);
  if (Panel_StageDetail* card = m_StageDetail.Get()) card->ShowStage(stageId);
}

void Panel_Chapter::OnBackwardClick() {
  // Back has two steps: page to row, then row to main menu. currChapter is kept, so the next
  // BeforeShow opens that page again.
  if (ChapterPageShown()) {
    ShowRow();
    return;
  }
  UIController& ui = UIController::Instance();
  ui.MoveCamera(UIController::CameraPosition::Center, 1.5f);
  ui.ShowPanel<Panel_Main>(0.2f, {}, UIController::HideParentType::FadeOut);
}
