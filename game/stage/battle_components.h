#pragma once
// Lists the battle's components (stage, units, aircraft, battle interface) in the component
// registry, so the "Battle" scene and the battle's templates can name them. GameApp::Register
// calls it; so does every test that loads battle templates.
void RegisterBattleComponents();
