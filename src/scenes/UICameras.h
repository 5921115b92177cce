#pragma once
// The three UI cameras every scene has, under `parent`: "UICamera" draws the HUD, main menu and
// map tier (layer 5), "DialogCamera1" the first two dialog tiers (11, 12), "DialogCamera2" the
// last two and the guide (13, 14, 17). The event layer controller finds them by these names and
// gives them the touch mask of the tier in force.
namespace engine {
class Transform;
}

void BuildUICameras(engine::Transform* parent);
