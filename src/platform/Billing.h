#pragma once
// The store as the game's purchase bridge sees it: connect with the products sold, buy one, ask
// for purchases whose goods were not yet confirmed, and confirm them. Every answer is a message
// for the bridge (the object "GoogleIAP"): a method name and one text, handed over on the main
// thread.
//
//   "JavaCallPaySuccess"      {"productId":..., "purchaseToken":..., "orderId":...[, "restored":true]}
//   "JavaCallPayFailed"       {"productId":..., "error":...}
//   "JavaCallPayCanceled"     {"productId":...}
//   "JavaCallConsumePurchase" the product id of a confirmed purchase
//
// A paid purchase stays owned until ConsumePurchase confirms its goods are granted; until then
// QueryPurchases answers it again (with "restored"), so a purchase paid just before the game
// stopped is completed at the next start. A phone fills this with the game's billing component;
// the desktop has the sandbox store (SandboxStore.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Billing {
public:
    /// Hands one answer to the bridge.
    using Receiver = std::function<void(const std::string& method, const std::string& message)>;

    virtual ~Billing() = default;
    virtual void InitIAP(const std::vector<std::string>& productIds, bool debugBuild) = 0;
    virtual void Pay(const std::string& productId) = 0;
    virtual void QueryPurchases() = 0;
    /// The goods of the purchase are granted and saved: the store may forget it.
    virtual void ConsumePurchase(const std::string& purchaseToken) = 0;
    /// Whether the store holds a paid, not yet consumed purchase of `productId` under this token
    /// (an answer that names anything else did not come from the store).
    virtual bool IsOwned(const std::string& purchaseToken, const std::string& productId) const = 0;

    /// Where answers go (the bridge sets it when it starts).
    static void SetReceiver(Receiver receiver);
    /// The store of this platform (the desktop's sandbox store until another is set).
    static Billing& Get();
    static void Set(std::unique_ptr<Billing> billing);

protected:
    /// Queues an answer; the queue is handed to the receiver at the start of the next frame.
    static void Post(std::string method, std::string message);
};

}  // namespace platform
