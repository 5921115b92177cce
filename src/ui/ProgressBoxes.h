#pragma once
// The templates of the progress boxes, registered by their modules' names: the result screen and
// its star-gift box (race scene), the achievement list, the daily missions and their reward box
// (menu scene), with the pictures they draw.
void RegisterProgressBoxes();

namespace progress_layout {

/// Slots of the result screen: stars, collected kinds.
inline constexpr int kStarSlots = 3;
inline constexpr int kItemSlots = 6;

}  // namespace progress_layout
