#pragma once
// Starts the outside services once per run, in this order: attribution, analytics, advertising.
// Each service is an object of its own name, kept across scenes, made from its template when no
// object of that name exists yet; the services start themselves (the attribution service's start
// also starts the analytics, GAManager::Init).
//
// A build puts its own service in place by registering a template under the service's template
// name before the first start; the desktop's are registered otherwise:
//   "SDK/AttributionService"  a stand-in: the attribution events go to the local analytics log
//   "SDK/GameAnalytics"       a stand-in: the design events go to the local analytics log
//   "SDK/AdManager"           the ad manager over the platform's ad service (the house videos)
#include <array>

#include "engine/Component.h"

class SDKManager : public engine::Component {
public:
    struct Service {
        const char* objectName;
        const char* templateName;
    };
    static constexpr std::array<Service, 3> kServices{{
        {"AttributionService", "SDK/AttributionService"},
        {"GameAnalytics", "SDK/GameAnalytics"},
        {"AdManager", "SDK/AdManager"},
    }};

    void Start() override { StartServices(); }
    /// Makes each service that does not exist yet, in order. Safe to call again.
    static void StartServices();
    /// Registers the desktop's template for every service that has none.
    static void RegisterServiceTemplates();
};
