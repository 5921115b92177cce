#include <cstdio>

#include "SimOptions.h"

int RunCheckData(const SimOptions&) {
    std::printf("data check: no tables yet\n");
    return 0;
}
