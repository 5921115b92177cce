/*
 * Picks the jewel reward by scanning the thresholds from the highest down.
 */
#include "data/WuJingConfigData.h"

#include <algorithm>

int WuJingConfigData::GetJewelCountByDistance(float distance) const {
    auto thresholds = GetRewardDis();
    auto jewels = GetRewardJewelCount();
    if (!thresholds || !jewels || jewels->empty())
        throw FormatError(FileName + ": the jewel reward lists are missing");
    int i = 0;
    for (int k = static_cast<int>(thresholds->size()) - 1; k >= 0; --k) {
        // Strictly below: with thresholds 0, 100 and 200, a distance of exactly 200 gives index 1.
        if (static_cast<float>((*thresholds)[k]) < distance) {
            i = k;
            break;
        }
    }
    i = std::min(i, static_cast<int>(jewels->size()) - 1);
    return (*jewels)[i];
}
