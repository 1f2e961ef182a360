#include "game/ui/menus/menu_components.h"

void RegisterMenuHangarComponents() {}
