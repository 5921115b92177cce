/*
 * Takes the number of levels from the level table's row count.
 */
#include "data/GlobalConst.h"

#include "data/LevelData.h"

int GlobalConst::MaxLevel() {
    return LevelData::Instance().GetDataRow();
}
