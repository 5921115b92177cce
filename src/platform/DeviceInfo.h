#pragma once
// Facts about the machine the game runs on, for the quality rule and the device report.
namespace platform {

/// Installed memory in MB.
int SystemMemoryMB();
/// Logical processors.
int ProcessorCount();
/// Keeps the screen from dimming or locking while the game runs.
void KeepScreenAwake(bool on);

}  // namespace platform
