/*
 * Construction takes a freed slot or adds one and copies its generation; destruction advances that
 * generation, so existing handles stop matching before the slot is reused.
 */
#include "engine/Object.h"

namespace engine {

Object::Object() : serial_(detail::ObjectSlots::nextSerial++) {
    auto& gens = detail::ObjectSlots::generations;
    auto& freeSlots = detail::ObjectSlots::freeSlots;
    if (!freeSlots.empty()) {
        slot_ = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(gens.size());
        gens.push_back(1);
    }
    gen_ = gens[slot_];
}

Object::~Object() {
    auto& gens = detail::ObjectSlots::generations;
    ++gens[slot_];
    // Zero is skipped when the counter wraps.
    if (gens[slot_] == 0) gens[slot_] = 1;
    detail::ObjectSlots::freeSlots.push_back(slot_);
}

}  // namespace engine
