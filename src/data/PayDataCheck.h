#pragma once
// The release data check of the offers: the pay table, the shop table and the pay configuration
// of every distribution, and what they say of each other (a price for every entry, a shop slot
// whose entry's goods are one item of its kind). Part of `kartrush-sim --check-data`.
#include <vector>

#include "data/DataCheck.h"

std::vector<DataCheck::Fault> CheckPayData();
