#pragma once
// Paid requests: a box names a pay entry and a call-back; the store answers "Success", "Failed" or
// "Canceled", and the box grants its goods only on "Success" (with PayGrant). At most one request
// waits: a new one replaces an unanswered one, whose call-back then never runs. An entry the store
// does not sell (Reborn, Shop, the free and video entries, RemoveAds) is never sent, and its
// request is never answered.
//
//   PayBuildPayManage::Instance().Pay(static_cast<int>(PayType::SheildGift), [](const std::string& r) {
//       if (r == "Success") ...grant...;
//   });
#include <functional>
#include <string>

#include "data/SingletonBase.h"

class PayBuildPayManage : public SingletonBase<PayBuildPayManage> {
    friend class SingletonBase<PayBuildPayManage>;

public:
    using PayCallBack = std::function<void(const std::string& result)>;

    /// Asks the store for the entry; a new request replaces an unanswered one.
    void Pay(int payIndex, PayCallBack callback);
    /// The store's answer: the stored call-back runs once with it; the record is saved whatever
    /// the answer. Whether the record was saved.
    bool CallBack(const std::string& result);
    /// The entry of the request waiting for an answer (0: none).
    int pendingPayIndex() const { return callback_ ? payIndex_ : 0; }

private:
    /// Made at start-up: the store bridge starts with it (and completes earlier purchases).
    PayBuildPayManage();

    PayCallBack callback_;
    int payIndex_ = 0;
};
