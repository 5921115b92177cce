#pragma once
// A short message for the player in whichever scene is on show ("Not enough jewels", "No video is
// ready"): the race's notice box, or the menu's.
#include <string>

void ShowNotice(const std::string& text, float seconds = 2.0f);
