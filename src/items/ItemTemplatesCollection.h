#pragma once
// Sits on the scene object "ItemPool" with the item pool: the object templates configured for the
// pool, in order, and unpooled copies of them by name (the extra AI cars are made this way).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Transform;
}

class ItemTemplatesCollection : public engine::Component {
public:
    /// Template names configured for the item pool, in their configured order.
    std::vector<std::string> templateNames;

    /// A new, unpooled copy of the first configured template named `name`, or null.
    engine::Transform* getItemTransformByName(std::string_view name) const;
};
