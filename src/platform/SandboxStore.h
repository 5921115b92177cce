#pragma once
// The desktop's store: a sandbox where no money moves. Pay opens a purchase sheet (shown by a
// presenter that the game's UI installs) on which the player buys, cancels or tries a failed
// payment; the answer goes to the object "GoogleIAP" as the phone's billing component sends it:
//
//   "JavaCallPaySuccess"      {"productId":..., "purchaseToken":..., "orderId":...[, "restored":true]}
//   "JavaCallPayFailed"       {"productId":..., "error":...}
//   "JavaCallPayCanceled"     {"productId":...}
//   "JavaCallConsumePurchase" the product id of a consumed purchase
//
// Every purchase is kept in a journal in the data directory, written whole to a temporary file
// and renamed over the old one, before its answer is sent: a purchase is "paid" once bought and
// "consumed" once the game confirms its goods. Unconsumed purchases are answered again on
// QueryPurchases, so one paid just before a crash is completed at the next start, and IsOwned
// tells a genuine answer from a repeated or made-up one. Without a presenter (no window) a
// sheet waits for Answer().
//
// A journal this user may not read (another account's, a changed mode) may hold a purchase not
// yet granted: it is left as it is, nothing is written over it, and every purchase is refused
// (answered "Failed", with a notice saying why) until it can be read again, which each purchase
// and each QueryPurchases tries.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/DesktopNativePlatform.h"

namespace platform {

class SandboxStore final : public DesktopStore {
public:
    enum class Outcome { Bought, Failed, Canceled };
    /// Answers the open sheet once.
    using Answer = std::function<void(Outcome)>;
    /// Shows the sheet for a product; false when it cannot be shown.
    using Presenter = std::function<bool(const std::string& productId, Answer answer)>;
    /// Closes the sheet on show (a newer purchase took its place).
    using Dismiss = std::function<void()>;
    /// Tells the player something in the game's own look (a purchase refused, and why).
    using Notice = std::function<void(const std::string& text)>;

    /// The journal's file name in the data directory.
    static constexpr const char* kJournalName = "SandboxStore.json";
    /// Consumed purchases kept in the journal beyond this many are forgotten, oldest first.
    static constexpr size_t kKeptConsumed = 200;

    struct Purchase {
        std::string token, productId, orderId;
        /// Seconds since the epoch of the purchase.
        long long time = 0;
        bool consumed = false;
    };

    /// The journal at `journalFile` (read now; a journal that cannot be read is set aside).
    explicit SandboxStore(std::filesystem::path journalFile);
    /// The object the answers go to.
    static constexpr const char* kBridgeObject = "GoogleIAP";

    /// The sandbox store of the desktop layer in force, or null.
    static SandboxStore* Current();
    static void SetPresenter(Presenter presenter, Dismiss dismiss = {}, Notice notice = {});

    void InitIAP(const std::vector<std::string>& productIds, bool debugBuild) override;
    void Pay(const std::string& productId) override;
    void QueryPurchases() override;
    void ConsumePurchase(const std::string& purchaseToken) override;
    bool IsOwned(const std::string& purchaseToken, const std::string& productId) const override;

    /// Answers the sheet on show as the player would.
    void AnswerSheet(Outcome outcome);
    /// The product of the sheet on show, "" for none.
    const std::string& sheetProduct() const { return sheetProduct_; }
    const std::vector<Purchase>& purchases() const { return purchases_; }
    const std::filesystem::path& journalFile() const { return journal_; }
    /// Why the journal cannot be read by this user; empty while it can (or is absent).
    const std::string& journalClosed() const { return journalClosed_; }

private:
    void Finish(unsigned serial, Outcome outcome);
    bool SaveJournal() const;
    void LoadJournal();
    /// Whether the journal can be read now (a closed one is tried again).
    bool JournalOpen();
    std::string NewToken();

    std::filesystem::path journal_;
    std::vector<std::string> products_;
    std::vector<Purchase> purchases_;
    std::string sheetProduct_;
    std::string journalClosed_;
    unsigned sheetSerial_ = 0;
    unsigned tokenCounter_ = 0;
};

}  // namespace platform
