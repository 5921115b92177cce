#pragma once
// What the program knows about where and how it runs. The platform layer fills these in at
// start-up.
#include <string>

namespace engine {

class Application {
public:
    /// The writable data directory, ending with "/"; empty until the platform sets it.
    static inline std::string persistentDataPath;
    /// The shipped asset folder.
    static inline std::string dataPath;
    static inline bool isEditor = false;
    /// No window, no sound: the simulator and tests.
    static inline bool isHeadless = true;
    static inline std::string platform = "Linux";
    static inline std::string version = "0.1.0";
};

class SystemInfo {
public:
    static inline std::string deviceUniqueIdentifier;
    static inline std::string deviceModel = "Desktop";
    static inline std::string operatingSystem = "Linux";
    static inline int systemMemorySize = 0;  // MB
};

class QualitySettings {
public:
    /// 0 low .. 2 high; effects thin out on low.
    static inline int level = 2;
};

}  // namespace engine
