#include <cstdio>

#include "SimOptions.h"

int RunRaces(const SimOptions&) {
    std::fprintf(stderr, "races are not available yet\n");
    return 1;
}
