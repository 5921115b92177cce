#pragma once
// Phone screens on the desktop, which has no camera cut-out nor home bar of its own: a window of a
// phone's shape and the insets that phone's system reports, so that the HUD and the boxes can be
// seen keeping to the safe area (--phone, --safe-area).
#include <optional>
#include <span>
#include <string_view>

#include "platform/NativePlatform.h"

namespace platform {

struct SimulatedPhone {
    const char* shape;  // width:height as the phone is held, "9:19.5" upright, "19.5:9" turned
    int width, height;  // the window, pixels
    SafeAreaInsets insets;
};

/// Upright, 720 pixels wide: 9:16 (a status bar of 90 pixels), 9:19.5 and 9:21 (a camera
/// cut-out of 110 and 130); each with a home bar of 60 at the bottom. Turned, 720 pixels high:
/// 16:9, 19.5:9 and 21:9, with the cut-out and the rounded corners taking 90 at the left and the
/// right, and the home bar 40 at the bottom.
std::span<const SimulatedPhone> SimulatedPhones();
/// The phone of that shape; nullopt when there is none.
std::optional<SimulatedPhone> FindSimulatedPhone(std::string_view shape);
/// "TOP,BOTTOM,LEFT,RIGHT" in pixels, each a whole number from 0; nullopt otherwise.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text);

}  // namespace platform
