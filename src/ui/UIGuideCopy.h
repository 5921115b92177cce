#pragma once
// The tutorial's copy of a real button: every node under the real button gets a twin under the
// copy, with the same pictures and texts, and Sync() (each frame) keeps the twins as the real
// nodes are: shown or hidden, placed, sized, coloured, worded. So the copy looks like the button
// it lies over even while that button slides in, changes its price or hides a marker.
//
//   copy.Build(realButton, copyButton->transform(), UILayers::kGuide);
//   copy.Sync();   // in LateUpdate, after the real button's box has moved it
#include <vector>

#include "engine/Object.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

class UIGuideCopy {
public:
    /// Makes twins of `real` and its descendants under a new child "Look" of `parent` (the look
    /// stands for `real` itself), on `layer`. Drops the twins of an earlier build.
    void Build(engine::Transform* real, engine::Transform* parent, int layer);
    /// Copies the real nodes' state onto their twins (the real button's own activation is not
    /// copied: the copy shows while a step needs it, even over a hidden button).
    void Sync();
    /// The real button copied; null once it is gone or before a build.
    engine::Transform* real() const;
    /// Drops the twins.
    void Clear();
    /// The twin of the real button itself.
    engine::Transform* look() const { return look_.get(); }

private:
    struct Twin {
        engine::Ref<engine::Transform> real, copy;
        engine::Ref<engine::UISprite> realSprite, copySprite;
        engine::Ref<engine::UILabel> realLabel, copyLabel;
    };
    void Add(engine::Transform* real, engine::Transform* copy, int layer);
    std::vector<Twin> twins_;
    engine::Ref<engine::Transform> look_;
};
