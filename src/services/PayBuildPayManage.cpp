#include "services/PayBuildPayManage.h"

#include "engine/Log.h"
#include "progress/PlayerData.h"

void PayBuildPayManage::Pay(int payIndex, PayCallBack callback) {
    engine::Log::Infof("==Pay=={}", payIndex);
    callback_ = std::move(callback);
    payIndex_ = payIndex;
}

void PayBuildPayManage::CallBack(const std::string& result) {
    PayCallBack callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(result);
    PlayerData::Instance().SaveData();
}
