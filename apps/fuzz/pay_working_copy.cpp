// Fuzzing the reading of the pay configuration's working copy: any text as the file, as it stands
// and encrypted with the device's password. The configuration either reads as a JSON object or
// is the shipped one (the copy set aside); every offer reads without a crash either way.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzPayConfig.h"
#include "engine/Application.h"
#include "progress/DesCode.h"

namespace {

void LoadWorkingCopy(std::string_view text) {
    PayJsonData& pay = PayJsonData::Instance();
    std::ofstream(engine::Application::persistentDataPath + pay.payVersionName,
                  std::ios::binary | std::ios::trunc)
        << text;
    pay.RefreshJsonData();
    if (!pay.jsonData.is_object()) std::abort();
    // What the reader makes of the text alone agrees with the configuration loaded: a copy it
    // cannot read was set aside, and the shipped configuration took its place.
    const auto read = PayJsonData::ReadWorkingCopy(text, DesCode::PassWord());
    if (!read && pay.jsonData != pay.originalJsonData) std::abort();
    // The copies set aside go, or a long run would fill the folder with them.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(engine::Application::persistentDataPath, ec))
        if (f.path().filename().string().find(".unreadable-") != std::string::npos)
            std::filesystem::remove_all(f.path(), ec);
    PayJsonData::CheckConfiguration(pay.jsonData);
    ReadEveryOffer(pay);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartPayFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    LoadWorkingCopy(input);
    if (auto cipher = DesCode::EncryptDES(input, DesCode::PassWord())) LoadWorkingCopy(*cipher);
    return 0;
}
