#pragma once
// What the UI knows of every module: its template name (the module's own name), where each scene
// creates its box (creation step and canvas, or none), the touch tier it selects and the dimming
// it asks of the mask.
#include <optional>
#include <string_view>

#include "ui/UILayers.h"
#include "ui/UISceneModuleType.h"

/// The four parents of a scene's boxes; later canvases draw above earlier ones.
enum class Canvas { None, UICanvas, FirstCanvas, SecondCanvas, ThirdCanvas };

/// The mask's two pictures: a plain plate, a background picture, or both.
enum class MaskType { BlackBG = 0, ImageBG = 1, Both = 2 };
/// How strongly the mask dims, and on which layer it lies: clear (invisible), tiers 1 to 4 on the
/// layers 11 to 14; `Unchanged` keeps what the previous module set.
enum class MaskTier { Unchanged, Clear, Tier1, Tier2, Tier3, Tier4 };

struct UIModuleInfo {
    const char* name;
    /// Creation step in the menu scene (1 first; 0: that scene has no box for it) and its canvas.
    int menuStep;
    Canvas menuCanvas;
    int raceStep;
    Canvas raceCanvas;
    /// The tier opening this module selects; empty leaves the tier as it is.
    std::optional<EventLayer> eventLayer;
    MaskType maskType;
    MaskTier maskTier;
};

const UIModuleInfo& ModuleInfo(UISceneModuleType t);
inline const char* ModuleName(UISceneModuleType t) {
    return ModuleInfo(t).name;
}
/// The module of a template name ("GamePause"); empty when no module has that name.
std::optional<UISceneModuleType> ModuleFromName(std::string_view name);
/// The object layer a module's box sits on: its tier's layer (5 for modules without a tier).
int ModuleLayer(UISceneModuleType t);
