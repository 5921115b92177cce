#pragma once
// The templates of the race scene's boxes, registered by their modules' names.
void RegisterRaceBoxes();
