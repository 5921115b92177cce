/*
 * Answers the game's calls to its native side by method name, through a hook, the analytics log or
 * the store. Hooks and store are optional, so each use tests for them first. Traffic the other way
 * goes through NativeMessages: once a receiver reports ready, the start values and extra messages
 * addressed to it are posted. The phone report is built afresh on each request from SDL, uname, a
 * system file and the graphics device.
 */
#include "platform/DesktopNativePlatform.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/AnalyticsLog.h"

namespace platform {
namespace {

constexpr const char* kSettingsObject = "PlatformSetting";

/// The first line of a small system file, or "".
std::string FirstLine(const char* path) {
    // A file that is missing or cannot be opened leaves the line empty, and the caller then uses
    // its default.
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

}  // namespace

void DesktopNativePlatform::CallActivity(std::string_view method, std::string_view arg) {
    if (method == "OnExitGame") {
        engine::Log::Info("platform: leaving the game");
        if (hooks_.quit) {
            hooks_.quit();
        } else {
            // Without a hook the engine itself is told to quit, so the call still has an effect.
            engine::Engine::Quit();
        }
    } else if (method == "OnMoreGame" || method == "OnAboutInfo") {
        // One hook serves both calls; the flag is true for OnMoreGame and false for OnAboutInfo.
        if (hooks_.about) hooks_.about(method == "OnMoreGame");
    } else if (method == "StartLevel" || method == "FinishLevel" || method == "FailLevel") {
        AnalyticsLog::Append("level", method, {{"level", std::string(arg)}});
    } else {
        engine::Log::Warningf("platform: the activity has no call {}", method);
    }
}

std::string DesktopNativePlatform::CallActivityForString(std::string_view method) {
    if (method == "GetPhoneInfoJsonData") return PhoneInfoJson();
    engine::Log::Warningf("platform: the activity has no call {} with a result", method);
    return "";
}

void DesktopNativePlatform::TestFun() {
    engine::Log::Info("platform: billing component here (desktop)");
}

void DesktopNativePlatform::InitIAP(const std::vector<std::string>& productIds, bool debugBuild) {
    if (store_) {
        store_->InitIAP(productIds, debugBuild);
    } else {
        engine::Log::Warningf("platform: no store on this build; {} products not offered", productIds.size());
    }
}

void DesktopNativePlatform::Pay(std::string_view productId) {
    if (store_) {
        store_->Pay(std::string(productId));
    } else {
        // As on a phone whose store is missing: the request is never answered.
        engine::Log::Warningf("platform: no store on this build; the purchase of {} stays unanswered",
                              productId);
    }
}

void DesktopNativePlatform::QueryPurchases() {
    if (store_) store_->QueryPurchases();
}

void DesktopNativePlatform::ConsumePurchase(std::string_view purchaseToken) {
    if (store_) store_->ConsumePurchase(std::string(purchaseToken));
}

bool DesktopNativePlatform::IsPurchaseOwned(std::string_view purchaseToken, std::string_view productId) {
    // Without a store nothing counts as owned.
    return store_ && store_->IsOwned(std::string(purchaseToken), std::string(productId));
}

void DesktopNativePlatform::OnReceiverReady(std::string_view objectName) {
    // The name must match exactly; other receivers skip this block and get only the extra messages
    // meant for them.
    if (objectName == kSettingsObject) {
        // What a phone's activity tells the game when it starts.
        NativeMessages::Post(kSettingsObject, "SetPlatformType", std::to_string(start_.platformType));
        // Values travel as text: a channel type of 1 goes out as "1", a switch as "true" or
        // "false".
        NativeMessages::Post(kSettingsObject, "SetChannelType", std::to_string(start_.channelType));
        NativeMessages::Post(kSettingsObject, "SetPayVersionType", std::to_string(start_.payVersionType));
        NativeMessages::Post(kSettingsObject, "SetShowMoreGame", start_.showMoreGame ? "true" : "false");
        NativeMessages::Post(kSettingsObject, "SetShowAboutInfo", start_.showAboutInfo ? "true" : "false");
    }
    for (const StartMessages::Message& m : start_.extra) {
        if (m.object == objectName) NativeMessages::Post(m.object, m.method, m.arg);
    }
}

std::string DesktopNativePlatform::PhoneInfoJson() {
    nlohmann::json info;
    info["platform"] = SDL_GetPlatform();
    utsname u{};
    // On failure the three keys are left out rather than filled with empty text.
    if (uname(&u) == 0) {
        info["os"] = u.sysname;
        info["osRelease"] = u.release;
        info["machine"] = u.machine;
    }
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    info["model"] = model.empty() ? "PC" : model;
    info["cpuCount"] = SDL_GetCPUCount();
    info["systemMemoryMB"] = SDL_GetSystemRAM();
    SDL_DisplayMode mode{};
    // Without the video subsystem there is no display to ask, so the screen keys are then absent.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        info["screenWidth"] = mode.w;
        info["screenHeight"] = mode.h;
        info["refreshRate"] = mode.refresh_rate;
    }
    std::string locale;
    // The first entry is the most preferred. Language pt with country BR gives pt_BR, a language
    // alone gives pt, and no list leaves the text empty.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            locale = locales[0].language;
            if (locales[0].country) locale += std::string("_") + locales[0].country;
        }
        // One free releases the whole list, strings included, so both parts are copied out before
        // it.
        SDL_free(locales);
    }
    info["locale"] = locale;
    if (const engine::GraphicsDevice* gd = engine::GraphicsDevice::Get()) {
        const char* renderer = gd->rendererString();
        const char* version = gd->versionString();
        // Either text may be null; a missing version drops the slash as well.
        info["graphics"] =
            std::string(renderer ? renderer : "") + (version ? std::string(" / ") + version : "");
    }
    info["appVersion"] = engine::Application::version;
    // Texts from the system may hold bytes that are not UTF-8: replace them rather than fail.
    return info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
