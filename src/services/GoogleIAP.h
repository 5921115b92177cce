#pragma once
// The store bridge, on the object "GoogleIAP" for the whole run: it knows the pay entries'
// product ids, hands purchases to the platform's billing component (platform::NativePlatform)
// and turns the component's answers, messages to this object, into the pay manager's "Success",
// "Failed" or "Canceled".
//
// Goods are granted exactly once per paid purchase. A success names its purchase token; the token
// goes into the player record in the same save as the goods, and only then does the store hear
// that the purchase may be consumed. So a success that repeats, names a token the store does not
// own, or a product the game does not sell grants nothing, and a purchase paid while no box waits
// for it (the game stopped in between, or a newer request took its place) is completed from the
// grant table (PayGrant) when the store answers it again at the next start or when the game
// comes back to the foreground.
#include <string>
#include <string_view>
#include <vector>

#include "data/MonoSingletonBase.h"
#include "platform/NativePlatform.h"

class GoogleIAP : public MonoSingletonBase<GoogleIAP>, public platform::NativeMessageReceiver {
public:
    static constexpr const char* kObjectName = "GoogleIAP";
    /// Purchase tokens remembered in the record (older ones are long consumed).
    static constexpr size_t kKeptTokens = 100;

    /// The store product id of a pay entry, "" for an entry the store does not sell.
    static std::string GetProductId(int payIndex);
    /// The pay entry of a product id, 0 for none.
    static int GetPayIndex(std::string_view productId);
    /// The products handed to the store at start-up, in the store's order.
    static std::vector<std::string> ProductIds();

    /// The product being paid ("" when none).
    std::string payingProductId;

    /// Names the object, keeps it across scenes, installs the desktop's purchase sheet, hands
    /// the products to the store and asks it for purchases still to complete.
    void Init() override;
    /// Buys a product; the answer arrives as one of the handlers below.
    void Pay(const std::string& sku);
    void QueryPurchases();

    // The billing's answers.
    void JavaCallPaySuccess(std::string_view msg);
    void JavaCallPayFailed(std::string_view msg);
    void JavaCallPayCanceled(std::string_view msg);
    void JavaCallConsumePurchase(std::string_view msg);
    /// One answer by method name; false for a name it does not know.
    bool OnNativeMessage(std::string_view method, std::string_view arg) override;

    /// Back in the foreground: purchases made meanwhile are completed.
    void OnApplicationPause(bool paused) override;

    /// Whether the record holds the token of a purchase whose goods were granted.
    static bool IsGranted(std::string_view token);

private:
    /// A failure or cancel for the request waiting (or for nothing: logged and ignored).
    void Answer(std::string_view msg, const char* result);
};
