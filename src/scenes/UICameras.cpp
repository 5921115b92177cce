/*
 * Builds the UI cameras from a table of settings and hangs them under the caller's transform, with
 * a higher depth for the higher dialog tiers.
 */
#include "scenes/UICameras.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "ui/UILayers.h"

void BuildUICameras(engine::Transform* parent) {
    using namespace UILayers;
    struct CameraSetting {
        const char* name;
        float depth;
        int layers;
        // The dialog cameras start at 0, so they take no touches until a mask is set.
        int touches;
    };
    const CameraSetting cameras[] = {
        {"UICamera", 1, 1 << kUI, 1 << kUI},
        {"DialogCamera1", 2, (1 << kFirstDialog) | (1 << kSecondDialog), 0},
        {"DialogCamera2", 3, (1 << kThirdDialog) | (1 << kFourthDialog) | (1 << kGuide), 0},
    };
    for (const CameraSetting& c : cameras)
        engine::UISystem::CreateCamera(c.name, c.depth, c.layers, c.touches)
            ->transform()
            ->SetParent(parent, true);
}
