// Fuzzing the messages of the native platform layer: any method name (mostly the known ones) with
// any text, sent to the settings object directly and through the message queue, and any text as a
// distribution name. Nothing may crash, and the player record must stay a record the game can
// write and read back.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSetUp.h"
#include "engine/Engine.h"
#include "platform/NativePlatform.h"
#include "progress/MiniJson.h"
#include "progress/PlayerData.h"
#include "ui/PlatformSetting.h"

namespace {

/// A layer that sends nothing by itself and does nothing for the game's calls.
class SilentLayer final : public platform::NativePlatform {
public:
    void CallActivity(std::string_view, std::string_view) override {}
    std::string CallActivityForString(std::string_view) override { return "{}"; }
    void TestFun() override {}
    void InitIAP(const std::vector<std::string>&, bool) override {}
    void Pay(std::string_view) override {}
    void QueryPurchases() override {}
    void ConsumePurchase(std::string_view) override {}
    bool IsPurchaseOwned(std::string_view, std::string_view) override { return false; }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::UseScratchDataDirectory(*argc > 0 ? (*argv)[0] : nullptr, "f022e1d3");
    platform::NativePlatform::Set(std::make_unique<SilentLayer>());
    PlayerData::Instance();
    Check(PlatformSetting::Create() != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    PlatformSetting* settings = PlatformSetting::Instance.get();
    Check(settings != nullptr);
    static const std::vector<std::string_view> names = PlatformSetting::MessageNames();
    // First byte: which message (a high bit: the method name is the text up to the first '\n').
    std::string method;
    if (!input.empty()) {
        const auto pick = static_cast<unsigned char>(input.front());
        input.remove_prefix(1);
        if (pick & 0x80) {
            const size_t end = input.find('\n');
            method = std::string(input.substr(0, end));
            input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        } else {
            method = std::string(names[pick % names.size()]);
        }
    }
    settings->OnNativeMessage(method, input);
    if (size % 7 == 0) {
        platform::NativeMessages::Post("PlatformSetting", method, std::string(input));
        platform::NativeMessages::Post(std::string(input.substr(0, 40)), method, "true");
        platform::NativeMessages::Deliver();
    }
    PlatformSetting::ParseDistribution(input);

    // The record stays writable and readable, and its distribution names stay known ones.
    const std::string text = MiniJson::Serialize(PlayerData::Instance().Contents());
    Check(MiniJson::Deserialize(text).has_value());
    Check(PlatformSetting::ParsePlatform(PlayerData::Instance().GetPlatformType()).has_value());
    Check(PlatformSetting::ParseChannel(PlayerData::Instance().GetChannelType()).has_value());
    Check(PlatformSetting::ParsePayVersion(PlayerData::Instance().GetPayVersionType()).has_value());
    return 0;
}
