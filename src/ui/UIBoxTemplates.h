#pragma once
// Every box template of the game and the UI's own pictures; programs call it once at start-up.
void RegisterUIBoxes();
