#pragma once
// Paid requests: a box names a pay entry and a call-back; the store answers "Success", "Failed" or
// "Canceled". On "Success" the entry is granted here, by the one grant entry (PayGrant::Grant),
// and the call-back then does what the box does after a purchase (closes, goes on); a purchase
// completed with no request waiting (after a crash) is granted the same way by the store bridge.
// At most one request waits: a new one replaces an unanswered one, whose call-back then never
// runs. An entry the store does not sell (Reborn, Shop, the free and video entries, RemoveAds) is
// never sent, and its request is never answered.
//
//   PayBuildPayManage::Instance().Pay(static_cast<int>(PayType::SheildGift), [](const std::string& r) {
//       if (r == "Success") ...close the box...;
//   });
#include <functional>
#include <string>

#include "data/SingletonBase.h"

class PayBuildPayManage : public SingletonBase<PayBuildPayManage> {
    friend class SingletonBase<PayBuildPayManage>;

public:
    using PayCallBack = std::function<void(const std::string& result)>;

    /// Asks the store for the entry; a new request replaces an unanswered one. `modelId` is the
    /// driver a one-step maximum raises (0: the selected one).
    void Pay(int payIndex, PayCallBack callback, int modelId = 0);
    /// The store's answer: on "Success" the entry is granted; the stored call-back runs once with
    /// the answer; the record is saved whatever the answer. Whether the record was saved.
    bool CallBack(const std::string& result);
    /// The entry of the request waiting for an answer (0: none).
    int pendingPayIndex() const { return callback_ ? payIndex_ : 0; }

private:
    /// Made at start-up: the store bridge starts with it (and completes earlier purchases).
    PayBuildPayManage();

    PayCallBack callback_;
    int payIndex_ = 0;
    int modelId_ = 0;
};
