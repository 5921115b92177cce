/*
 * Readies a traffic car for each use: the speeds read from its CarMove on waking are written back
 * whenever it is placed on the track, and the reward looked up by id is paid through AddCoinByID.
 */
#include "race/NormalCarItem.h"

#include "data/PropConfigData.h"
#include "items/DropItemManage.h"
#include "race/CarMove.h"
#include "race/GameData.h"

void NormalCarItem::Awake() {
    carMove = GetComponent<CarMove>();
    if (carMove) {
        configuredSpeed = carMove->speed;
        configuredMaxSpeed = carMove->origMaxSpeed;
    }
}

void NormalCarItem::Init() {
    ItemBase::Init();
    if (!carMove) carMove = GetComponent<CarMove>();
    // Cleared first, so a reused item whose id is 0 keeps no earlier reward.
    addCoin = 0;
    if (id == 0) return;
    addCoin = PropConfigData::Instance().Read(&PropConfigData::GetAddCoin, id).value_or(0);
}

void NormalCarItem::InitNormalCarPos(float moveLen, float xOffset) {
    if (!carMove) carMove = GetComponent<CarMove>();
    if (!carMove) return;
    // Stopped before the reset, so no routine left from the last run writes over the fresh values.
    carMove->StopAllCoroutines();
    carMove->speed = configuredSpeed;
    carMove->maxSpeed = carMove->origMaxSpeed = configuredMaxSpeed;
    carMove->isChangeXOffset = carMove->isLockChange = false;
    carMove->isLefting = carMove->isRighting = false;
    carMove->changeSpeed = 0.0f;
    carMove->changeAngle = 0.0f;
    carMove->isCarExplode = carMove->isSliping = carMove->isLighting = false;
    carMove->isFinish = false;
    carMove->runningTime = 0.0f;
    carMove->startPosLen = moveLen;
    carMove->xOffset = xOffset;
    carMove->StartRun();
    gameObject()->SetActive(true);
}

void NormalCarItem::AddCoinByID() {
    // With addCoin 5 and curMulti 2 the balance grows by 10, while DropCoin receives 5.
    if (GameData* data = GameData::Instance.get())
        data->SetCurCoin(data->GetCurCoin() + data->curMulti * addCoin);
    if (DropItemManage::Instance) DropItemManage::Instance->DropCoin(transform()->position(), addCoin);
}

void NormalCarControl::OnEnable() {
    carMove = GetComponent<CarMove>();
}
