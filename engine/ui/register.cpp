/*
 * Hands the interface component types to ComponentRegistry, one Add call each, so finding them
 * there depends on this function having run first.
 */
#include "engine/ui/register.h"

#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

// A new interface component needs its header above and a line here to be registered along with
// these.
void RegisterUIComponents() {
  ComponentRegistry::Add<RectTransform>();
  ComponentRegistry::Add<Canvas>();
  ComponentRegistry::Add<CanvasGroup>();
  ComponentRegistry::Add<RectMask2D>();
  ComponentRegistry::Add<Image>();
  ComponentRegistry::Add<Text>();
  ComponentRegistry::Add<Button>();
  ComponentRegistry::Add<ScrollRect>();
  ComponentRegistry::Add<GridLayoutGroup>();
  ComponentRegistry::Add<EventSystem>();
}

}  // namespace engine
