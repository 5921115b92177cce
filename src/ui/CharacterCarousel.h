#pragma once
// The character carousel of the main menu, the level briefing and the character screen: one slot
// per usable kind (kind k+1 in slot k), each holding the player's owned id of that kind or
// kind x 100 when it is not owned, and one real 3D character per slot on a stage (the menu's
// podium, or a place in a box drawn by the actor camera). Only the shown slot's character is
// active; it drops in when turned to, speaks its voice, and now and then plays an idle pose.
//
// Turning wraps round; a swipe turns when the release lies more than 30 units (design units)
// left or right of the press. Every change of the record's models (PlayerData's model event)
// puts the new id into its kind's slot.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/UIControls.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
enum class KeyCode;
}  // namespace engine

class CharacterCarousel : public engine::Component {
public:
    /// Units a swipe must travel (strictly more) to turn.
    static constexpr float kSwipeThreshold = 30.0f;

    /// Number of usable kinds (ModelData.GetUseModelDataCount).
    int modelCount = 0;
    /// The player's owned ids.
    std::vector<int> playerModelStateIds;
    /// Slot k: the owned id of kind k+1, or (k+1) x 100.
    std::vector<int> modelAllStateIds;
    /// The slot shown.
    int modelIndex = 0;
    /// Of the shown slot: kind, level (0: not owned) and highest level.
    int modelType = 1, modelLevel = 0, maxLevel = 5;
    /// The currency ("Coin" or "Jewel") and price of the shown slot's next step.
    std::string upgradeType;
    int upgradeCount = 0;
    /// The slots' characters (made when a slot is first shown).
    std::vector<engine::Ref<engine::GameObject>> modelTranArr;
    /// Pointer at press and release of a swipe (design units).
    engine::Vector2 downPos{0.0f}, upPos{0.0f};

    /// Where the characters stand and how.
    struct Stage {
        engine::Ref<engine::Transform> parent;
        engine::Vector3 localPosition{0.0f};
        engine::Vector3 localEuler{0.0f};
        float scale = 1.0f;
        /// The layer given to the characters (-1 keeps the template's).
        int layer = -1;
        /// The height (in the parent's units) a character drops from when turned to.
        float dropHeight = 50.0f;
        /// When set, every character is scaled to fit this box (width, height in the parent's
        /// units) with its middle at localPosition, whatever its kind's size; `scale` is then the
        /// largest scale allowed.
        engine::Vector2 fit{0.0f};
    };
    Stage stage;
    /// Voices play on turns and shows.
    bool playVoices = true;
    /// After every turn and every change of a slot's id (the box refreshes its buttons).
    std::function<void()> onChanged;
    /// After the record changed a model (with the new id), before onChanged.
    std::function<void(int id)> onModelUpdated;

    /// The characters stand at `place` inside a box, drawn by the actor camera above the box's
    /// tier, `scale` design units to a metre, turned to show their front and side.
    void StandInBox(engine::Transform* place, engine::Vector2 fitBox, float maxScale);
    /// Fills the slots from the record (and subscribes to its model changes, once).
    void InitData();
    /// Shows a slot without a turn's sound and drop (the voice plays when `voice`).
    void SetModelIndex(int index, bool voice = false);
    void TurnToRight();
    void TurnToLeft();
    void SlideOnDown(engine::Vector2 pointer);
    void SlideOnUp(engine::Vector2 pointer);
    /// A new id for a slot (the record's change, or a test drive's loan).
    void SetSlotId(int slot, int id);
    /// The record's model event: the id goes into its kind's slot.
    void UpgradeModel(int id);

    int CurrentId() const;
    bool CurrentOwned() const { return modelLevel > 0; }
    /// Whether any usable kind is not owned.
    bool AnyUnowned() const;
    /// Buys the shown kind when it is not owned (its summon price, from the record's coins or
    /// jewels): level 1 of it is stored and pops up on the stage. With too little currency the
    /// matching gift offer opens with `retry` and nothing is taken. True when bought.
    bool BuyShown(std::function<void()> retry);
    /// The shown character gives a little pop (an upgrade).
    void PopCurrent();
    /// Shows or hides the shown slot's character (the box went under another or away).
    void ShowModels(bool on);
    bool modelsShown() const { return shown_; }
    /// The shown slot's character, if made.
    engine::GameObject* CurrentModel() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void ShowSlot(bool drop);
    engine::GameObject* ModelFor(int slot);
    void PlayVoice();
    void PickIdleDelay();

    int modelEvent_ = 0;
    bool shown_ = false;
    float idleLeft_ = 4.0f;                     // seconds to the next idle pose
    std::vector<std::string> modelTemplates_;   // template of each made character
    std::vector<engine::Vector3> modelPlaces_;  // where each made character stands (fitted)
    std::vector<float> modelScales_;
};

/// A touch area that reports where a press went down and where it was let go (design units), for
/// swipes. Put it on an object with a UITouchArea.
class SwipeArea : public engine::UIInteractive {
public:
    std::function<void(engine::Vector2)> onDown;
    std::function<void(engine::Vector2)> onUp;
    void OnPointerPress(bool pressed, const engine::UIPointer& p) override;
};

/// The carousel's keys: Q and E always turn it; Left and Right turn it while the focus is on
/// none of the box's buttons or on one of `own` (the character's own buttons).
bool CarouselTakesKey(CharacterCarousel& carousel, engine::KeyCode key, engine::UIButton* focused,
                      std::initializer_list<engine::Transform*> own);
