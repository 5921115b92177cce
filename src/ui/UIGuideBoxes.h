#pragma once
// The tutorial overlay's template (both scenes have it) and its pictures: the pointing hand and
// the speech bubble's tail.
void RegisterGuideBoxes();
