// Fuzzing the store's answers to purchases (the billing component's messages to "GoogleIAP"):
// success, failure, cancel and consume notices with any text, with or without a request waiting,
// after a genuine test purchase or none, repeated by a query of outstanding purchases. Goods are
// granted only for a purchase the store holds, and only once: an answer made up, forged,
// truncated or repeated changes none of the player's goods.
//
// Input: the first byte picks the method (bits 0-1), whether a request for the coin pack waits
// (bit 2), whether the store's sheet is answered "Bought" first, a genuine purchase (bit 3),
// whether the store is asked for outstanding purchases afterwards (bit 4), and whether the rest is
// the purchase token of a success for the coin pack rather than the whole message (bit 5).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzPayConfig.h"
#include "engine/Application.h"
#include "platform/DesktopNativePlatform.h"
#include "platform/SandboxStore.h"
#include "progress/MiniJson.h"
#include "progress/PlayerData.h"
#include "services/GoogleIAP.h"
#include "services/PayBuildPayManage.h"

namespace {

constexpr const char* kMethods[] = {"JavaCallPaySuccess", "JavaCallPayFailed", "JavaCallPayCanceled",
                                    "JavaCallConsumePurchase"};
/// Coins a run starts with (reset every input, so that purchases never overflow the count).
constexpr int kCoins = 1000;

void Check(bool ok) {
    if (!ok) std::abort();
}

platform::SandboxStore& Store() {
    platform::SandboxStore* store = platform::SandboxStore::Current();
    Check(store != nullptr);
    return *store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartPayFuzzing(argc, argv);
    auto layer = std::make_unique<platform::DesktopNativePlatform>();
    layer->SetStore(std::make_unique<platform::SandboxStore>(
        std::filesystem::path(engine::Application::persistentDataPath) /
        platform::SandboxStore::kJournalName));
    platform::NativePlatform::Set(std::move(layer));
    PayBuildPayManage::Instance();
    // No sheet on a screen: it waits for the input's answer (the bridge installs the game's).
    platform::SandboxStore::SetPresenter({});
    Store().InitIAP(GoogleIAP::ProductIds(), true);
    platform::NativeMessages::Deliver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto flags = static_cast<unsigned char>(data[0]);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    PlayerData& record = PlayerData::Instance();
    record.SetItemNum(ItemType::Coin, kCoins);
    const nlohmann::json goods = record.GetProperty("Item");

    std::vector<std::string> answers;
    const bool request = (flags & 4) != 0 || (flags & 8) != 0;
    const bool genuine = (flags & 8) != 0;
    if (request)
        PayBuildPayManage::Instance().Pay(static_cast<int>(PayType::CoinGift),
                                          [&answers](const std::string& r) {
                                              // The store seam has granted the goods on "Success";
                                              // the box only hears the answer.
                                              answers.push_back(r);
                                          });
    if (genuine) Store().AnswerSheet(platform::SandboxStore::Outcome::Bought);

    std::string message(rest);
    if (flags & 32) {
        message = nlohmann::json{{"productId", GoogleIAP::GetProductId(static_cast<int>(PayType::CoinGift))},
                                 {"purchaseToken", std::string(rest)}}
                      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // The fuzzed answer comes before the store's own, then both are delivered as the frame does.
    GoogleIAP::Instance()->OnNativeMessage(kMethods[flags & 3], message);
    platform::NativeMessages::Deliver();
    if (flags & 16) {
        Store().QueryPurchases();
        platform::NativeMessages::Deliver();
    }

    // A genuine purchase grants its pack once (on the answer to the request that waits for it, or
    // as a recovered purchase when a made-up answer took its place); nothing else changes the goods.
    nlohmann::json expected = goods;
    if (genuine) expected["Coin"] = kCoins + 10000;
    Check(record.GetProperty("Item") == expected);
    Check(answers.size() <= 1);
    Check(answers.empty() || answers[0] != "Success" || genuine);
    Check(MiniJson::Deserialize(MiniJson::Serialize(record.Contents())).has_value());
    // The next input starts with no request waiting.
    if (PayBuildPayManage::Instance().pendingPayIndex() != 0) {
        Store().AnswerSheet(platform::SandboxStore::Outcome::Canceled);
        platform::NativeMessages::Deliver();
    }
    return 0;
}
