/*
 * Draws a unit from plain rectangles, an ellipse and a line, in place of any artwork.
 * AppendDrawItems reads race, camp, facing and death from the Actor beside it and the size from
 * the character controller, picks the colours, then lays out either a box or a legged figure in
 * local space with the origin at the middle of the feet. Without those components it falls back to
 * a neutral box of radius 1 and height 2.
 */
#include "game/units/base/unit_figure.h"

#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"
#include "game/data/tables/config_tables.h"
#include "game/units/base/actor.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// The proportions and colours of one race; skin also fills the face of a structure's box.
struct RaceLook {
  Color skin, cloth;
  float width, height;  // of the body's box, as parts of the unit's box
};

// Splits 0xRRGGBB into channels from 0 to 1 with full opacity: 0x5f in the top byte is 95 / 255,
// about 0.37.
Color Hex(uint32_t rgb) { return {(rgb >> 16 & 0xff) / 255.0f, (rgb >> 8 & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1}; }

// Goblins small and green, ogres broad and grey-brown, trolls tall, lean and blue; anything
// without a race (barrels, towers, cages) is wood.
RaceLook LookOf(int race) {
  switch (race) {
    case 1: return {Hex(0x5fb83a), Hex(0x6b4a2b), 0.8f, 0.8f};
    case 2: return {Hex(0x9c8b6e), Hex(0x5a4a3a), 1.0f, 1.0f};
    case 3: return {Hex(0x4f8fc8), Hex(0x36506b), 0.7f, 1.0f};
    // A race number other than 0 without a case of its own gets these colours too, but is still
    // drawn with legs.
    default: return {Hex(0x9a6a3a), Hex(0x6e4622), 1.0f, 1.0f};
  }
}

Color TrimOf(Side side) {
  switch (side) {
    case Side::Justice: return Hex(0x2e6fd8);
    case Side::Evil: return Hex(0xd23c2c);
    default: return Hex(0xe8c640);
  }
}

Color Greyed(Color c) {
  // The mean of the channels, darkened: (0.9, 0.6, 0.3) averages 0.6 and gives 0.36. Alpha is
  // kept.
  const float g = (c.r + c.g + c.b) / 3 * 0.6f;
  return {g, g, g, c.a};
}

}  // namespace

void UnitFigure::VisitFields(engine::FieldVisitor& v) {
  Renderable::VisitFields(v);
  v.Field("m_BodyColor", m_BodyColor);
}

bool UnitFigure::GetBounds(engine::Rect& out) const {
  const auto* cc = GetComponent<engine::CharacterController>();
  const float r = cc ? cc->radius : 1, h = cc ? cc->height : 2;
  const engine::Vector3 p = gameObject()->transform().position();
  const engine::Vector3 s = gameObject()->transform().lossyScale();
  // One reach for all four directions, as the figure stands above its position but lies sideways
  // when dead. Radius 1 and height 2 give max(3, 2.6) = 3, a square of 6 by 6. The absolute values
  // allow for a mirrored, negative scale.
  const float reach = std::max(r * 3, h * 1.3f) * std::max(std::fabs(s.x), std::fabs(s.y));
  out = Rect(p.x - reach, p.y - reach, reach * 2, reach * 2);
  return true;
}

void UnitFigure::AppendDrawItems(engine::DrawList& out) {
  const Actor* actor = GetComponent<Actor>();
  const auto* cc = GetComponent<engine::CharacterController>();
  // The height is never less than the diameter, so a wide, low controller still gives a body as
  // tall as it is wide.
  const float r = cc ? cc->radius : 1, h = cc ? std::max(cc->height, 2 * cc->radius) : 2;
  int race = 0;
  if (actor)
    if (const auto* row = ConfigTables::角色::Items.Find(actor->m_ConfigID)) race = row->种族;
  RaceLook look = LookOf(race);
  // Alpha 0 means no colour of its own, which leaves the race's skin.
  if (m_BodyColor.a > 0) look.skin = m_BodyColor;
  // Until the unit is initialised its battle side is not set, so the configured m_Side is used.
  Color trim = TrimOf(actor ? (actor->IsInit ? actor->side : actor->m_Side) : Side::Neutral);
  const bool dead = actor && actor->dead;
  const int facing = actor ? actor->GetDirection() : -1;

  engine::Affine2 xf = engine::WorldMatrix(transform());
  // The turn follows the facing so that the face ends upwards: facing right it turns
  // counter-clockwise, facing left clockwise.
  if (dead) {
    // Lying on its back, greyed.
    xf = xf * engine::Affine2::TRS({r, 0.4f}, 90.0f * static_cast<float>(facing), {1, 1});
    look.skin = Greyed(look.skin), look.cloth = Greyed(look.cloth), trim = Greyed(trim);
  }
  auto rect = [&](float x, float y, float w, float hh, Color c) { out.AddRect(xf, Rect(x, y, w, hh), Tinted(c)); };

  const float bw = 2 * r * look.width, bh = h * look.height;
  // The three shares add up to 1, so legs, torso and head fill the body height exactly: 2 gives
  // 0.64, 0.84 and 0.52.
  const float legH = bh * 0.32f, torsoH = bh * 0.42f, headH = bh * 0.26f;
  const float x0 = -bw / 2;
  if (race == 0) {
    // A structure: a crate-like box with its camp's band.
    rect(x0, 0, bw, bh, look.cloth);
    // Inset by 8 percent on each side, which leaves a rim in the cloth colour.
    rect(x0 + bw * 0.08f, bh * 0.08f, bw * 0.84f, bh * 0.84f, look.skin);
    rect(x0, bh * 0.45f, bw, bh * 0.12f, trim);
  } else {
    rect(x0 + bw * 0.15f, 0, bw * 0.25f, legH, look.cloth);
    rect(x0 + bw * 0.60f, 0, bw * 0.25f, legH, look.cloth);
    rect(x0, legH, bw, torsoH, look.skin);
    rect(x0, legH + torsoH * 0.35f, bw, torsoH * 0.25f, trim);
    out.AddEllipse(xf, Rect(x0 + bw * 0.1f, legH + torsoH, bw * 0.8f, headH), Tinted(look.skin));
    // The eye on the side it faces.
    const float eyeX = facing < 0 ? x0 + bw * 0.2f : x0 + bw * 0.6f;
    rect(eyeX, legH + torsoH + headH * 0.5f, bw * 0.18f, headH * 0.18f, Hex(0x1a1a1a));
    // A weapon held out in front.
    const float handY = legH + torsoH * 0.6f;
    // Reaches 0.6 of the body width beyond the front edge: a width of 2 puts the hand at 1 and the
    // tip at 2.2.
    const float tip = facing < 0 ? x0 - bw * 0.6f : -x0 + bw * 0.6f;
    out.AddLine(xf, Vector2{facing < 0 ? x0 : -x0, handY}, Vector2{tip, handY + bh * 0.25f}, std::max(0.3f, bw * 0.12f),
                Tinted(Hex(0xb8b8c0)));
  }
  if (actor && actor->m_IsBoss) {
    const float cy = bh + bh * 0.02f, cw = bw * 0.8f, ch = bh * 0.14f;
    rect(-cw / 2, cy, cw, ch * 0.5f, Hex(0xf2c200));
    // Three prongs, each a fifth of the band wide, start at 0, 0.4 and 0.8 of it, so the last ends
    // flush with the band; they rise to twice its height.
    for (int i = 0; i < 3; ++i) rect(-cw / 2 + cw * (0.4f * static_cast<float>(i)), cy, cw * 0.2f, ch, Hex(0xf2c200));
  }
}
