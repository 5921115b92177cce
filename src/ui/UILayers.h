#pragma once
// The touch tiers of the UI and the object layers they stand for. A box sits on the layer of its
// tier; the UI cameras let touches through to one tier at a time, so only the topmost dialog can
// be tapped.
#include <cstdint>

enum class EventLayer {
    Nothing = 0,       // no layer: nothing can be tapped
    EveryThing = 1,    // every layer
    UI = 2,            // layer 5: the HUD, main menu, level map
    FirstDialog = 3,   // layer 11
    SecondDialog = 4,  // layer 12
    ThirdDialog = 5,   // layer 13
    FourthDialog = 6,  // layer 14
    Guide = 7,         // layer 17: the tutorial overlay
};

namespace UILayers {

inline constexpr int kUI = 5;
inline constexpr int kFirstDialog = 11;
inline constexpr int kSecondDialog = 12;
inline constexpr int kThirdDialog = 13;
inline constexpr int kFourthDialog = 14;
inline constexpr int kGuide = 17;
/// The layer of the diagnostics and other overlays drawn above every box.
inline constexpr int kOverlay = 18;
/// The loading page and the about box: drawn by the overlay camera kept across scenes, above
/// every box of either scene.
inline constexpr int kLoading = 19;
/// Every layer the UI draws on (the HUD and menus, the dialog tiers, models shown in the UI 15,
/// the guide, the overlays): the 3D cameras leave them to the UI cameras.
inline constexpr int kAllUIMask = (1 << kUI) | (1 << kFirstDialog) | (1 << kSecondDialog) |
                                  (1 << kThirdDialog) | (1 << kFourthDialog) | (1 << 15) | (1 << kGuide) |
                                  (1 << kOverlay) | (1 << kLoading);

/// The object layer of a tier (5 for the tiers that stand for no single layer).
constexpr int LayerOf(EventLayer l) {
    switch (l) {
        case EventLayer::FirstDialog:
            return kFirstDialog;
        case EventLayer::SecondDialog:
            return kSecondDialog;
        case EventLayer::ThirdDialog:
            return kThirdDialog;
        case EventLayer::FourthDialog:
            return kFourthDialog;
        case EventLayer::Guide:
            return kGuide;
        default:
            return kUI;
    }
}

/// The touch mask a tier enables.
constexpr int MaskOf(EventLayer l) {
    switch (l) {
        case EventLayer::Nothing:
            return 0;
        case EventLayer::EveryThing:
            return ~0;
        default:
            return 1 << LayerOf(l);
    }
}

/// Draw order of the boxes on a layer: above the dimming plate of their own tier (20, 40, 60,
/// 80), below the plate of the next.
constexpr int SortingOrderOf(int layer) {
    switch (layer) {
        case kFirstDialog:
            return 30;
        case kSecondDialog:
            return 50;
        case kThirdDialog:
            return 70;
        case kFourthDialog:
            return 90;
        case kGuide:
            return 100;
        default:
            return 0;
    }
}

}  // namespace UILayers
