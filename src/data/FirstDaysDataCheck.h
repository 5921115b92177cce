#pragma once
// The release data check of the sign-in table and the tutorial's bubble table: every day of the
// cycle with readable gifts that exist (rewards, racers), as many gifts as a day tile shows; every
// bubble the tutorial opens, with words, a place on the screen and a scale. Part of
// `kartrush-sim --check-data`.
#include <vector>

#include "data/DataCheck.h"

std::vector<DataCheck::Fault> CheckSignInData();
std::vector<DataCheck::Fault> CheckGuideTextData();
