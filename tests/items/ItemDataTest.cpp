// The shipped item groups against the item templates: every name they use has a template, and
// the release check names a group entry whose template is missing.
#include <gtest/gtest.h>

#include <string>

#include "ItemWorld.h"
#include "data/DataCheck.h"
#include "support/TableFixture.h"

namespace {

using items_test::ItemTest;

bool Mentions(const std::vector<DataCheck::Fault>& faults, const std::string& text) {
    for (const auto& f : faults)
        if (f.ToString().find(text) != std::string::npos) return true;
    return false;
}

TEST_F(ItemTest, EveryItemGroupNameHasATemplateAndAMissingOneIsReported) {
    const auto shipped = DataCheck::Run();
    EXPECT_FALSE(Mentions(shipped, "no template named")) << (shipped.empty() ? "" : shipped[0].ToString());
    kr_test::TableFixture tables;
    tables.Write("ItemGroupData",
                 {"Id,Note,Content", "1,a,CoinProp^0* 0* 10^0*0*0*1|Fountain^0* 0* 20^0*0*0*1",
                  "5000,b,CoinProp^0* 0* 10^0*0*0*1"});
    const auto broken = DataCheck::Run();
    EXPECT_TRUE(Mentions(broken, "no template named \"Fountain\""));
    EXPECT_FALSE(Mentions(broken, "no template named \"CoinProp\""));
}

}  // namespace
