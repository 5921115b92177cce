/*
 * Gathers facts about the graphics context and the machine, turns them into one of three levels
 * and leaves the level in a static that the rest of the game reads. Init drives it: ReadDevice
 * fills a DeviceFacts, Decide judges it from the argument alone, and the result is stored and
 * logged. The graphics device has to exist before Init, because without one the facts keep their
 * defaults and the level is Low.
 */
#include "ui/QualitySetting.h"

#include <algorithm>
#include <cctype>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/DeviceInfo.h"

DeviceQualityLevel QualitySetting::Decide(const DeviceFacts& f) {
    std::string version = f.graphicsVersion;
    std::transform(version.begin(), version.end(), version.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A desktop context of 3.3 core or newer stands where a phone's ES 3 does.
    const bool es3Class = (f.isGLES && version.find("opengl es 3") != std::string::npos) || f.desktopGL33;
    // The text is in lower case by now, so the search ignores the driver's spelling. An empty
    // version without the desktop flag ends here as Low.
    if (version.find("opengl es 2") != std::string::npos || !es3Class) return DeviceQualityLevel::Low;
    // A negative graphics memory means unknown and is passed over, while 0 to 180 gives Middle and
    // 181 goes on to the other two tests.
    if ((f.graphicsMemoryMB >= 0 && f.graphicsMemoryMB < 181) || f.systemMemoryMB < 1025 ||
        f.processorCount < 2)
        return DeviceQualityLevel::Middle;
    return DeviceQualityLevel::High;
}

DeviceFacts QualitySetting::ReadDevice() {
    DeviceFacts f;
    if (const engine::GraphicsDevice* gd = engine::GraphicsDevice::Get()) {
        if (const char* v = gd->versionString()) f.graphicsVersion = v;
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
    deviceQualityLevel = Decide(f);
    engine::SystemInfo::systemMemorySize = f.systemMemoryMB;
    engine::Log::Infof("device quality {}: graphics \"{}\", {} MB video, {} MB memory, {} processors",
                       LevelName(deviceQualityLevel), f.graphicsVersion, f.graphicsMemoryMB, f.systemMemoryMB,
                       f.processorCount);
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
