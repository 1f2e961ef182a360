#pragma once
// The speech bubble that scripted stage events open over a unit or the aircraft: a sliced frame
// sized from the length of the text, placed on one of four sides so its tail points at the speaker.
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"

class Actor;

class ActorTalking : public engine::ComponentOf<ActorTalking> {
 public:
  static constexpr const char* kTypeName = "ActorTalking";
  enum class ShowPosition { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  engine::Ref<engine::SpriteRenderer> m_Frame;
  engine::Ref<engine::TextMesh> m_TextMesh;
  engine::Vector3 m_LeftPos{}, m_RightPos{}, m_BottomLeftPos{}, m_BottomRightPos{};
  int charSize = 20;
  float heightValue = 6;
  float frameMinWidth = 12;
  float frameMinHeight = 9;
  float frameAddWidth = 7;
  float frameAddHeight = 5;
  float textMinWidth = 6;
  float textMaxWidth = 47;
  float textMinHeight = 6;

  // A unit's bubble: it opens to the right when the speaker stands left of the camera's centre.
  void Show(const std::string& content, Actor* actor);
  void Show(const std::string& content, ShowPosition position);
  void Hide();

  // The sizes a text gives (characters, not bytes, count).
  struct Layout {
    float textWidth, textHeight, frameWidth, frameHeight;
    int lines;
  };
  Layout Measure(const std::string& content) const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Place(ShowPosition position);
  void Size(const std::string& content);
};
