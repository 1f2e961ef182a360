#pragma once
// Three small display pieces of the battle: the boss's health bar drawn in the world above it,
// the end panel's short notice (a text for 2 s), and the tutorial slide show that loops its
// frames on unscaled time (it runs while the game is paused).
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

class StageManager;

class BossBlood final : public engine::ComponentOf<BossBlood> {
 public:
  static constexpr const char* kTypeName = "BossBlood";
  float m_StartX = 0, m_EndX = -10;
  engine::Ref<engine::SpriteRenderer> m_BloodImg;

  // The fill slides toward smaller x as health drops; values outside [0, 1] are ignored.
  void SetBlood(float value);
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float mDistance = 10;
};

class LoadFailedNotice final : public engine::ComponentOf<LoadFailedNotice> {
 public:
  static constexpr const char* kTypeName = "LoadFailedNotice";
  static constexpr float kShowSeconds = 2;
  engine::Ref<engine::Text> m_Msg;

  void Initialize();
  void Show(const std::string& msg);
  void Hide();
  bool Showing() const { return enabled(); }
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::CanvasGroup* Group();
  float counter = kShowSeconds;
};

class TutorialSlider final : public engine::ComponentOf<TutorialSlider> {
 public:
  static constexpr const char* kTypeName = "TutorialSlider";
  static constexpr const char* tutorialFaultPrefabPath = "Prefabs/UI/Battle/TutorialFault";
  std::vector<std::string> m_Frames;  // sprite paths
  engine::Ref<engine::Image> m_Background, m_Image;
  float m_Interval = 0.5f, m_LastFrame = 1;

  void SetScreenSize();
  void Initialize(StageManager* stage);
  void OnBtnClick();
  void Close();
  // The frame on show (its index).
  int Shown() const { return shown; }
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void ShowNext();
  int index = 0, shown = -1;
  float counter = 0;
  bool isLastFrame = false;
  StageManager* stageManager = nullptr;
};
