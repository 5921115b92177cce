#pragma once
// The native layer of the desktop game, standing where a phone's activity and billing component
// stand:
//   "OnExitGame"              quits the game the normal way (the record is saved on the way out)
//   "OnMoreGame", "OnAboutInfo"  open the game's about box
//   "GetPhoneInfoJsonData"    facts about this machine from SDL and the system, as JSON
//   "StartLevel", "FinishLevel", "FailLevel"  go to the local analytics log
//   billing                   reaches the desktop store once one is set; without one a purchase
//                             stays unanswered, as on a phone without its store
// At start-up it sends the settings object what a phone's layer sends: the distribution's
// platform, channel and pay version, and whether the about and more-games pages exist.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/NativePlatform.h"

namespace platform {

/// The billing of the desktop: a store that answers on "GoogleIAP" the way the phone's
/// component does (NativeMessages::Post("GoogleIAP", "JavaCallPaySuccess", ...)).
class DesktopStore {
public:
    virtual ~DesktopStore() = default;
    virtual void InitIAP(const std::vector<std::string>& productIds, bool debugBuild) = 0;
    virtual void Pay(const std::string& productId) = 0;
    virtual void QueryPurchases() = 0;
    virtual void ConsumePurchase(const std::string& purchaseToken) = 0;
    virtual bool IsOwned(const std::string& purchaseToken, const std::string& productId) const = 0;
};

class DesktopNativePlatform final : public NativePlatform {
public:
    /// What the layer sends "PlatformSetting" when it starts: the values of the distribution
    /// (the members' numbers of the game's platform, channel and pay-version kinds), and further
    /// messages given on the command line.
    struct StartMessages {
        int platformType = 0;    // YiDong
        int channelType = 1;     // Default: the game's own leave-the-game box
        int payVersionType = 0;  // LiBaoBai: plain gift offers, prices shown as they are
        bool showMoreGame = false;
        bool showAboutInfo = true;
        struct Message {
            std::string object, method, arg;
        };
        /// Sent after the distribution's, each once its object takes messages.
        std::vector<Message> extra;
    };
    /// What the game does for the activity's calls that change the screen or end the run.
    struct Hooks {
        std::function<void()> quit;
        /// `moreGames`: opened from the more-games button rather than the about button.
        std::function<void(bool moreGames)> about;
    };

    DesktopNativePlatform() = default;
    DesktopNativePlatform(StartMessages start, Hooks hooks)
        : start_(std::move(start)), hooks_(std::move(hooks)) {}

    void CallActivity(std::string_view method, std::string_view arg = {}) override;
    std::string CallActivityForString(std::string_view method) override;
    void TestFun() override;
    void InitIAP(const std::vector<std::string>& productIds, bool debugBuild) override;
    void Pay(std::string_view productId) override;
    void QueryPurchases() override;
    void ConsumePurchase(std::string_view purchaseToken) override;
    bool IsPurchaseOwned(std::string_view purchaseToken, std::string_view productId) override;
    void OnReceiverReady(std::string_view objectName) override;

    void SetStore(std::unique_ptr<DesktopStore> store) { store_ = std::move(store); }
    DesktopStore* store() const { return store_.get(); }
    const StartMessages& startMessages() const { return start_; }

    /// The machine's facts: {"platform", "os", "osRelease", "machine", "model", "cpuCount",
    /// "systemMemoryMB", "screenWidth", "screenHeight", "refreshRate", "locale", "graphics",
    /// "appVersion"}. Never an identifier of the machine or its owner.
    static std::string PhoneInfoJson();

private:
    StartMessages start_;
    Hooks hooks_;
    std::unique_ptr<DesktopStore> store_;
};

}  // namespace platform
