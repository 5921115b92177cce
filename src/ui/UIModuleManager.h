#pragma once
// What the two box managers share: the menu scene's UIManager and the race scene's GameUIManager
// create their scene's boxes from templates (one per frame, in the scene's creation order, under
// the canvas the module names), park them inactive, and open them by module.
//
// There is no stack: each box remembers in preBoxType which module was current when it opened,
// and closing it makes that module current again, with its touch tier and its dimming.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"
#include "ui/UIModuleTable.h"

namespace engine {
class SpawnPool;
class Transform;
}  // namespace engine

class UIModuleManager : public engine::Component {
public:
    /// The manager of the scene on show (the race scene's while a race runs), or null.
    static UIModuleManager* Current();

    // The four parents of the boxes, set by the scene builder; later ones draw above.
    engine::Ref<engine::Transform> UICanvas, FirstCanvas, SecondCanvas, ThirdCanvas;
    engine::Ref<engine::Transform> tranUIMask;
    engine::SpawnPool* spUIModules = nullptr;
    UISceneModuleType curBoxType = UISceneModuleType::MainInterface;

    void ShowModule(UISceneModuleType boxType);
    /// Bookkeeping after a box closed itself: the module it was opened over becomes current.
    void HideModule(UISceneModuleType boxType);
    /// The back key: Back() of the current module's box, if this scene has one.
    void AndroidBackOnClick();
    /// A new box from the "UIModulesPool", under `parent`, inactive, at the parent's origin.
    engine::Transform* CreateUIBox(const char* name, engine::Transform* parent);

    UIBoxBase* GetBox(UISceneModuleType t) const { return boxes_[static_cast<size_t>(t)].get(); }
    /// The box the player is looking at: the current one, or the one under the tutorial's
    /// overlay while it points at a button there (the overlay leaves that box on show).
    UISceneModuleType VisibleBoxType() const;
    template <typename T>
    T* GetBox() const {
        for (const auto& b : boxes_) {
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }
    /// Every box of this scene is made.
    bool allBoxesCreated() const { return created_; }

    void OnEnable() override;

protected:
    struct Entry {
        UISceneModuleType module;
        Canvas canvas;
    };
    /// The modules this scene creates, in creation order.
    virtual std::vector<Entry> CreationOrder() const = 0;
    /// Called after each box was created and initialised (the scene's ready flags).
    virtual void AfterBoxCreated(UISceneModuleType /*t*/) {}
    /// Starts creating the boxes, one per frame.
    void StartBoxCreation();
    /// The creation order of one scene, from the module table.
    static std::vector<Entry> OrderFromTable(bool menuScene);

private:
    engine::Routine UIBoxInit();
    engine::Transform* CanvasOf(Canvas c) const;
    void BindBackKey();

    std::array<engine::Ref<UIBoxBase>, kUISceneModuleTypeCount> boxes_{};
    bool created_ = false;
    int backKeyHandler_ = 0;
};
