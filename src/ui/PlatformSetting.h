#pragma once
// The per-distribution settings. For now only what the race reads: the pay version of this build
// (the store-review build hides the exchange activity's eggs). The object, its start-up and the
// other switches come with the start-up screens.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"

enum class PayVersionItemType {
    LiBaoBai = 0,
    LiBaoHei = 1,
    ShenHe = 2,
    ChangWan = 3,
    XiaoMiShenHe = 4,
    XiaoMiTuiGuang = 5,
    GuangDian = 6,
};

class PlatformSetting : public SceneSingletonBase<PlatformSetting> {
public:
    /// The run's settings object; null until start-up made it (the race then reads the defaults).

    PayVersionItemType payVersionType = PayVersionItemType::LiBaoBai;
};
