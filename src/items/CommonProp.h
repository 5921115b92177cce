#pragma once
// A fixed item box: the collector holds the item of the box's id (set on the template).
#include "items/ItemBase.h"

class CommonProp : public PropsBase {
public:
    void GetItem(PropControl* propCon) override;
};
