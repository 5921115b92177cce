/*
 * Gives the collector the item of this box's id; without a collector nothing happens.
 */
#include "items/CommonProp.h"

#include "items/PropControl.h"

void CommonProp::GetItem(PropControl* propCon) {
    if (!propCon) return;
    PropsBase::GetItem(propCon);
    propCon->GetProp(id);
}
