/*
 * Turns SDL key, mouse, wheel and finger events into calls on engine::Input. FeedInputEvent is the
 * one way in: it takes one event at a time, translates keys through MapKey and converts positions
 * to the engine's pixels. It keeps no state of its own, but positions depend on engine::Screen,
 * whose size must be current before events are fed.
 */
#include "platform/SdlInput.h"

#include <SDL_events.h>

#include "engine/Input.h"

namespace platform {
namespace {

using engine::Input;
using engine::KeyCode;

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// SDLK_c becomes KeyCode::A + 2. This needs KeyCode to number each run without gaps, in the same
// order. Keys not listed give KeyCode::None.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        // The phone's back button acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

}  // namespace

bool FeedInputEvent(const SDL_Event& e, PointerScale scale) {
    // Window points to drawable pixels, origin bottom left.
    auto toScreen = [&](int x, int y) {
        // On a drawable 1200 pixels high with a scale of 2, the window point (100, 50) becomes
        // (200, 1100).
        return engine::Vector2(static_cast<float>(x) * scale.x, static_cast<float>(engine::Screen::height()) -
                                                                    static_cast<float>(y) * scale.y);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats of a held key are left out, so it counts as one press, yet the event is
            // still reported as handled.
            if (!e.key.repeat) Input::SetKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::SetMousePosition(toScreen(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // Left is 0 and right is 1; the middle and any further button share 2.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::SetMousePosition(toScreen(e.button.x, e.button.y));
            Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A flipped wheel reports reversed signs; turning them back gives both kinds the same
            // direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::AddMouseScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return true;
        }
        // A finger a quarter of the way down a screen 720 pixels high lands at y = 0.75 * 720 =
        // 540.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Normalised to the window, y down.
            engine::Vector2 p(e.tfinger.x * static_cast<float>(engine::Screen::width()),
                              (1.0f - e.tfinger.y) * static_cast<float>(engine::Screen::height()));
            // The engine keeps -1 for the mouse: a finger's number is never negative.
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN)
                Input::TouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                Input::TouchMove(id, p);
            else
                Input::TouchUp(id, p);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform
