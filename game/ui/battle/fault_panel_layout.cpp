// The default look of a repair slot, for scenes that give the fault panel no slot parts: a square
// repair button with the fault's name, a short bar beside it, a long bar for an escalated fault,
// and a finger that points at the button.
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/battle/fault_panel.h"

namespace {
constexpr float kSlotPitch = 160;
constexpr engine::Color kFrame{1, 1, 1, 1}, kBack{0.11f, 0.11f, 0.16f, 0.85f};
constexpr engine::Color kRed{0.9f, 0.2f, 0.15f, 1}, kGreen{0.3f, 0.85f, 0.3f, 1};

engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 pos,
                          engine::Vector2 pivot = {0.5f, 0.5f}) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->setAnchors(anchor, anchor);
  rt->setPivot(pivot);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return o;
}

engine::Image* AddImage(engine::GameObject* o, engine::Color c) {
  auto* img = o->AddComponent<engine::Image>();
  img->color = c;
  return img;
}

engine::Image* AddFill(engine::GameObject* bar, const char* name, engine::Color c) {
  engine::GameObject* fill = Child(bar, name, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0.5f});
  auto* rt = fill->GetComponent<engine::RectTransform>();
  rt->setAnchors({0, 0}, {1, 1});
  rt->setSizeDelta({-8, -8});
  rt->setAnchoredPosition({4, 0});
  engine::Image* img = AddImage(fill, c);
  img->type = engine::ImageType::Filled;
  img->fillMethod = engine::FillMethod::Horizontal;
  img->fillAmount = 0;
  img->raycastTarget = false;
  return img;
}

// A bar of the given width right-aligned against the button, inside its own shake holder.
void AddBar(FaultPanel& panel, engine::GameObject* slot, const char* name, float width, bool isLong) {
  engine::GameObject* holder = Child(slot, isLong ? "LongHolder" : "ShortHolder", {1, 0.5f}, {width, 40}, {-150, 0}, {1, 0.5f});
  engine::GameObject* bar = Child(holder, name, {0.5f, 0.5f}, {width, 40}, {0, 0});
  engine::Image* frame = AddImage(bar, kFrame);
  frame->raycastTarget = false;
  engine::GameObject* backObj = Child(bar, "Back", {0.5f, 0.5f}, {width - 6, 34}, {0, 0});
  engine::Image* back = AddImage(backObj, kBack);
  back->raycastTarget = false;
  engine::Image* red = AddFill(backObj, "Red", kRed);
  engine::Image* green = AddFill(backObj, "Green", kGreen);
  (isLong ? panel.m_LongBars : panel.m_ShortBars).emplace_back(bar);
  (isLong ? panel.m_LongFrames : panel.m_ShortFrames).emplace_back(frame);
  (isLong ? panel.m_LongBackgrounds : panel.m_ShortBackgrounds).emplace_back(back);
  (isLong ? panel.m_LongRedBars : panel.m_ShortRedBars).emplace_back(red);
  (isLong ? panel.m_LongGreenBars : panel.m_ShortGreenBars).emplace_back(green);
}
}  // namespace

void FaultPanel::BuildDefaultSlot(int i) {
  // Earlier scene arrays that stop short are dropped, so every slot's parts come from one place.
  if (i == 0) {
    for (auto* list : {&m_ShortRedBars, &m_ShortGreenBars, &m_LongRedBars, &m_LongGreenBars, &m_LongFrames, &m_ShortFrames,
                       &m_LongBackgrounds, &m_ShortBackgrounds, &m_Fingers})
      list->clear();
    m_ShortBars.clear();
    m_LongBars.clear();
    m_Btns.clear();
    if (auto* rt = GetComponent<engine::RectTransform>()) {
      // The right edge, where the repair buttons sit (the stick ignores touches there).
      rt->setAnchors({1, 0.5f}, {1, 0.5f});
      rt->setPivot({1, 0.5f});
      rt->setSizeDelta({560, 3 * kSlotPitch});
      rt->setAnchoredPosition({0, -40});
    }
  }
  engine::GameObject* slot = Child(gameObject(), ("Slot" + std::to_string(i + 1)).c_str(), {1, 1}, {540, 140},
                                   {-20, -kSlotPitch * static_cast<float>(i) - 10}, {1, 1});
  AddBar(*this, slot, "ShortBar", 220, false);
  AddBar(*this, slot, "LongBar", 360, true);
  engine::GameObject* btnObj = Child(slot, "RepairButton", {1, 0.5f}, {130, 130}, {0, 0}, {1, 0.5f});
  AddImage(btnObj, {0.95f, 0.95f, 0.95f, 1});
  m_Btns.emplace_back(btnObj->AddComponent<engine::Button>());
  engine::GameObject* labelObj = Child(btnObj, "Label", {0.5f, 0.5f}, {130, 60}, {0, 0});
  auto* label = labelObj->AddComponent<engine::Text>();
  label->fontSize = 34;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = {0.12f, 0.2f, 0.34f, 1};
  engine::GameObject* fingerObj = Child(slot, "Finger", {1, 0}, {60, 80}, {-40, 10}, {0.5f, 1});
  engine::Image* finger = AddImage(fingerObj, {1, 0.88f, 0.72f, 1});
  finger->raycastTarget = false;
  m_Fingers.emplace_back(finger);
}
