/*
 * Passes each request straight to SDL and keeps no state; staying awake means disabling SDL's
 * screen saver.
 */
#include "platform/DeviceInfo.h"

#include <SDL.h>

namespace platform {

int SystemMemoryMB() {
    return SDL_GetSystemRAM();
}
int ProcessorCount() {
    return SDL_GetCPUCount();
}

void KeepScreenAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace platform
