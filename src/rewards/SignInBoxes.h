#pragma once
// The sign-in's boxes (the sign-in with its day tiles, and its reward box), registered by their
// modules' names.
namespace signin_layout {
/// The claim and video buttons sit this far left and right of the panel's centre (the claim
/// button moves to the centre once the video button has gone).
inline constexpr float kButtonX = 170.0f;
}  // namespace signin_layout

void RegisterSignInBoxes();
