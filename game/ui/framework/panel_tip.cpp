/*
 * Wires the close button and writes the stored notice into the message label.
 */
#include "game/ui/framework/panel_tip.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

void Panel_Tip::Awake() {
  if (engine::GameObject* o = m_CloseButton.Get())
    if (auto* button = o->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnCloseClick(); });
}

// The notice is read at each Show, so SetNotice must come before it. If the label is not where it
// is looked for, an error is logged and the pop-up still opens.
void Panel_Tip::BeforeShow() {
  engine::Transform* frame = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  engine::Transform* label = frame && frame->childCount() > 0 ? frame->GetChild(0) : nullptr;
  engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!text) {
    engine::Log::Error("Panel_Tip: the message text is not the first child of the first child");
    return;
  }
  text->text = txt_Notice;
}
