#pragma once
// The first object of the menu scene to wake: the engine's log is on only in a developer's run
// on a desktop (`kartrush -v`), never on a device; and the purchase manager is made.
#include "engine/Component.h"

class xQueenMain final : public engine::Component {
public:
    void Awake() override;
};
