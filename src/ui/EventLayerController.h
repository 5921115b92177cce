#pragma once
// Which tier of buttons receives touches. For now the chosen layer is kept for the boxes and the
// touch input to read; the UI cameras' event masks come with the UI toolkit.
#include "ui/UISceneModuleType.h"

enum class EventLayer {
    Nothing = 0,
    EveryThing = 1,
    UI = 2,
    FirstDialog = 3,
    SecondDialog = 4,
    ThirdDialog = 5,
    FourthDialog = 6,
    Guide = 7
};

class EventLayerController {
public:
    static inline EventLayer curLayer = EventLayer::EveryThing;

    static void SetEventLayer(EventLayer layer) { curLayer = layer; }
    /// The layer of a race-scene box; other modules leave the layer as it is.
    static void SetEventLayer(UISceneModuleType box);
};
