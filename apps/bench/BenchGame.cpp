#include "BenchGame.h"

#include "engine/Resources.h"
#include "platform/Bootstrap.h"
#include "scenes/Scenes.h"

void LoadGame(bool sounds) {
    engine::Resources::SetRoots({KR_SOURCE_ASSETS});
    if (sounds) {
        if (auto generated = platform::FindGeneratedRoot({})) engine::Resources::AddRoot(*generated);
    }
    RegisterScenes();
}
