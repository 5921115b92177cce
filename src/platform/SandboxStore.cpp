/*
 * Plays a phone shop's part on the desktop, with test purchases kept in one JSON journal. Pay
 * opens a sheet and notes its product and serial number; the answer, from the presenter's callback
 * or AnswerSheet, reaches Finish, which records the purchase and posts the result. A change to the
 * purchases that cannot be saved is taken back in memory. InitIAP has to run before Pay, which
 * refuses products not on its list. The sheet callbacks are shared by the whole process, while the
 * purchases belong to one store object.
 */
#include "platform/SandboxStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "engine/FileUtil.h"
#include "engine/Log.h"

namespace platform {

namespace {

/// The journal of test purchases: some hundred bytes a purchase.
constexpr size_t kMaxJournalBytes = 4u << 20;

using json = nlohmann::json;

struct Sheet {
    SandboxStore::Presenter presenter;
    SandboxStore::Dismiss dismiss;
    SandboxStore::Notice notice;
};

// Built on first use and kept outside the store objects, so the UI can install its callbacks
// before a store exists.
Sheet& S() {
    static Sheet s;
    return s;
}

// nlohmann::json sorts object keys, so an unknown product "coins" gives {"error":"unknown
// product","productId":"coins"}; a call with {} sends the product id alone.
std::string Message(const std::string& productId,
                    std::initializer_list<std::pair<const char*, json>> fields) {
    json j = {{"productId", productId}};
    for (const auto& [k, v] : fields)
        j[k] = v;
    return j.dump();
}

void Post(const char* method, std::string message) {
    NativeMessages::Post(SandboxStore::kBridgeObject, method, std::move(message));
}

}  // namespace

// ---- the sandbox ----

SandboxStore::SandboxStore(std::filesystem::path journalFile) : journal_(std::move(journalFile)) {
    LoadJournal();
}

// Both casts may give null: the layer may not be the desktop one, or its store may be of another
// kind.
SandboxStore* SandboxStore::Current() {
    auto* layer = dynamic_cast<DesktopNativePlatform*>(&NativePlatform::Get());
    return layer ? dynamic_cast<SandboxStore*>(layer->store()) : nullptr;
}

void SandboxStore::SetPresenter(Presenter presenter, Dismiss dismiss, Notice notice) {
    S().presenter = std::move(presenter);
    S().dismiss = std::move(dismiss);
    S().notice = std::move(notice);
}

void SandboxStore::LoadJournal() {
    // Everything is dropped first, so a reload replaces the list instead of doubling it, and a
    // missing journal means an open, empty store.
    purchases_.clear();
    journalClosed_.clear();
    if (journal_.empty() || engine::StatFile(journal_) == engine::FileStatus::Missing) return;
    // Whatever stands under the journal's name (a pipe, a directory, a huge file) is read with
    // the checked reader: it never blocks the start or reads past the limit.
    const engine::FileRead read = engine::ReadFileChecked(journal_, kMaxJournalBytes);
    // With exceptions switched off, broken JSON comes back as a discarded value. The tests below
    // run in an order that reaches j["purchases"] only when it exists.
    const json j = read.ok() ? json::parse(read.text, nullptr, false) : json();
    if (!read.ok() || j.is_discarded() || !j.is_object() || !j.contains("purchases") ||
        !j["purchases"].is_array()) {
        engine::Log::Errorf("sandbox store: the journal {} cannot be read{}", journal_.string(),
                            read.ok() ? "" : " (" + read.error + ")");
        // A journal this user may not read is not broken: it stays where it is, and the store
        // stays closed until it can be read.
        if (read.status == engine::FileStatus::NoPermission) {
            journalClosed_ = read.error;
        } else {
            engine::SetAsideUnreadableFile(journal_);
        }
        return;
    }
    for (const json& p : j["purchases"]) {
        // A malformed entry is skipped without losing the others. An absent orderId, time or
        // consumed falls back to empty, 0 or false.
        if (!p.is_object() || !p.contains("token") || !p["token"].is_string() || !p.contains("productId") ||
            !p["productId"].is_string())
            continue;
        Purchase purchase;
        purchase.token = p["token"].get<std::string>();
        purchase.productId = p["productId"].get<std::string>();
        purchase.orderId = p.value("orderId", std::string());
        purchase.time = p.value("time", 0LL);
        purchase.consumed = p.value("consumed", false);
        purchases_.push_back(std::move(purchase));
    }
}

bool SandboxStore::SaveJournal() const {
    if (journal_.empty()) return true;  // no data directory: the journal lives in memory only
    if (!journalClosed_.empty()) return false;
    json list = json::array();
    for (const Purchase& p : purchases_)
        list.push_back({{"token", p.token},
                        {"productId", p.productId},
                        {"orderId", p.orderId},
                        {"time", p.time},
                        {"consumed", p.consumed}});
    const json j = {{"store", "Kart Rush sandbox store: test purchases, no money moves"},
                    {"purchases", list}};
    return engine::WriteFileAtomically(journal_, j.dump(1) + "\n");
}

// Sixteen hex digits from a freshly seeded generator, then a counter that keeps one store's tokens
// apart even if the random parts matched: "sbx-00c5a1f20b7d9e34-1".
std::string SandboxStore::NewToken() {
    static std::random_device device;
    std::uniform_int_distribution<uint64_t> bits;
    std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
    return fmt::format("sbx-{:016x}-{}", bits(gen), ++tokenCounter_);
}

void SandboxStore::InitIAP(const std::vector<std::string>& productIds, bool debugBuild) {
    products_ = productIds;
    engine::Log::Infof("sandbox store: {} products{}", products_.size(), debugBuild ? " (debug build)" : "");
}

// A closed journal is loaded again here, so purchases_ may be replaced by this call.
bool SandboxStore::JournalOpen() {
    if (journalClosed_.empty()) return true;
    LoadJournal();
    return journalClosed_.empty();
}

void SandboxStore::Pay(const std::string& productId) {
    if (!JournalOpen()) {
        engine::Log::Errorf("sandbox store: the journal {} may not be read ({}); purchases are refused",
                            journal_.string(), journalClosed_);
        if (S().notice)
            S().notice("Purchases are closed: the record of your purchases (" + journal_.filename().string() +
                       ") cannot be read (" + journalClosed_ + "). Nothing was charged.");
        Post("JavaCallPayFailed", Message(productId, {{"error", "the purchase journal cannot be read"}}));
        return;
    }
    if (std::find(products_.begin(), products_.end(), productId) == products_.end()) {
        engine::Log::Warningf("sandbox store: {} is not a product of this game", productId);
        Post("JavaCallPayFailed", Message(productId, {{"error", "unknown product"}}));
        return;
    }
    if (!sheetProduct_.empty()) {
        // One sheet at a time: a new purchase cancels the one waiting.
        const std::string old = sheetProduct_;
        // Emptied before dismiss runs, so an answer given by the closing sheet finds nothing open
        // in Finish and cannot cancel twice.
        sheetProduct_.clear();
        if (S().dismiss) S().dismiss();
        Post("JavaCallPayCanceled", Message(old, {}));
    }
    sheetProduct_ = productId;
    // Ties an answer to its sheet: once sheet 2 replaces sheet 1, a late answer carrying 1 no
    // longer matches and Finish drops it. Product and serial are set before the presenter runs, so
    // it may answer at once.
    const unsigned serial = ++sheetSerial_;
    if (S().presenter) {
        Answer answer = [this, serial](Outcome o) { Finish(serial, o); };
        if (!S().presenter(productId, std::move(answer))) {
            sheetProduct_.clear();
            Post("JavaCallPayFailed", Message(productId, {{"error", "the store cannot show its sheet"}}));
        }
    }
}

void SandboxStore::AnswerSheet(Outcome outcome) {
    Finish(sheetSerial_, outcome);
}

void SandboxStore::Finish(unsigned serial, Outcome outcome) {
    if (serial != sheetSerial_ || sheetProduct_.empty()) return;
    // Closing the sheet first makes a second answer fail the test above. The clear() is needed
    // because a moved-from string may hold anything.
    const std::string productId = std::move(sheetProduct_);
    sheetProduct_.clear();
    switch (outcome) {
        case Outcome::Canceled:
            Post("JavaCallPayCanceled", Message(productId, {}));
            return;
        case Outcome::Failed:
            Post("JavaCallPayFailed", Message(productId, {{"error", "test payment declined"}}));
            return;
        case Outcome::Bought:
            break;
    }
    Purchase p;
    p.token = NewToken();
    p.productId = productId;
    // Skips the four characters "sbx-" and takes the next twelve: token "sbx-00c5a1f20b7d9e34-1"
    // gives "SBX.00c5a1f20b7d".
    p.orderId = fmt::format("SBX.{}", p.token.substr(4, 12));
    p.time =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    purchases_.push_back(p);
    // The purchase is on disk before anyone hears of it.
    if (!SaveJournal()) {
        // The unsaved purchase is the last entry; left in, QueryPurchases would hand it out as
        // paid.
        purchases_.pop_back();
        engine::Log::Errorf("sandbox store: the journal {} cannot be written", journal_.string());
        Post("JavaCallPayFailed", Message(productId, {{"error", "the store could not record the purchase"}}));
        return;
    }
    engine::Log::Infof("sandbox store: {} bought, token {}", productId, p.token);
    Post("JavaCallPaySuccess", Message(productId, {{"purchaseToken", p.token}, {"orderId", p.orderId}}));
}

void SandboxStore::QueryPurchases() {
    // A journal closed at the start may have been opened since: its purchases are answered now.
    if (!JournalOpen()) return;
    for (const Purchase& p : purchases_) {
        if (p.consumed) continue;
        Post("JavaCallPaySuccess",
             Message(p.productId, {{"purchaseToken", p.token}, {"orderId", p.orderId}, {"restored", true}}));
    }
}

void SandboxStore::ConsumePurchase(const std::string& purchaseToken) {
    auto it = std::find_if(purchases_.begin(), purchases_.end(),
                           [&](const Purchase& p) { return p.token == purchaseToken; });
    // Unknown and already consumed tokens end here without an answer, so goods confirmed twice are
    // reported once.
    if (it == purchases_.end() || it->consumed) return;
    it->consumed = true;
    // Copied now, because the erasing below may move or remove the entry.
    const std::string productId = it->productId;
    // Old consumed purchases are forgotten; the owned ones always stay.
    size_t consumed =
        std::count_if(purchases_.begin(), purchases_.end(), [](const Purchase& p) { return p.consumed; });
    // New purchases are added at the end, so going from the front drops the oldest consumed ones:
    // with 203 consumed, three go and 200 stay.
    for (auto p = purchases_.begin(); p != purchases_.end() && consumed > kKeptConsumed;) {
        if (p->consumed) {
            p = purchases_.erase(p);
            --consumed;
        } else {
            ++p;
        }
    }
    if (!SaveJournal()) {
        engine::Log::Errorf("sandbox store: the journal {} cannot be written; the purchase stays owned",
                            journal_.string());
        // Reading the file again is how the consumed mark and the erasing are undone in memory.
        LoadJournal();
        return;
    }
    Post("JavaCallConsumePurchase", productId);
}

// Token and product must match in the same unconsumed entry, so a real token sent with another
// product's id fails, and so does a token already consumed.
bool SandboxStore::IsOwned(const std::string& purchaseToken, const std::string& productId) const {
    return std::any_of(purchases_.begin(), purchases_.end(), [&](const Purchase& p) {
        return !p.consumed && p.token == purchaseToken && p.productId == productId;
    });
}

}  // namespace platform
