/*
 * Animates a box in and out by moving or scaling its transform. Showing puts the box at its start
 * pose and lets MoveShow or ScaleShow bring it to ShowPos or ShowScale; hiding picks an end pose,
 * stores it in hidePos or hideScale, and runs the matching hide step. Both hide steps end in
 * HideCallBack, which deactivates the object. Below high quality the end pose is set at once with
 * no tween.
 */
#include "ui/UIBoxTween.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/QualitySetting.h"

using engine::Tweens;
using engine::Vector3;

// Tags are built from the object's name, so boxes with equal names would stop each other's tweens.
std::string UIBoxTween::ShowTag() const {
    return "Show" + gameObject()->name();
}
std::string UIBoxTween::HideTag() const {
    return "Hide" + gameObject()->name();
}

// Kills both directions: a hide still running when the box is reopened would otherwise fight the
// show and deactivate the box at its end.
void UIBoxTween::StopTweens() {
    Tweens::KillByTag(ShowTag());
    Tweens::KillByTag(HideTag());
}

void UIBoxTween::ShowUIBoxTween() {
    engine::Transform* t = transform();
    if (!TweenEnabled) {
        t->SetLocalPosition(ShowPos);
        t->SetLocalScale(ShowScale);
        return;
    }
    StopTweens();
    switch (ShowTweenMode) {
        case _ShowTweenMode::LeftToRight:
        case _ShowTweenMode::RightToLeft:
        case _ShowTweenMode::TopToBottom:
        case _ShowTweenMode::BottomToTop: {
            const Vector3 from = ShowTweenMode == _ShowTweenMode::LeftToRight   ? LeftHidePos
                                 : ShowTweenMode == _ShowTweenMode::RightToLeft ? RightHidePos
                                 : ShowTweenMode == _ShowTweenMode::TopToBottom ? TopHidePos
                                                                                : BottomHidePos;
            // The scale is reset as well, because an earlier shrink may have left the box small;
            // the enlarging modes below restore the position for the same reason.
            t->SetLocalPosition(from);
            t->SetLocalScale(ShowScale);
            MoveShow();
            break;
        }
        case _ShowTweenMode::Enlarge:
        case _ShowTweenMode::HorizontalEnlarge:
        case _ShowTweenMode::VerticalEnlarge:
            t->SetLocalPosition(ShowPos);
            t->SetLocalScale(ShowTweenMode == _ShowTweenMode::Enlarge             ? HideScale
                             : ShowTweenMode == _ShowTweenMode::HorizontalEnlarge ? HorizontalHideScale
                                                                                  : VerticalHideScale);
            ScaleShow();
            break;
    }
}

void UIBoxTween::MoveShow() {
    if (!QualitySetting::IsHighQuality()) {
        transform()->SetLocalPosition(ShowPos);
        return;
    }
    Tweens::LocalMove(transform(), ShowPos, ShowDuration)
        .SetEase(ShowEaseType)
        .SetTag(ShowTag())
        .SetTarget(this)
        .SetIgnorePauseAll(true);
}

void UIBoxTween::ScaleShow() {
    if (!QualitySetting::IsHighQuality()) {
        transform()->SetLocalScale(ShowScale);
        return;
    }
    Tweens::Scale(transform(), ShowScale, ShowDuration)
        .SetEase(ShowEaseType)
        .SetTag(ShowTag())
        .SetTarget(this)
        .SetIgnorePauseAll(true);
}

void UIBoxTween::HideUIBoxTween() {
    if (!TweenEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    StopTweens();
    switch (HideTweenMode) {
        case _HideTweenMode::LeftToRight:
        case _HideTweenMode::RightToLeft:
        case _HideTweenMode::TopToBottom:
        case _HideTweenMode::BottomToTop:
            // The mode names the direction of travel, so LeftToRight ends at RightHidePos here,
            // while the show mode of that name starts from LeftHidePos.
            hidePos = HideTweenMode == _HideTweenMode::LeftToRight   ? RightHidePos
                      : HideTweenMode == _HideTweenMode::RightToLeft ? LeftHidePos
                      : HideTweenMode == _HideTweenMode::TopToBottom ? BottomHidePos
                                                                     : TopHidePos;
            MoveHide();
            break;
        case _HideTweenMode::Shrink:
        case _HideTweenMode::HorizontalShrink:
        case _HideTweenMode::VerticalShrink:
            hideScale = HideTweenMode == _HideTweenMode::Shrink             ? HideScale
                        : HideTweenMode == _HideTweenMode::HorizontalShrink ? HorizontalHideScale
                                                                            : VerticalHideScale;
            ScaleHide();
            break;
    }
}

void UIBoxTween::MoveHide() {
    if (!QualitySetting::IsHighQuality()) {
        transform()->SetLocalPosition(hidePos);
        // No tween runs on this path, so its completion step has to be called by hand or the box
        // would stay active.
        HideCallBack();
        return;
    }
    // The box stays active during the move and is switched off only on completion.
    Tweens::LocalMove(transform(), hidePos, HideDuration)
        .SetEase(HideEasyType)
        .SetTag(HideTag())
        .SetTarget(this)
        .SetIgnorePauseAll(true)
        .OnComplete([this] { HideCallBack(); });
}

void UIBoxTween::ScaleHide() {
    if (!QualitySetting::IsHighQuality()) {
        transform()->SetLocalScale(hideScale);
        HideCallBack();
        return;
    }
    Tweens::Scale(transform(), hideScale, HideDuration)
        .SetEase(HideEasyType)
        .SetTag(HideTag())
        .SetTarget(this)
        .SetIgnorePauseAll(true)
        .OnComplete([this] { HideCallBack(); });
}

// Only the object is switched off here; telling the manager is left to the box, which does so
// without waiting for the animation in UIBoxBase::HideNow.
void UIBoxTween::HideCallBack() {
    gameObject()->SetActive(false);
}
