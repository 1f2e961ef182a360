// The shipped speech bubbles hold every line the stages speak: on each of its sides, the text as
// the font draws it stays inside the bubble's body, clear of the tail and the border.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/render/rasterizer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/aircraft/plane.h"
#include "game/data/tables/config_tables.h"
#include "game/units/base/actor_talking.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

using Side = ActorTalking::ShowPosition;
constexpr float kPixelsPerUnit = 10;  // the battle at 1080 lines: 108 units high
constexpr int kTalkEvent = 1;

engine::Rect WorldRect(const engine::Transform& t, const engine::Rect& local) { return engine::WorldMatrix(t).Bounds(local); }

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float e = 1e-3f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e && inner.yMax() <= outer.yMax() + e;
}

std::string Text(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") .. (" + std::to_string(r.xMax()) + ", " +
         std::to_string(r.yMax()) + ")";
}

class SpeechBubbleTest : public UnitFixture {
 protected:
  // The bubble's body: its frame less the sliced border on the tail's side (which holds the
  // tail) and a stroke's width on the others.
  static engine::Rect Body(const ActorTalking& talk, bool tailBelow) {
    engine::SpriteRenderer* frame = talk.m_Frame.Get();
    const engine::Sprite* sprite = frame->sprite.get();
    const float tail = sprite->pixelHeight() / 3.0f / sprite->pixelsPerUnit();
    engine::Rect r = WorldRect(frame->transform(), frame->LocalRect());
    constexpr float stroke = 0.15f;
    return {r.x + stroke, r.y + (tailBelow ? tail : stroke), r.w - 2 * stroke, r.h - tail - stroke};
  }

  // Where the text is drawn, as the battle's renderer lays it out (none without a font).
  static std::optional<engine::Rect> Drawn(const engine::TextMesh& text) {
    const engine::Rect box = WorldRect(text.transform(), text.LocalRect());
    SDL_Surface* s = engine::Rasterizer::RenderText(text.text, text.fontSize, kPixelsPerUnit, text.color, text.alignment,
                                                    text.richText, static_cast<int>(std::lround(box.w * kPixelsPerUnit)));
    if (!s) return std::nullopt;
    const float w = s->w / kPixelsPerUnit, h = s->h / kPixelsPerUnit;
    SDL_FreeSurface(s);
    return engine::Rect{box.x, box.yMax() - h, w, h};  // from the block's upper left corner
  }

  // Every line of the stages on each of `sides`, plus the lengths the sizing rule turns on.
  void CheckEveryLine(ActorTalking& talk, std::initializer_list<Side> sides) {
    std::vector<std::string> lines = {"Go!", std::string(20, 'x'), std::string(21, 'x')};
    for (const auto& row : ConfigTables::事件::Items)
      if (row.事件 == kTalkEvent) lines.push_back(row.参数);
    ASSERT_GT(lines.size(), 20u);
    int drawn = 0;
    for (Side side : sides) {
      for (const std::string& line : lines) {
        talk.Show(line, side);
        const bool tailBelow = side == Side::TopLeft || side == Side::TopRight;
        const engine::Rect body = Body(talk, tailBelow);
        const engine::TextMesh& text = *talk.m_TextMesh.Get();
        const engine::Rect block = WorldRect(text.transform(), text.LocalRect());
        EXPECT_TRUE(Inside(block, body)) << static_cast<int>(side) << " \"" << line << "\": block " << Text(block)
                                         << " body " << Text(body);
        if (auto d = Drawn(text)) {
          ++drawn;
          EXPECT_TRUE(Inside(*d, body)) << static_cast<int>(side) << " \"" << line << "\": drawn " << Text(*d)
                                        << " body " << Text(body);
        }
      }
    }
    if (drawn == 0) std::printf("no font: the drawn text was not checked\n");
  }
};

TEST_F(SpeechBubbleTest, TheAircraftsBubbleHoldsEveryLineOnEachOfItsFourSides) {
  engine::GameObject* go = engine::Instantiate(*Prefab("Prefabs/Plane"), engine::Vector3{0, 10, 0}, engine::Vector3{});
  ActorTalking* talk = go->GetComponent<Plane>()->m_Talking.Get();
  ASSERT_NE(talk, nullptr);
  CheckEveryLine(*talk, {Side::TopLeft, Side::TopRight, Side::BottomLeft, Side::BottomRight});
}

TEST_F(SpeechBubbleTest, ASoldiersBubbleHoldsEveryLineOnBothSides) {
  Warrior* w = SoldierAt(10101, 0);
  ActorTalking* talk = w->m_ActorTalking.Get();
  ASSERT_NE(talk, nullptr);
  CheckEveryLine(*talk, {Side::TopLeft, Side::TopRight});
}

// Bubbles draw on a sorting layer above the battle's, so neither the aircraft nor any figure or
// effect covers a line.
TEST_F(SpeechBubbleTest, BubblesDrawOverTheAircraftAndTheFigures) {
  engine::GameObject* plane = engine::Instantiate(*Prefab("Prefabs/Plane"), engine::Vector3{0, 10, 0}, engine::Vector3{});
  int top = 0;
  for (const engine::GameObject* templ : {Prefab("Prefabs/Plane"), Prefab("Prefabs/Hero1"), Prefab("Prefabs/Enemies/Enemy105")}) {
    engine::GameObject* go = engine::Instantiate(*templ, engine::Vector3{}, engine::Vector3{});
    for (engine::Renderable* r : go->GetComponentsInChildren<engine::Renderable>(true))
      if (!r->gameObject()->GetComponentInParent<ActorTalking>()) top = std::max(top, r->sortingLayer);
  }
  ActorTalking* talk = plane->GetComponent<Plane>()->m_Talking.Get();
  ASSERT_NE(talk, nullptr);
  EXPECT_GT(talk->m_Frame->sortingLayer, top);
  EXPECT_GT(talk->m_TextMesh->sortingLayer, top);
  EXPECT_GT(talk->m_TextMesh->sortingOrder, talk->m_Frame->sortingOrder);
}

}  // namespace
}  // namespace units_test
