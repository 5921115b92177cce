#include "services/SDKManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "platform/AnalyticsLog.h"
#include "services/AdManager.h"
#include "services/GAManager.h"

namespace {

/// The attribution service of the desktop: its start starts the analytics, as the phone's does;
/// its events are written by AttributionReporter to the local log.
class AttributionService final : public engine::Component {
public:
    void Start() override {
        engine::Log::Infof("attribution: events are kept in {}", platform::AnalyticsLog::Path());
        GAManager::Init();
    }
};

/// The analytics service of the desktop: nothing to connect; GAManager writes the local log.
class GameAnalyticsService final : public engine::Component {};

engine::GameObject* Plain(std::string_view name, engine::Transform* parent) {
    return engine::GameObject::Create(std::string(name), parent);
}

}  // namespace

void SDKManager::RegisterServiceTemplates() {
    auto registerMissing = [](const char* name, engine::Templates::Builder builder) {
        if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(builder));
    };
    registerMissing(kServices[0].templateName, [](std::string_view name, engine::Transform* parent) {
        engine::GameObject* go = Plain(name, parent);
        go->AddComponent<AttributionService>();
        return go;
    });
    registerMissing(kServices[1].templateName, [](std::string_view name, engine::Transform* parent) {
        engine::GameObject* go = Plain(name, parent);
        go->AddComponent<GameAnalyticsService>();
        return go;
    });
    registerMissing(kServices[2].templateName, [](std::string_view name, engine::Transform* parent) {
        // A manager made on demand before start-up is the one to keep.
        if (AdManager::HasInstance()) return AdManager::Ins()->gameObject();
        engine::GameObject* go = Plain(name, parent);
        go->AddComponent<AdManager>();
        AdManager::Ins();  // binds the single instance to it, which starts the service
        return go;
    });
}

void SDKManager::StartServices() {
    RegisterServiceTemplates();
    for (const Service& s : kServices) {
        if (engine::GameObject::Find(s.objectName)) continue;
        engine::GameObject* go = engine::Templates::Instantiate(s.templateName);
        if (!go) {
            engine::Log::Errorf("service {} could not be made; the game goes on without it", s.objectName);
            continue;
        }
        go->SetName(s.objectName);
        engine::GameObject::DontDestroyOnLoad(go);
    }
}
