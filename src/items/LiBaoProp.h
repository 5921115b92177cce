#pragma once
// The in-race gift box. For now only the once-per-race flag the race start clears.
#include "items/ItemBase.h"

class LiBaoProp : public ItemBase {
public:
    /// A gift box was already shown in this race.
    static inline bool isShow = false;
};
