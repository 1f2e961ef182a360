#pragma once
// The menu screens' components and button-action handlers, listed in the component registry and
// in MenuActions. The menus are built in three groups, each listing its own: the main menu frame
// (title, main menu, home, pop-ups, figures and effects), the board screens (merge board, chapter
// map, stage card, barracks, training) and the hangar screens (hangar, shop, reborn, timed offers).
// RegisterSceneFlowComponents calls all three.
void RegisterMenuMainComponents();
void RegisterMenuBoardComponents();
void RegisterMenuHangarComponents();
