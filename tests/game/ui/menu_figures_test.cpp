// The soldiers' figures in the menus: the battle's family skeletons, dressed in each unit type's
// skin, with every animation the menus play, and standing inside the holder the character table
// gives them at the menu's enlargement.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/render/draw_list.h"
#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"
#include "menu_main_fixture.h"

namespace {

using menu_main_test::MainMenuTest;

constexpr int kUnitTypes[] = {10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123};

class MenuFiguresTest : public MainMenuTest {};

TEST_F(MenuFiguresTest, EachTypeHasItsSkinAndTheAnimationsTheMenusPlay) {
  Start();
  for (int id : kUnitTypes) {
    auto data = UIController::Instance().CharacterAnimation(id);
    ASSERT_NE(data, nullptr) << id;
    EXPECT_NE(data->FindSkin(std::to_string(id)), nullptr) << id;
    EXPECT_NE(data->FindAnimation("idle"), nullptr) << id;
    EXPECT_NE(data->FindAnimation(Helper::GetDeadAnimationName(id)), nullptr) << id;
    const std::string menu = Helper::GetTrainningAnimationName(id);
    if (!menu.empty()) {
      EXPECT_NE(data->FindAnimation(menu), nullptr) << id << " " << menu;
    }
  }
}

// Drawn in its set-up pose, a figure reaches from its holder's bottom edge to most of its height,
// never above it, and stays within its width: too small a scale leaves a dwarf in a big frame,
// too big a one runs into the neighbours.
TEST_F(MenuFiguresTest, EachFigureFillsItsHolderWithoutRunningPastIt) {
  Start();
  UIAnimateUnit* figure = Figure();
  for (int id : kUnitTypes) {
    figure->SetCharacter(id, -1, "idle", true, false);
    engine::SkeletonGraphic* g = figure->SkeletonGraphic();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->skeleton().skinName(), std::to_string(id));
    g->state().ClearTracks();
    g->skeleton().SetToSetupPose();
    test_ui::Frame();
    engine::DrawList list;
    g->AppendDrawItems(list);
    float lo = std::numeric_limits<float>::max(), hi = -lo, left = lo, right = -lo;
    for (const engine::DrawItem& item : list.items()) {
      engine::Rect box = item.rect;
      if (item.kind == engine::DrawKind::Polygon) {
        float x0 = lo, y0 = lo, x1 = -lo, y1 = -lo;
        for (uint32_t i = 0; i < item.count; ++i) {
          const engine::Vector2 p = list.points()[item.first + i];
          x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        box = engine::Rect::FromMinMax({x0, y0}, {x1, y1});
      }
      const engine::Rect b = item.xf.Bounds(box);
      lo = std::min(lo, b.y), hi = std::max(hi, b.yMax()), left = std::min(left, b.x), right = std::max(right, b.xMax());
    }
    const auto& row = ConfigTables::角色::Items[id];
    const engine::Rect holder = figure->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    const float height = hi - lo;
    EXPECT_GT(height, row.UI高 * 0.7f) << id;
    EXPECT_LE(height, row.UI高 * 1.02f) << id;
    EXPECT_NEAR(std::max(lo, holder.y), std::min(lo, holder.y), row.UI高 * 0.1f) << id << " stands on the bottom edge";
    EXPECT_LE(right - left, row.UI宽 * 1.1f) << id;
  }
}

}  // namespace
