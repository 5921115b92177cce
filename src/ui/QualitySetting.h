#pragma once
// How capable the device is, decided once at start-up from the graphics context and the machine:
// on anything below High the boxes skip their animations and the effects thin out.
#include <optional>
#include <string>
#include <string_view>

enum class DeviceQualityLevel { High = 0, Middle = 1, Low = 2 };

/// What the quality rule looks at.
struct DeviceFacts {
    /// The graphics interface's version text ("4.5 (Core Profile) Mesa 22.3.6",
    /// "OpenGL ES 3.2 Mesa ..."); empty without a context.
    std::string graphicsVersion;
    /// Who draws ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mali-G52", ...); empty without a context.
    std::string graphicsRenderer;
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

    /// A level chosen by hand (the desktop's --quality) instead of the device's.
    static inline std::optional<DeviceQualityLevel> forced;

    /// Reads the facts of this machine and its graphics context, decides the level (unless one
    /// is forced) and applies it.
    static void Init();
    /// The rule: OpenGL ES 2 or an interface weaker than ES 3 is Low; then Middle below 181 MB of
    /// graphics memory (when known; a software rasteriser has none of its own), 1025 MB of memory
    /// or 2 processors; else High.
    static DeviceQualityLevel Decide(const DeviceFacts& facts);
    static DeviceFacts ReadDevice();
    /// Sets the level and what the renderer and the effects do at it: below High the 3D scene is
    /// drawn at a fraction of the window's resolution (the UI stays sharp) and lit per vertex;
    /// on Low the scene effects thin out too.
    static void Apply(DeviceQualityLevel level);
    /// "High", "Middle" or "Low" to a level; nothing for other names.
    static std::optional<DeviceQualityLevel> LevelFromName(std::string_view name);
    static bool IsHighQuality() { return deviceQualityLevel == DeviceQualityLevel::High; }
    static const char* LevelName(DeviceQualityLevel level);
};
