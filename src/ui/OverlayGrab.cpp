/*
 * Saves two pieces of global input state, switches both off and later puts them back in two steps.
 * There is one saved value of each, so a Take must be followed by its Release before the next
 * Take.
 */
#include "ui/OverlayGrab.h"

#include "ui/EventLayerController.h"
#include "ui/PublicSceneObject.h"

namespace {
/// Seconds before the back key reaches the boxes again.
constexpr float kBackKeyDelay = 0.05f;
}  // namespace

void OverlayGrab::Take() {
    savedLayer_ = static_cast<int>(EventLayerController::curLayer);
    EventLayerController::SetEventLayer(EventLayer::Nothing);
    PublicSceneObject* keys = PublicSceneObject::Instance();
    savedBackKey_ = keys->isReceiveAndroidBackKeyEvent;
    keys->isReceiveAndroidBackKeyEvent = false;
}

void OverlayGrab::Release() {
    EventLayerController::SetEventLayer(static_cast<EventLayer>(savedLayer_));
    PublicSceneObject* keys = PublicSceneObject::Instance();
    // The saved switch is copied into the delayed call, which therefore does not need this object
    // any more.
    keys->Invoke([keys, on = savedBackKey_] { keys->isReceiveAndroidBackKeyEvent = on; }, kBackKeyDelay);
}
