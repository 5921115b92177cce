// Fuzzing the pay configuration's updates from the platform (UpdatePayVersionData): any text.
// An update either passes its checks and changes the configuration, which then holds its version
// and is saved, or is refused and changes nothing; every offer reads without a crash either way.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "FuzzPayConfig.h"
#include "engine/Application.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartPayFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    PayJsonData& pay = PayJsonData::Instance();
    // Every input updates the shipped configuration: no working copy from an earlier input.
    std::error_code ec;
    std::filesystem::remove(engine::Application::persistentDataPath + pay.payVersionName, ec);
    pay.jsonData = pay.originalJsonData;
    const bool accepted = pay.UpdateJsonData(input);
    if (accepted) {
        if (!pay.jsonData.is_object() || !pay.jsonData.contains("Version") ||
            !pay.jsonData["Version"].is_string())
            std::abort();
    } else if (pay.jsonData != pay.originalJsonData) {
        std::abort();
    }
    ReadEveryOffer(pay);
    return 0;
}
