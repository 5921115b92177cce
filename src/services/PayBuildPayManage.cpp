#include "services/PayBuildPayManage.h"

#include "data/PayData.h"
#include "engine/Log.h"
#include "progress/PlayerData.h"
#include "services/GoogleIAP.h"
#include "services/PayGrant.h"

PayBuildPayManage::PayBuildPayManage() {
    GoogleIAP::Instance();
}

void PayBuildPayManage::Pay(int payIndex, PayCallBack callback, int modelId) {
    engine::Log::Infof("==Pay=={}", payIndex);
    callback_ = std::move(callback);
    payIndex_ = payIndex;
    modelId_ = modelId;
    GoogleIAP* bridge = GoogleIAP::Instance();
    const std::string sku = GoogleIAP::GetProductId(payIndex);
    if (sku.empty()) {
        // Nothing goes to the store; a late answer to an earlier request is no answer to this one.
        bridge->payingProductId.clear();
        return;
    }
    const PayData& table = PayData::Instance();
    const int code = table.Read(&PayData::GetPayCode, static_cast<PayType>(payIndex)).value_or(0);
    const std::string& desc = table.GetDesc(static_cast<PayType>(payIndex));
    engine::Log::Infof("Start Pay [code:{}][desc:{}][productId:{}]", code, desc, sku);
    bridge->Pay(sku);
}

bool PayBuildPayManage::CallBack(const std::string& result) {
    PayCallBack callback = std::move(callback_);
    callback_ = nullptr;
    // The goods are the purchase's even if the box that asked is gone by now.
    if (callback && result == "Success") PayGrant::Grant(static_cast<PayType>(payIndex_), modelId_);
    if (callback) callback(result);
    return PlayerData::Instance().SaveData();
}
