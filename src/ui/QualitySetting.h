#pragma once
// How capable the device is, decided once at start-up from the graphics context and the machine:
// on anything below High the boxes skip their animations and the effects thin out.
#include <string>

enum class DeviceQualityLevel { High = 0, Middle = 1, Low = 2 };

/// What the quality rule looks at.
struct DeviceFacts {
    /// The graphics interface's version text ("4.5 (Core Profile) Mesa 22.3.6",
    /// "OpenGL ES 3.2 Mesa ..."); empty without a context.
    std::string graphicsVersion;
    bool isGLES = false;
    /// Desktop OpenGL 3.3 core or newer: it runs everything an ES 3 phone runs.
    bool desktopGL33 = false;
    int graphicsMemoryMB = -1;  // -1: the driver does not tell
    int systemMemoryMB = 0;
    int processorCount = 0;
};

class QualitySetting {
public:
    static inline DeviceQualityLevel deviceQualityLevel = DeviceQualityLevel::Low;

    /// Reads the facts of this machine and its graphics context and decides the level.
    static void Init();
    /// The rule: OpenGL ES 2 or an interface weaker than ES 3 is Low; then Middle below 181 MB of
    /// graphics memory (when known), 1025 MB of memory or 2 processors; else High.
    static DeviceQualityLevel Decide(const DeviceFacts& facts);
    static DeviceFacts ReadDevice();
    static bool IsHighQuality() { return deviceQualityLevel == DeviceQualityLevel::High; }
    static const char* LevelName(DeviceQualityLevel level);
};
