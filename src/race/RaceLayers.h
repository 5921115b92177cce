#pragma once
// Tags and collision layers of the race scene, in one place.
//
// Every car that takes part in contacts (racers and traffic) carries the tag "ItemCar" and sits
// on the layer "ItemCar", which the opponents' look-ahead rays test against. Pick-up volumes are
// tagged "Item" and sit on the layer "Item".
class RaceLayers {
public:
    static constexpr const char* kCarTag = "ItemCar";
    static constexpr const char* kItemTag = "Item";
    static constexpr int kCarLayer = 8;
    static constexpr int kItemLayer = 9;
    static constexpr int kCarMask = 1 << kCarLayer;
    /// The UI's layers (HUD 5, dialog tiers 11 to 14, models shown in the UI 15, the guide 17,
    /// the overlays 18 and the loading page 19): the race camera leaves them to the UI cameras.
    static constexpr int kUIMask = (1 << 5) | (1 << 11) | (1 << 12) | (1 << 13) | (1 << 14) | (1 << 15) |
                                   (1 << 17) | (1 << 18) | (1 << 19);

    /// Names the layers for masks by name; safe to call more than once.
    static void Register();
};
