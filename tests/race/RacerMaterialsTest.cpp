// The racers' toon look: the lit parts of every racer's model take the player shader, in copies
// shared by the racers; glowing parts and the shadow keep theirs.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/CharacterModels.h"
#include "content/ContentMaterials.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "race/RacerMaterials.h"
#include "support/EngineFixture.h"

namespace {

class RacerMaterialsTest : public kr_test::EngineTest {};

std::vector<engine::Renderer*> RenderersOf(engine::GameObject* model) {
    std::vector<engine::Renderer*> out;
    model->GetComponentsInChildren(out, true);
    return out;
}

// The two racers are built from different arguments but dressed by the same RacerMaterials, since
// the sharing under test is between models and not just within one.
TEST_F(RacerMaterialsTest, EveryLitPartOfEveryRacerIsToonShadedWithSharedMaterials) {
    engine::GameObject* a = content::BuildCharacter(1, 1, "A", nullptr);
    engine::GameObject* b = content::BuildCharacter(3, 5, "B", nullptr);
    // A model without renderers would pass the checks below without testing anything.
    ASSERT_FALSE(RenderersOf(a).empty());
    RacerMaterials looks;
    looks.ApplyPlayerShader(a);
    looks.ApplyPlayerShader(b);
    // Holds addresses, so its size is the number of separate toon materials, however many parts
    // use them.
    std::set<const engine::Material*> toon;
    int stillLit = 0;
    for (engine::GameObject* model : {a, b}) {
        for (engine::Renderer* r : RenderersOf(model)) {
            for (const auto& m : r->sharedMaterials()) {
                // Stops the test here, because the next lines read through the shader.
                ASSERT_NE(m->shader(), nullptr);
                if (m->shader()->shading() == engine::ShadingModel::Lit) ++stillLit;
                if (m->shader()->shading() == engine::ShadingModel::Toon) {
                    EXPECT_EQ(m->shader()->name(), "Custom/PlayerShader");
                    toon.insert(m.get());
                }
            }
        }
    }
    EXPECT_EQ(stillLit, 0);
    // A copy made per racer would give 2 here, and one per part more still.
    EXPECT_EQ(toon.size(), 1u) << "the lit vertex-coloured parts of both racers share one toon copy";
    // The toon shader must go on a copy: set on the shared lit material itself, it would change
    // everything else drawn with that material.
    EXPECT_EQ(content::LitMaterial()->shader()->name(), "Standard") << "the scenery's material is untouched";
}

}  // namespace
