#pragma once
// The translation of SDL's keyboard, mouse and finger events into engine::Input, shared by the
// game's window and the tests that play with real SDL events. Fingers are independent: each one
// that is down is its own touch, so a thumb can hold a steering button while the other taps the
// item button.
union SDL_Event;

namespace platform {

/// Drawable pixels per window point (above 1 on a high-density screen); the mouse reports
/// window points, the engine reads drawable pixels.
struct PointerScale {
    float x = 1.0f;
    float y = 1.0f;
};

/// Feeds one SDL event to engine::Input: keys, mouse buttons, motion and wheel (not the mouse
/// events SDL makes up from touches), and finger down, motion and up at their place on the
/// drawable area (engine::Screen's size). Returns false, and changes nothing, for any other event.
bool FeedInputEvent(const SDL_Event& event, PointerScale scale = {});

}  // namespace platform
