/*
 * Carries purchases between the native store layer and the player's record. A request remembers
 * its product and goes to the store, whose answers come back as named messages with JSON text. A
 * success is checked against the tokens already granted and against the store's own holdings, then
 * granted either through the waiting request or straight from the grant table. The purchase is
 * consumed only once the record is saved. Failures and cancellations just end the waiting request.
 */
#include "services/GoogleIAP.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "data/PayProducts.h"
#include "data/PayType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/NativePlatform.h"
#include "progress/PlayerData.h"
#include "services/AttributionReporter.h"
#include "services/GAManager.h"
#include "services/PayBuildPayManage.h"
#include "services/PayGrant.h"

std::string GoogleIAP::GetProductId(int payIndex) {
    return PayProducts::ProductId(payIndex);
}

int GoogleIAP::GetPayIndex(std::string_view productId) {
    return PayProducts::PayIndex(productId);
}

std::vector<std::string> GoogleIAP::ProductIds() {
    return PayProducts::ProductIds();
}

// ---- the bridge ----

namespace {

constexpr const char* kTokensKey = "PurchaseTokens";

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

/// A billing answer's fields.
struct StoreAnswer {
    std::string productId, token;
    bool restored = false;
};

// Parsing runs with exceptions off, so broken text yields a discarded value and then no answer. A
// field that is missing or of the wrong type keeps its default, which leaves callers to check for
// an empty product or token.
std::optional<StoreAnswer> ReadAnswer(std::string_view msg) {
    const nlohmann::json j = nlohmann::json::parse(msg, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    StoreAnswer a;
    if (auto it = j.find("productId"); it != j.end() && it->is_string()) a.productId = it->get<std::string>();
    if (auto it = j.find("purchaseToken"); it != j.end() && it->is_string()) a.token = it->get<std::string>();
    if (auto it = j.find("restored"); it != j.end() && it->is_boolean()) a.restored = it->get<bool>();
    return a;
}

void RememberToken(const std::string& token) {
    PlayerData& record = PlayerData::Instance();
    std::vector<std::string> tokens = record.GetTextList(kTokensKey);
    tokens.push_back(token);
    // Keeps the newest tokens: adding one to a full list makes it one too long, and the oldest, at
    // the front, is erased.
    if (tokens.size() > GoogleIAP::kKeptTokens)
        tokens.erase(tokens.begin(), tokens.end() - GoogleIAP::kKeptTokens);
    record.SetTextList(kTokensKey, {}, tokens);
}

}  // namespace

// An empty token never counts as granted. A token that has been pushed out of the kept list is no
// longer recognised here.
bool GoogleIAP::IsGranted(std::string_view token) {
    if (token.empty()) return false;
    const std::vector<std::string> tokens = PlayerData::Instance().GetTextList(kTokensKey);
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

void GoogleIAP::Init() {
    // The native layer is told this name below, so the object takes it before the layer hears that
    // the receiver is ready.
    gameObject()->SetName(kObjectName);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    platform::NativePlatform& layer = platform::NativePlatform::Get();
    layer.OnReceiverReady(kObjectName);
    layer.InitIAP(ProductIds(), kDebugBuild);
    // Asks at start-up for purchases left over from an earlier run; the same question is repeated
    // whenever the game resumes.
    QueryPurchases();
}

void GoogleIAP::Pay(const std::string& sku) {
    // Set before the store is called, so even an immediate answer can be matched to this request.
    payingProductId = sku;
    platform::NativePlatform::Get().Pay(sku);
    GAManager::CallEvent("click_" + sku, "");
}

void GoogleIAP::QueryPurchases() {
    engine::Log::Info("GoogleIAP::JavaCallQueryPurchases()");
    platform::NativePlatform::Get().QueryPurchases();
}

void GoogleIAP::OnApplicationPause(bool paused) {
    if (!paused) QueryPurchases();
}

// Returns false for a method it does not know, which tells the caller that the message was not
// handled.
bool GoogleIAP::OnNativeMessage(std::string_view method, std::string_view arg) {
    if (method == "JavaCallPaySuccess") {
        JavaCallPaySuccess(arg);
    } else if (method == "JavaCallPayFailed") {
        JavaCallPayFailed(arg);
    } else if (method == "JavaCallPayCanceled") {
        JavaCallPayCanceled(arg);
    } else if (method == "JavaCallConsumePurchase") {
        JavaCallConsumePurchase(arg);
    } else {
        return false;
    }
    return true;
}

void GoogleIAP::JavaCallPaySuccess(std::string_view msg) {
    engine::Log::Infof("GoogleIAP::JavaCallPaySuccess(): msg:{}", msg);
    const std::optional<StoreAnswer> a = ReadAnswer(msg);
    // Zero stands for no known product, and unreadable text is mapped to it as well, so one test
    // below covers both.
    const int entry = a ? GetPayIndex(a->productId) : 0;
    if (!a || entry == 0 || a->token.empty()) {
        engine::Log::Warning(
            "GoogleIAP: a success for no product of this game, or without its purchase; ignored");
        return;
    }
    platform::NativePlatform& store = platform::NativePlatform::Get();
    if (IsGranted(a->token)) {
        // Granted before (the answer repeats, or the game stopped before the store heard back).
        engine::Log::Infof("GoogleIAP: purchase {} was granted already", a->token);
        // The goods are not given again; consuming is repeated because the store may have missed
        // it the first time.
        store.ConsumePurchase(a->token);
        return;
    }
    // The message alone is not enough to grant anything: the store must confirm that it holds this
    // token for this product.
    if (!store.IsPurchaseOwned(a->token, a->productId)) {
        engine::Log::Warningf("GoogleIAP: the store holds no purchase {} of {}; ignored", a->token,
                              a->productId);
        return;
    }
    // Reported after the duplicate check, so a repeated answer for a remembered token is not
    // counted twice.
    AttributionReporter::incomeEvent(entry, a->productId);
    GAManager::CallEvent("ok_" + a->productId, "");
    // The token is saved with the goods, in one write of the record.
    RememberToken(a->token);
    PayBuildPayManage& pay = PayBuildPayManage::Instance();
    bool saved = false;
    // Both the product and the pending entry must match for the waiting request to finish the
    // purchase. Otherwise, as with a purchase restored after a restart, no request is there to
    // complete it, so the goods come from the grant table and the record is saved here.
    if (a->productId == payingProductId && pay.pendingPayIndex() == entry) {
        payingProductId.clear();
        saved = pay.CallBack("Success");
    } else {
        engine::Log::Infof("GoogleIAP: completing {}purchase {} of {} from the grant table",
                           a->restored ? "an earlier " : "", a->token, a->productId);
        PayGrant::Grant(static_cast<PayType>(entry));
        saved = PlayerData::Instance().SaveData();
    }
    // Consuming tells the store the purchase is used up, so it must not happen before the goods
    // are safely in the record.
    if (saved) {
        store.ConsumePurchase(a->token);
    } else {
        engine::Log::Error("GoogleIAP: the record was not saved; the purchase stays with the store");
    }
}

// Ends the waiting request with a failure or a cancellation. An answer that names no product, or
// cannot be read, is taken to be about the current request; one that names a different product is
// ignored and the request goes on waiting.
void GoogleIAP::Answer(std::string_view msg, const char* result) {
    const std::optional<StoreAnswer> a = ReadAnswer(msg);
    const std::string product = a ? a->productId : std::string();
    PayBuildPayManage& pay = PayBuildPayManage::Instance();
    const bool forRequest = !payingProductId.empty() && (product.empty() || product == payingProductId);
    if (!forRequest || pay.pendingPayIndex() == 0) {
        engine::Log::Warningf("GoogleIAP: \"{}\" for {} while no request waits for it; ignored", result,
                              product.empty() ? std::string("no product") : product);
        return;
    }
    // Cleared before the call-back, so a new purchase started from inside it keeps its own product
    // id.
    payingProductId.clear();
    pay.CallBack(result);
}

void GoogleIAP::JavaCallPayFailed(std::string_view msg) {
    engine::Log::Infof("GoogleIAP::JavaCallPayFailed(): msg:{}", msg);
    Answer(msg, "Failed");
}

void GoogleIAP::JavaCallPayCanceled(std::string_view msg) {
    engine::Log::Infof("GoogleIAP::JavaCallPayCanceled(): msg:{}", msg);
    Answer(msg, "Canceled");
}

// Only logged: the token was already recorded when the goods were granted, so nothing waits for
// this message.
void GoogleIAP::JavaCallConsumePurchase(std::string_view msg) {
    engine::Log::Infof("GoogleIAP::JavaCallConsumePurchase(): {}", msg);
}
