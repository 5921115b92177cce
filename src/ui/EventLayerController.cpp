#include "ui/EventLayerController.h"

void EventLayerController::SetEventLayer(UISceneModuleType box) {
    switch (box) {
        case UISceneModuleType::GamePlayerUI:
            curLayer = EventLayer::UI;
            break;
        case UISceneModuleType::GamePause:
        case UISceneModuleType::GameRank:
        case UISceneModuleType::GameReborn:
        case UISceneModuleType::GameEndingScore:
        case UISceneModuleType::LevelGift:
        case UISceneModuleType::ProtectShield:
            curLayer = EventLayer::FirstDialog;
            break;
        case UISceneModuleType::HintInGame:
        case UISceneModuleType::GameResume:
        case UISceneModuleType::GameSkill:
            curLayer = EventLayer::Nothing;
            break;
        case UISceneModuleType::GiftPackage:
        case UISceneModuleType::ShopSecondSure:
            curLayer = EventLayer::FourthDialog;
            break;
        case UISceneModuleType::UIGuide:
            curLayer = EventLayer::Guide;
            break;
        default:
            break;
    }
}
