#include "race/NormalCarItem.h"

#include <exception>

#include "data/PropConfigData.h"
#include "engine/Log.h"
#include "items/DropItemManage.h"
#include "race/CarMove.h"
#include "race/GameData.h"

void NormalCarItem::Awake() {
    carMove = GetComponent<CarMove>();
}

void NormalCarItem::Init() {
    ItemBase::Init();
    if (!carMove) carMove = GetComponent<CarMove>();
    addCoin = 0;
    if (id == 0) return;
    try {
        addCoin = PropConfigData::Instance().GetAddCoin(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("coins of traffic item {}: {}", id, e.what());
    }
}

void NormalCarItem::InitNormalCarPos(float moveLen, float xOffset) {
    if (!carMove) carMove = GetComponent<CarMove>();
    if (!carMove) return;
    carMove->startPosLen = moveLen;
    carMove->xOffset = xOffset;
    carMove->StartRun();
    gameObject()->SetActive(true);
}

void NormalCarItem::AddCoinByID() {
    if (GameData* data = GameData::Instance) data->SetCurCoin(data->GetCurCoin() + data->curMulti * addCoin);
    if (DropItemManage::Instance) DropItemManage::Instance->DropCoin(transform()->position(), addCoin);
}

void NormalCarControl::OnEnable() {
    carMove = GetComponent<CarMove>();
}
