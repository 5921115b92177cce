// --check-data: every table, every reference between tables and templates, and the default player
// record. One line per fault.
#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "SimOptions.h"
#include "content/items/ItemTemplates.h"
#include "data/DataCheck.h"
#include "data/DataError.h"
#include "data/FirstDaysDataCheck.h"
#include "data/LevelItemJsonData.h"
#include "data/PayDataCheck.h"
#include "engine/Pool.h"
#include "progress/DefaultRecordCheck.h"

int RunCheckData(const SimOptions&) {
    // The track's things are registered headless too: the item groups name them.
    RegisterItemTemplates();
    const bool templates = !engine::Templates::Names().empty();
    std::vector<std::string> faults;
    // A table that does not load is one fault, however many checks reach for it: each family of
    // checks stops at it and the others go on.
    auto family = [&faults](auto&& check) {
        try {
            for (auto& f : check()) {
                if constexpr (std::is_convertible_v<decltype(f), std::string>) {
                    faults.push_back(std::move(f));
                } else {
                    faults.push_back(f.ToString());
                }
            }
        } catch (const TableLoadError& e) {
            if (std::find(faults.begin(), faults.end(), e.what()) == faults.end()) faults.push_back(e.what());
        }
    };
    family([] { return DataCheck::Run(); });
    family([] { return DefaultRecordCheck::Run(); });
    family([] { return CheckPayData(); });
    family([] { return CheckSignInData(); });
    family([] { return CheckGuideTextData(); });
    family([] { return CheckLevelMapData(); });
    for (const auto& f : faults)
        std::fprintf(stderr, "%s\n", f.c_str());
    if (!templates) std::printf("data check: no templates registered, template names not checked\n");
    if (!faults.empty()) {
        std::fprintf(stderr, "data check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("data check: all tables, references and the default record are sound\n");
    return 0;
}
