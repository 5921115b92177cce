/*
 * Makes an unpooled copy of a template by name, but only when the configured list holds that exact
 * name.
 */
#include "items/ItemTemplatesCollection.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"

engine::Transform* ItemTemplatesCollection::getItemTransformByName(std::string_view name) const {
    for (const std::string& t : templateNames) {
        if (t != name) continue;
        engine::GameObject* go = engine::Templates::Instantiate(t);
        return go ? go->transform() : nullptr;
    }
    return nullptr;
}
