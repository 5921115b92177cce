#pragma once
// Paid requests: a box names a pay entry and a call-back; the store answers "Success", "Failed" or
// "Canceled", and the box grants its goods only on "Success". A request that is never answered
// leaves the asking box as it is.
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
    /// The store's answer: the stored call-back runs once with it; the record is saved.
    void CallBack(const std::string& result);
    /// The entry of the request waiting for an answer (0: none).
    int pendingPayIndex() const { return callback_ ? payIndex_ : 0; }

private:
    PayCallBack callback_;
    int payIndex_ = 0;
};
