/*
 * Keeps one button's subtree mirrored through a flat list of node pairs. Build drops the old
 * twins, walks the real tree depth first through Add, and ends with a Sync so the look is up to
 * date at once. Later Syncs walk only the list, so a child put under the real button after Build
 * has no twin until the next Build. A label's style is taken once in Add, while its words, font
 * size and colour are followed by Sync.
 */
#include "ui/UIGuideCopy.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using engine::Transform;
using engine::UILabel;
using engine::UISprite;

namespace {

void CopyWidget(const engine::UIWidget& from, engine::UIWidget& to) {
    to.size = from.size;
    to.pivot = from.pivot;
    to.color = from.color;
    to.sortingOrder = from.sortingOrder;
    // The setters here and below run only on a difference, since Sync repeats this for each pair
    // on every call.
    if (to.enabled() != from.enabled()) to.SetEnabled(from.enabled());
}

void CopySprite(const UISprite& from, UISprite& to) {
    CopyWidget(from, to);
    if (to.spriteName() != from.spriteName()) to.SetSpriteName(from.spriteName());
    to.type = from.type;
    to.fillDirection = from.fillDirection;
    to.fillAmount = from.fillAmount;
    to.invertFill = from.invertFill;
    to.flipHorizontally = from.flipHorizontally;
    to.flipVertically = from.flipVertically;
}

/// The look of a label, once: its face and style.
void CopyLabelStyle(const UILabel& from, UILabel& to) {
    to.SetFont(from.font());
    to.alignment = from.alignment;
    to.verticalAlignment = from.verticalAlignment;
    to.overflow = from.overflow;
    to.lineSpacing = from.lineSpacing;
    to.supportColorTags = from.supportColorTags;
    to.gradient = from.gradient;
    to.gradientTop = from.gradientTop;
    to.gradientBottom = from.gradientBottom;
    to.outline = from.outline;
    to.outlineColor = from.outlineColor;
    to.outlineWidth = from.outlineWidth;
    to.shadow = from.shadow;
    to.shadowColor = from.shadowColor;
    to.shadowOffset = from.shadowOffset;
    to.MarkChanged();
}

/// What a label's box changes while it is shown: its words, size and colour.
void CopyLabel(const UILabel& from, UILabel& to) {
    CopyWidget(from, to);
    if (to.text() != from.text()) to.SetText(from.text());
    if (to.fontSize() != from.fontSize()) to.SetFontSize(from.fontSize());
}

}  // namespace

void UIGuideCopy::Build(Transform* real, Transform* parent, int layer) {
    // Clearing comes before the null check, so a call with a null button or parent still removes
    // the old look and leaves real() null.
    Clear();
    if (!real || !parent) return;
    look_ = engine::GameObject::Create("Look", parent)->transform();
    Add(real, look_.get(), layer);
    Sync();
}

void UIGuideCopy::Add(Transform* real, Transform* copy, int layer) {
    Twin t;
    t.real = real;
    t.copy = copy;
    copy->gameObject()->SetLayer(layer);
    if (auto* s = real->gameObject()->GetComponent<UISprite>()) {
        t.realSprite = s;
        t.copySprite = copy->gameObject()->AddComponent<UISprite>();
    }
    if (auto* l = real->gameObject()->GetComponent<UILabel>()) {
        t.realLabel = l;
        t.copyLabel = copy->gameObject()->AddComponent<UILabel>();
        CopyLabelStyle(*l, *t.copyLabel);
    }
    // Stored before the recursion, so that the root is entry 0, as Sync and real() expect.
    twins_.push_back(t);
    // Children after their parent, so that they draw above it as the real ones do.
    for (Transform* child : real->children()) {
        Transform* twin = engine::GameObject::Create(child->gameObject()->name(), copy)->transform();
        Add(child, twin, layer);
    }
}

void UIGuideCopy::Sync() {
    for (size_t i = 0; i < twins_.size(); ++i) {
        Twin& t = twins_[i];
        // Either side may have been destroyed since Build; such a pair is passed over and the
        // others go on.
        if (!t.real || !t.copy) continue;
        // The root's place is the caller's; the copy shows whatever the real root's state.
        if (i > 0) {
            Transform* r = t.real.get();
            Transform* c = t.copy.get();
            if (c->gameObject()->activeSelf() != r->gameObject()->activeSelf())
                c->gameObject()->SetActive(r->gameObject()->activeSelf());
            // The twin of a hidden node keeps its old place and look; the first Sync after the
            // node shows again brings both up to date.
            if (!r->gameObject()->activeSelf()) continue;
            c->SetLocalPositionAndRotation(r->localPosition(), r->localRotation());
            c->SetLocalScale(r->localScale());
        }
        if (t.realSprite && t.copySprite) CopySprite(*t.realSprite, *t.copySprite);
        if (t.realLabel && t.copyLabel) CopyLabel(*t.realLabel, *t.copyLabel);
    }
}

Transform* UIGuideCopy::real() const {
    return twins_.empty() ? nullptr : twins_.front().real.get();
}

void UIGuideCopy::Clear() {
    if (look_) {
        // Hiding first takes the old look off the screen even if the destruction is carried out
        // later.
        look_->gameObject()->SetActive(false);
        engine::GameObject::Destroy(look_->gameObject());
    }
    twins_.clear();
    look_.reset();
}
