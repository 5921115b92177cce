// --check-data: every table, every reference between tables and templates. One line per fault.
#include <cstdio>

#include "SimOptions.h"
#include "content/items/ItemTemplates.h"
#include "data/DataCheck.h"
#include "engine/Pool.h"

int RunCheckData(const SimOptions&) {
    // The track's things are registered headless too: the item groups name them.
    RegisterItemTemplates();
    const bool templates = !engine::Templates::Names().empty();
    const auto faults = DataCheck::Run();
    for (const auto& f : faults)
        std::fprintf(stderr, "%s\n", f.ToString().c_str());
    if (!templates) std::printf("data check: no templates registered, template names not checked\n");
    if (!faults.empty()) {
        std::fprintf(stderr, "data check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("data check: all tables and references are sound\n");
    return 0;
}
