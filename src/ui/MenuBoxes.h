#pragma once
// The templates of the menu boxes (currency bar, main menu, level map and its buttons, briefing,
// lock tip, exit, settings, the character screens) and the menus' pictures.
void RegisterMenuBoxes();
