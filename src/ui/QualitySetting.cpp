#include "ui/QualitySetting.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/DeviceInfo.h"

DeviceQualityLevel QualitySetting::Decide(const DeviceFacts& f) {
    std::string version = f.graphicsVersion;
    std::transform(version.begin(), version.end(), version.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A desktop context of 3.3 core or newer stands where a phone's ES 3 does.
    const bool es3Class = (f.isGLES && version.find("opengl es 3") != std::string::npos) || f.desktopGL33;
    if (version.find("opengl es 2") != std::string::npos || !es3Class) return DeviceQualityLevel::Low;
    // A software rasteriser (Mesa's llvmpipe and softpipe, SwiftShader) draws in the main memory
    // with the processor: no graphics memory of its own, and the fill rate of a small phone.
    std::string renderer = f.graphicsRenderer;
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("swiftshader") != std::string::npos;
    const int video = software ? 0 : f.graphicsMemoryMB;
    if ((video >= 0 && video < 181) || f.systemMemoryMB < 1025 || f.processorCount < 2)
        return DeviceQualityLevel::Middle;
    return DeviceQualityLevel::High;
}

DeviceFacts QualitySetting::ReadDevice() {
    DeviceFacts f;
    if (const engine::GraphicsDevice* gd = engine::GraphicsDevice::Get()) {
        if (const char* v = gd->versionString()) f.graphicsVersion = v;
        if (const char* r = gd->rendererString()) f.graphicsRenderer = r;
        f.isGLES = gd->isGLES();
        f.desktopGL33 = !f.isGLES;  // the device refuses desktop contexts below 3.3
        f.graphicsMemoryMB = gd->memoryMB();
    }
    f.systemMemoryMB = platform::SystemMemoryMB();
    f.processorCount = platform::ProcessorCount();
    return f;
}

void QualitySetting::Init() {
    const DeviceFacts f = ReadDevice();
    const DeviceQualityLevel rated = Decide(f);
    Apply(forced.value_or(rated));
    engine::SystemInfo::systemMemorySize = f.systemMemoryMB;
    engine::Log::Infof(
        "device quality {}{}: graphics \"{}\" on \"{}\", {} MB video, {} MB memory, {} processors",
        LevelName(deviceQualityLevel), forced ? fmt::format(" (rated {})", LevelName(rated)) : "",
        f.graphicsVersion, f.graphicsRenderer, f.graphicsMemoryMB, f.systemMemoryMB, f.processorCount);
}

namespace {

/// What each level draws: the 3D scene's share of the window's width and height (the UI is
/// always drawn at the window's own), and whether lit and toon shading are lit per vertex. A
/// software or phone GPU spends most of a race frame on the scene's pixels: 0.75 of each side
/// is 0.56 of the pixels.
struct LevelLook {
    DeviceQualityLevel level;
    float sceneScale;
    bool vertexLighting;
    int effectsLevel;  // engine::QualitySettings::level: 0 thins the scene effects out
};
constexpr LevelLook kLooks[] = {
    {DeviceQualityLevel::High, 1.0f, false, 2},
    {DeviceQualityLevel::Middle, 0.75f, true, 1},
    {DeviceQualityLevel::Low, 0.6f, true, 0},
};

}  // namespace

void QualitySetting::Apply(DeviceQualityLevel level) {
    deviceQualityLevel = level;
    for (const LevelLook& l : kLooks) {
        if (l.level != level) continue;
        engine::Graphics::sceneScale = l.sceneScale;
        engine::Graphics::SetVertexLighting(l.vertexLighting);
        engine::QualitySettings::level = l.effectsLevel;
    }
}

std::optional<DeviceQualityLevel> QualitySetting::LevelFromName(std::string_view name) {
    for (DeviceQualityLevel l :
         {DeviceQualityLevel::High, DeviceQualityLevel::Middle, DeviceQualityLevel::Low}) {
        if (name == LevelName(l)) return l;
    }
    return std::nullopt;
}

const char* QualitySetting::LevelName(DeviceQualityLevel level) {
    switch (level) {
        case DeviceQualityLevel::High:
            return "High";
        case DeviceQualityLevel::Middle:
            return "Middle";
        default:
            return "Low";
    }
}
