/*
 * Ties menu boxes to the module ids they are built for and sets the hooks through which other code
 * fills some of them. One call registers the pictures, the level item template and a build
 * function per box id, then stores lambdas in LoadingPage::menuEntry and AutoGiftChecker. The
 * lambdas look their box up when they run, so they can be set before a box exists.
 */
#include "ui/MenuBoxes.h"

#include "rewards/AutoGiftChecker.h"
#include "ui/CharacterDetailControllor.h"
#include "ui/ExitGameControllor.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LevelSelectControllor.h"
#include "ui/LevelSelectItem.h"
#include "ui/LoadingPage.h"
#include "ui/LockTipControllor.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/MenuSprites.h"
#include "ui/OneKeyToFullLevelControllor.h"
#include "ui/PropertyDisplayControllor.h"
#include "ui/SettingControllor.h"
#include "ui/UIKit.h"
#include "ui/ValtmanFamilyControllor.h"
#include "ui/ValtmanZhaohuanControllor.h"

void RegisterMenuBoxes() {
    using M = UISceneModuleType;
    RegisterMenuSprites();
    RegisterLevelItemTemplate();
    uikit::RegisterBox(M::PropertyDisplay, BuildPropertyDisplay);
    uikit::RegisterBox(M::MainInterface, BuildMainInterface);
    uikit::RegisterBox(M::LevelSelect, BuildLevelSelect);
    uikit::RegisterBox(M::LevelInfo, BuildLevelInfo);
    uikit::RegisterBox(M::LockTip, BuildLockTip);
    uikit::RegisterBox(M::ExitGame, BuildExitGame);
    uikit::RegisterBox(M::Setting, BuildSetting);
    uikit::RegisterBox(M::CharacterDetail, BuildCharacterDetail);
    uikit::RegisterBox(M::ValtmanZhaohuan, BuildValtmanZhaohuan);
    uikit::RegisterBox(M::ValtmanFamily, BuildValtmanFamily);
    uikit::RegisterBox(M::OneKeyToFullLevel, BuildOneKeyToFullLevel);
    // What the loading page asks of the boxes when it opens the menu on them.
    LoadingPage::menuEntry.levelInfoCharacterIndex = [](int index) {
        // The instance is read at call time, not captured, so the hook follows whichever box
        // exists then; with none, the index is dropped and not kept for later.
        if (LevelInfoControllor* info = LevelInfoControllor::Instance.get()) info->modelIndex = index;
    };
    LoadingPage::menuEntry.levelInfoInitData = [](int level) {
        if (LevelInfoControllor* info = LevelInfoControllor::Instance.get()) info->InitData(level);
    };
    LoadingPage::menuEntry.lockTipInitData = [](int kind) {
        if (LockTipControllor* tip = LockTipControllor::Instance.get()) tip->InitData(kind);
    };
    // The pushed one-step offer is for the racer on the character screen.
    AutoGiftChecker::PrepareOneKeyToFullLevel = [](int modelId) {
        // The model id reaches the offer only if its box exists when the hook is called; otherwise
        // the call does nothing.
        if (OneKeyToFullLevelControllor* offer = OneKeyToFullLevelControllor::Instance.get())
            offer->InitData(modelId);
    };
}
