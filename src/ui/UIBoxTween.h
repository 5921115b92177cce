#pragma once
// How a box comes in and goes out: it slides in from a side or grows from nothing, and slides
// out to a side or shrinks away, with the out-back and in-back curves (overshoot and settle,
// pull back and leave). Below high device quality the box jumps straight to the end.
//
// Positions are the box's local positions, scales its local scales. The animations are tagged
// "Show" + box name and "Hide" + box name; a new one stops both first, so a box reopened while
// hiding does not end deactivated.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

enum class _ShowTweenMode {
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3,
    Enlarge = 4,
    HorizontalEnlarge = 5,
    VerticalEnlarge = 6,
};

enum class _HideTweenMode {
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3,
    Shrink = 4,
    HorizontalShrink = 5,
    VerticalShrink = 6,
};

class UIBoxTween : public engine::Component {
public:
    bool TweenEnabled = true;
    _ShowTweenMode ShowTweenMode = _ShowTweenMode::LeftToRight;
    engine::Ease ShowEaseType = engine::Ease::OutBack;
    float ShowDuration = 0.3f;  // seconds
    _HideTweenMode HideTweenMode = _HideTweenMode::LeftToRight;
    engine::Ease HideEasyType = engine::Ease::InBack;
    float HideDuration = 0.3f;  // seconds
    engine::Vector3 ShowPos{0, 0, 0};
    engine::Vector3 LeftHidePos{-1000, 0, 0};
    engine::Vector3 RightHidePos{1000, 0, 0};
    engine::Vector3 TopHidePos{0, 1000, 0};
    engine::Vector3 BottomHidePos{0, -1000, 0};
    engine::Vector3 ShowScale{1, 1, 1};
    engine::Vector3 HideScale{0, 0, 0};
    engine::Vector3 HorizontalHideScale{0, 1, 0};
    engine::Vector3 VerticalHideScale{1, 0, 0};
    /// Target of the running hide.
    engine::Vector3 hidePos{0, 0, 0};
    engine::Vector3 hideScale{0, 0, 0};

    void ShowUIBoxTween();
    void HideUIBoxTween();
    void MoveShow();
    void ScaleShow();
    void MoveHide();
    void ScaleHide();
    /// The hide ended: the box goes inactive.
    void HideCallBack();

private:
    void StopTweens();
    std::string ShowTag() const;
    std::string HideTag() const;
};
