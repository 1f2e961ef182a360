/*
 * Shows a speech bubble at one of four corners and fits its frame to the text. Both Show overloads
 * activate the object, then let Place set the corner and Size set the dimensions; they differ only
 * in how the corner is chosen. Text and frame are handled separately, so a bubble lacking one
 * still lays out the other.
 */
#include "game/units/base/actor_talking.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/units/base/actor.h"

namespace {
// Code points of a UTF-8 text: the stage's lines are Chinese as often as not.
int CountCharacters(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

const char* NameOf(ActorTalking::ShowPosition p) {
  switch (p) {
    case ActorTalking::ShowPosition::TopLeft: return "TopLeft";
    case ActorTalking::ShowPosition::TopRight: return "TopRight";
    case ActorTalking::ShowPosition::BottomLeft: return "BottomLeft";
    case ActorTalking::ShowPosition::BottomRight: return "BottomRight";
  }
  return "Unknown";
}
}  // namespace

void ActorTalking::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Frame", m_Frame);
  v.Field("m_TextMesh", m_TextMesh);
  v.Field("m_LeftPos", m_LeftPos);
  v.Field("m_RightPos", m_RightPos);
  v.Field("m_BottomLeftPos", m_BottomLeftPos);
  v.Field("m_BottomRightPos", m_BottomRightPos);
  v.Field("charSize", charSize);
  v.Field("heightValue", heightValue);
  v.Field("frameMinHeight", frameMinHeight);
  v.Field("frameAddWidth", frameAddWidth);
  v.Field("frameAddHeight", frameAddHeight);
  v.Field("textMinWidth", textMinWidth);
  v.Field("textMaxWidth", textMaxWidth);
  v.Field("textMinHeight", textMinHeight);
}

void ActorTalking::Awake() {
  // The text draws over its frame.
  if (engine::SpriteRenderer* frame = m_Frame.Get()) {
    frame->sortingOrder = 2;
    // The frame grows from its tail's corner, like the text from its pivot.
    if (!frame->sprite && !frame->spritePath.empty()) frame->sprite = engine::Sprite::Load(frame->spritePath);
    if (frame->sprite) frame->sprite->setPivot({0, 0});
  }
  if (engine::TextMesh* text = m_TextMesh.Get()) text->sortingOrder = 3;
}

void ActorTalking::Show(const std::string& content, Actor* actor) {
  // Read before Place moves the object. A bubble left of the camera opens to the right and the
  // others to the left, towards the middle of the view. Without an actor the comparison is with 0.
  const float x = gameObject()->transform().position().x;
  gameObject()->SetActive(true);
  const float cameraX = actor ? actor->GetCameraPosition().x : 0;
  Place(x < cameraX ? ShowPosition::TopRight : ShowPosition::TopLeft);
  Size(content);
}

void ActorTalking::Show(const std::string& content, ShowPosition position) {
  gameObject()->SetActive(true);
  engine::Log::Info(std::string("显示飞机对话, 方位 = ") + NameOf(position));
  Place(position);
  Size(content);
}

void ActorTalking::Hide() { gameObject()->SetActive(false); }

void ActorTalking::Place(ShowPosition position) {
  struct Side {
    engine::Vector3 at;
    engine::Vector2 pivot;
    engine::Vector3 frameScale, textAt;
  };
  Side s;
  // One frame picture serves the four corners by being mirrored with negative scales. The text
  // would become unreadable that way, so its pivot and offset change instead.
  switch (position) {
    case ShowPosition::TopRight: s = {m_RightPos, {0, 0}, {1, 1, 1}, {4.5f, 1.75f, -1}}; break;
    case ShowPosition::TopLeft: s = {m_LeftPos, {1, 0}, {-1, 1, 1}, {-4.5f, 1.75f, -1}}; break;
    case ShowPosition::BottomLeft: s = {m_BottomLeftPos, {1, 1}, {-1, -1, 1}, {-4.5f, -1.75f, -1}}; break;
    case ShowPosition::BottomRight: s = {m_BottomRightPos, {0, 1}, {1, -1, 1}, {4.5f, -1.75f, -1}}; break;
    default: return;  // keeps its last layout
  }
  gameObject()->transform().setLocalPosition(s.at);
  if (engine::TextMesh* text = m_TextMesh.Get()) {
    text->pivot = s.pivot;
    text->gameObject()->transform().setLocalPosition(s.textAt);
  }
  if (engine::SpriteRenderer* frame = m_Frame.Get()) frame->gameObject()->transform().setLocalScale(s.frameScale);
}

// With charSize 10 and textMaxWidth 20, 4 characters need a width of 8, or textMinWidth if that is
// larger, while 23 characters take the full 20 on 3 lines.
ActorTalking::Layout ActorTalking::Measure(const std::string& content) const {
  const int L = CountCharacters(content);
  // Keeps the divisions below valid when charSize is zero or negative.
  const int perLine = std::max(charSize, 1);
  Layout out{};
  out.textWidth = L > perLine ? textMaxWidth : std::max(textMinWidth, static_cast<float>(L) * textMaxWidth / static_cast<float>(perLine));
  out.lines = (L + perLine - 1) / perLine;
  out.textHeight = heightValue * static_cast<float>(out.lines);
  // Empty text has zero lines and would otherwise have no height.
  if (out.textHeight == 0) out.textHeight = textMinHeight;
  out.frameWidth = out.textWidth + frameAddWidth;
  // A single line gets the fixed minimum height. Empty text does not count as one line, so its
  // frame is textMinHeight plus frameAddHeight.
  out.frameHeight = out.lines == 1 ? frameMinHeight : out.textHeight + frameAddHeight;
  return out;
}

void ActorTalking::Size(const std::string& content) {
  const Layout l = Measure(content);
  if (engine::TextMesh* text = m_TextMesh.Get()) {
    text->size = {l.textWidth, l.textHeight};
    text->text = content;
  }
  if (engine::SpriteRenderer* frame = m_Frame.Get()) frame->size = {l.frameWidth, l.frameHeight};
}
