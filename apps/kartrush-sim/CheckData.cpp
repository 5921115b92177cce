// --check-data: every table, every reference between tables and templates, and the default player
// record. One line per fault.
#include <cstdio>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "content/items/ItemTemplates.h"
#include "data/DataCheck.h"
#include "engine/Pool.h"
#include "progress/DefaultRecordCheck.h"
#include "rewards/FirstDaysDataCheck.h"
#include "services/PayDataCheck.h"

int RunCheckData(const SimOptions&) {
    // The track's things are registered headless too: the item groups name them.
    RegisterItemTemplates();
    const bool templates = !engine::Templates::Names().empty();
    std::vector<std::string> faults;
    for (const auto& f : DataCheck::Run())
        faults.push_back(f.ToString());
    for (auto& f : DefaultRecordCheck::Run())
        faults.push_back(std::move(f));
    for (const auto& f : CheckPayData())
        faults.push_back(f.ToString());
    for (const auto& f : CheckSignInData())
        faults.push_back(f.ToString());
    for (const auto& f : CheckGuideTextData())
        faults.push_back(f.ToString());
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
