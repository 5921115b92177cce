#pragma once
// A stable identifier of this device, at least 8 characters long.
#include <filesystem>
#include <string>

namespace platform {

/// The system's machine id (first line of `machineIdFile`) when it holds one; otherwise an id
/// made once from random bits and kept in the key store under "DeviceId".
std::string DeviceUniqueIdentifier(const std::filesystem::path& machineIdFile = "/etc/machine-id");

}  // namespace platform
