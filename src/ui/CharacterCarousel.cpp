/*
 * Shows one character at a time out of a ring of kinds and lets the player turn through them and
 * buy an unowned one. Slot k stands for kind k + 1 and modelAllStateIds holds its id, level 0
 * meaning unowned. InitData first fills the slots from the player's record; a change to the
 * current slot then goes through Refresh, which works out level and price, and ShowSlot, which
 * asks ModelFor for the model. Models come from a pool when first needed and are kept by slot, and
 * the record's change event updates them through UpgradeModel.
 */
#include "ui/CharacterCarousel.h"

#include <algorithm>
#include <exception>

#include "audio/AudioManger.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "progress/PlayerData.h"
#include "services/GAManager.h"
#include "ui/ActorCameraController1.h"
#include "ui/ToolController.h"

namespace {

constexpr float kDropSeconds = 0.1f;
constexpr float kIdleMin = 3.5f, kIdleMax = 5.0f;  // seconds between idle poses
/// How a character in a box faces the viewer: a little from above, three quarters to the front.
const engine::Vector3 kInBoxEuler{12.0f, 205.0f, 0.0f};
/// The height (design units) a character in a box drops from when turned to.
constexpr float kInBoxDrop = 50.0f;
// Update picks an entry with a literal upper bound of 3, so a change to this list must change that
// too.
constexpr const char* kIdleTriggers[] = {"ShowTrigger1", "ShowTrigger2", "PettyActionTrigger"};

/// The box, in `space`'s coordinates, round everything the model draws.
engine::AABB BoundsIn(engine::GameObject* model, engine::Transform* space) {
    std::vector<engine::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, false);
    // Takes each mesh from its own space to the world and on into that of space, so turns and
    // scales of child objects count.
    const engine::Matrix4 toSpace = space->worldToLocalMatrix();
    engine::AABB box;
    bool any = false;
    for (engine::MeshRenderer* r : renderers) {
        if (!r->mesh()) continue;
        const engine::AABB b =
            r->mesh()->bounds().Transformed(toSpace * r->transform()->localToWorldMatrix());
        if (!any) {
            box = b;
            any = true;
        } else {
            box.Encapsulate(b);
        }
    }
    return box;
}

std::string TemplateOf(int id) {
    try {
        return ModelData::Instance().GetTemplateName(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("model {}: {}", id, e.what());
        return {};
    }
}

}  // namespace

// Only fills in the stage. ModelFor reads place, scale, fit and layer when it makes a model, so
// this must come before the first one is shown; models already made stay as they were.
void CharacterCarousel::StandInBox(engine::Transform* place, engine::Vector2 fitBox, float maxScale) {
    stage.parent = place;
    stage.scale = maxScale;
    stage.fit = fitBox;
    stage.localEuler = kInBoxEuler;
    stage.layer = ActorCameraController1::kActorLayer;
    stage.dropHeight = kInBoxDrop;
}

void CharacterCarousel::InitData() {
    ModelData& models = ModelData::Instance();
    PlayerData& record = PlayerData::Instance();
    modelCount = models.GetUseModelDataCount();
    playerModelStateIds = record.GetModelState();
    modelAllStateIds.assign(static_cast<size_t>(modelCount), 0);
    for (int k = 0; k < modelCount; ++k) {
        const int kind = k + 1;
        // Each kind starts as unowned, then an owned id replaces that. With three kinds and only
        // kind 2 owned, at level 3, the slots hold levels 0, 3, 0.
        int id = IDTool::MakeModelId(kind, 0);
        for (int owned : playerModelStateIds) {
            if (IDTool::GetModelType(owned) == kind) id = owned;
        }
        modelAllStateIds[static_cast<size_t>(k)] = id;
    }
    if (modelTranArr.size() != modelAllStateIds.size()) {
        for (auto& m : modelTranArr) {
            if (m) m->SetActive(false);
        }
        modelTranArr.assign(modelAllStateIds.size(), {});
        modelTemplates_.assign(modelAllStateIds.size(), {});
        modelPlaces_.assign(modelAllStateIds.size(), stage.localPosition);
        modelScales_.assign(modelAllStateIds.size(), stage.scale);
    }
    modelIndex = modelCount > 0 ? std::clamp(modelIndex, 0, modelCount - 1) : 0;
    // Subscribes once however often InitData runs; 0 means no handler.
    if (!modelEvent_) {
        modelEvent_ = record.UpdateModelChangeEvent.Add([ref = engine::Ref<CharacterCarousel>(this)](int id) {
            if (ref) ref->UpgradeModel(id);
        });
    }
    Refresh();
}

int CharacterCarousel::CurrentId() const {
    if (modelAllStateIds.empty()) return IDTool::MakeModelId(1, 0);
    return modelAllStateIds[static_cast<size_t>(modelIndex)];
}

bool CharacterCarousel::AnyUnowned() const {
    return std::any_of(modelAllStateIds.begin(), modelAllStateIds.end(),
                       [](int id) { return IDTool::GetModelLevel(id) == 0; });
}

void CharacterCarousel::Refresh() {
    const int id = CurrentId();
    modelType = IDTool::GetModelType(id);
    modelLevel = IDTool::GetModelLevel(id);
    ModelData& models = ModelData::Instance();
    try {
        maxLevel = models.GetMaxLevel(id);
        // Unowned: the summon price of the kind; owned: the price of the next level.
        const int priced = modelLevel == 0 ? id : std::min(id + 1, IDTool::MakeModelId(modelType, maxLevel));
        upgradeType = models.GetUpgradeCostType(priced);
        upgradeCount = models.GetUpgradeCost(priced);
    } catch (const std::exception& e) {
        engine::Log::Errorf("model {}: {}", id, e.what());
        // Without a readable row the character counts as fully upgraded and has no price.
        maxLevel = modelLevel;
        upgradeType.clear();
        upgradeCount = 0;
    }
}

void CharacterCarousel::SetModelIndex(int index, bool voice) {
    if (modelCount <= 0) return;
    // Wraps both ways. C++ keeps the sign of a remainder, hence the second step: with 5 kinds, -1
    // becomes 4 and 7 becomes 2.
    modelIndex = ((index % modelCount) + modelCount) % modelCount;
    Refresh();
    if (shown_) ShowSlot(false);
    if (voice) PlayVoice();
    if (onChanged) onChanged();
}

void CharacterCarousel::TurnToRight() {
    if (modelCount <= 0) return;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    modelIndex = (modelIndex + 1) % modelCount;
    Refresh();
    if (shown_) ShowSlot(true);
    PlayVoice();
    // A full wait starts again, so the character just turned to does not pose at once.
    PickIdleDelay();
    if (onChanged) onChanged();
}

void CharacterCarousel::TurnToLeft() {
    if (modelCount <= 0) return;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    // Adding modelCount - 1 steps back without going negative: from 0 of 5 to 4.
    modelIndex = (modelIndex + modelCount - 1) % modelCount;
    Refresh();
    if (shown_) ShowSlot(true);
    PlayVoice();
    PickIdleDelay();
    if (onChanged) onChanged();
}

void CharacterCarousel::SlideOnDown(engine::Vector2 pointer) {
    downPos = pointer;
}

void CharacterCarousel::SlideOnUp(engine::Vector2 pointer) {
    upPos = pointer;
    const float dx = upPos.x - downPos.x;
    // A drag to the right brings in the character on the left, and the reverse. Anything within
    // the threshold counts as a tap and turns nothing.
    if (dx > kSwipeThreshold) {
        TurnToLeft();
    } else if (dx < -kSwipeThreshold) {
        TurnToRight();
    }
}

// Changes only what the carousel holds; the player's record is not touched.
void CharacterCarousel::SetSlotId(int slot, int id) {
    if (slot < 0 || slot >= static_cast<int>(modelAllStateIds.size())) return;
    modelAllStateIds[static_cast<size_t>(slot)] = id;
    if (slot == modelIndex) {
        Refresh();
        if (shown_) ShowSlot(false);
    }
    if (onChanged) onChanged();
}

void CharacterCarousel::UpgradeModel(int id) {
    playerModelStateIds = PlayerData::Instance().GetModelState();
    const int slot = IDTool::GetModelType(id) - 1;
    if (slot < 0 || slot >= static_cast<int>(modelAllStateIds.size())) return;
    // A slot out of view only gets its id here; ModelFor swaps its model when it is next turned
    // to.
    modelAllStateIds[static_cast<size_t>(slot)] = id;
    if (slot == modelIndex) {
        Refresh();
        if (shown_) ShowSlot(false);
    }
    if (onModelUpdated) onModelUpdated(id);
    if (onChanged) onChanged();
}

engine::GameObject* CharacterCarousel::ModelFor(int slot) {
    if (slot < 0 || slot >= static_cast<int>(modelTranArr.size()) || !stage.parent) return nullptr;
    const size_t i = static_cast<size_t>(slot);
    // An unowned kind shows its level-1 character.
    const std::string name = TemplateOf(ModelData::GetValidId(modelAllStateIds[i]));
    engine::SpawnPool& pool = engine::PoolManager::Pools("CharactersPool");
    // Another level may use another template. The old model goes back to the pool, and the slot is
    // emptied so that the block below makes the new one.
    if (modelTranArr[i] && modelTemplates_[i] != name) {
        if (pool.IsSpawned(modelTranArr[i].get())) pool.Despawn(modelTranArr[i].get());
        modelTranArr[i].reset();
    }
    if (!modelTranArr[i]) {
        if (name.empty() || !engine::Templates::Has(name)) return nullptr;
        engine::Transform* parent = stage.parent.get();
        engine::GameObject* go = pool.Spawn(name, parent->position(), parent->rotation(), parent);
        if (!go) return nullptr;
        if (go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
        go->transform()->SetLocalScale(engine::Vector3(stage.scale));
        go->transform()->SetLocalEulerAngles(stage.localEuler);
        if (stage.layer >= 0) go->SetLayerRecursively(stage.layer);
        modelPlaces_[i] = stage.localPosition;
        modelScales_[i] = stage.scale;
        if (stage.fit.x > 0.0f && stage.fit.y > 0.0f) {
            // Measured at scale 1 at the stage's origin, then sized and centred on the place.
            go->transform()->SetLocalPosition(engine::Vector3(0.0f));
            go->transform()->SetLocalScale(engine::Vector3(1.0f));
            const engine::AABB b = BoundsIn(go, parent);
            const engine::Vector3 size = b.extents * 2.0f;
            // The largest scale that fits both ways and is not above stage.scale. A model 2 wide
            // and 4 high in a 200 by 300 box with a limit of 90 gets min(90, 100, 75) = 75.
            float k = stage.scale;
            if (size.x > 0.0f) k = std::min(k, stage.fit.x / size.x);
            if (size.y > 0.0f) k = std::min(k, stage.fit.y / size.y);
            modelScales_[i] = k;
            // Shifts the model so that its middle, not its origin, stands on the place: a centre 2
            // above the origin at scale 75 moves it down by 150.
            modelPlaces_[i] = stage.localPosition - b.center * k;
            go->transform()->SetLocalScale(engine::Vector3(k));
        }
        go->SetActive(false);
        modelTranArr[i] = go;
        modelTemplates_[i] = name;
    }
    return modelTranArr[i].get();
}

engine::GameObject* CharacterCarousel::CurrentModel() const {
    if (modelIndex < 0 || modelIndex >= static_cast<int>(modelTranArr.size())) return nullptr;
    return modelTranArr[static_cast<size_t>(modelIndex)].get();
}

void CharacterCarousel::ShowSlot(bool drop) {
    // The others are hidden before ModelFor can fail, so a missing model leaves the place empty
    // instead of showing the previous character.
    for (size_t i = 0; i < modelTranArr.size(); ++i) {
        if (static_cast<int>(i) != modelIndex && modelTranArr[i]) modelTranArr[i]->SetActive(false);
    }
    engine::GameObject* model = ModelFor(modelIndex);
    if (!model) return;
    engine::Transform* t = model->transform();
    // A drop or pop still running would go on writing to position or scale; both are set afresh
    // below.
    engine::Tweens::KillTarget(t);
    model->SetActive(true);
    const engine::Vector3 place = modelPlaces_[static_cast<size_t>(modelIndex)];
    t->SetLocalScale(engine::Vector3(modelScales_[static_cast<size_t>(modelIndex)]));
    if (drop) {
        t->SetLocalPosition(place + engine::Vector3(0.0f, stage.dropHeight, 0.0f));
        engine::Tweens::LocalMove(t, place, kDropSeconds).SetTarget(t);
    } else {
        t->SetLocalPosition(place);
    }
}

void CharacterCarousel::ShowModels(bool on) {
    if (on == shown_) return;
    shown_ = on;
    if (on) {
        ShowSlot(false);
        PickIdleDelay();
    } else {
        for (auto& m : modelTranArr) {
            if (m) m->SetActive(false);
        }
    }
}

// Returns true only when this call made the purchase. Payment comes before the record is changed,
// so a refused payment leaves the character unowned; retry is handed on to PayForStep.
bool CharacterCarousel::BuyShown(std::function<void()> retry) {
    const int id = CurrentId();
    if (IDTool::GetModelLevel(id) != 0) return false;  // owned meanwhile (a retry after an offer)
    if (!ToolController::PayForStep(upgradeType, upgradeCount, std::move(retry))) return false;
    const int bought = IDTool::MakeModelId(IDTool::GetModelType(id), 1);
    PlayerData::Instance().UpdateModelState(bought);
    AudioManger::Instance()->PlaySound(SoundName::UpgradeJijia);
    PopCurrent();
    // The purchase is already recorded, so a name that cannot be read costs only the analytics
    // event.
    try {
        GAManager::CallEvent(GA_EventType::buyRole, ModelData::Instance().GetName(bought));
    } catch (const std::exception& e) {
        engine::Log::Errorf("model {}: {}", bought, e.what());
    }
    return true;
}

void CharacterCarousel::PopCurrent() {
    engine::GameObject* model = CurrentModel();
    if (!model) return;
    engine::Transform* t = model->transform();
    // Ends at the slot's own fitted scale, not at 1: with 75 it jumps to 93.75 and settles back in
    // 0.35 s.
    const float k = modelScales_[static_cast<size_t>(modelIndex)];
    t->SetLocalScale(engine::Vector3(k * 1.25f));
    engine::Tweens::Scale(t, engine::Vector3(k), 0.35f).SetEase(engine::Ease::OutBack).SetTarget(t);
}

void CharacterCarousel::PlayVoice() {
    if (!playVoices) return;
    AudioManger* audio = AudioManger::Instance();
    ModelData& models = ModelData::Instance();
    std::string voice;
    try {
        // Walks the kinds to stop voices still sounding from earlier turns and picks out the
        // current one. Voices are read from the level 1 row, so unowned characters speak too.
        for (int k = 0; k < modelCount; ++k) {
            const std::string& v = models.GetValtmanSound(IDTool::MakeModelId(k + 1, 1));
            if (k == modelIndex)
                voice = v;
            else if (!v.empty())
                audio->StopSoundByName(v);
        }
    } catch (const std::exception& e) {
        engine::Log::Errorf("voices: {}", e.what());
    }
    if (!voice.empty()) audio->PlaySoundByName(voice);
}

void CharacterCarousel::PickIdleDelay() {
    idleLeft_ = engine::Random::Range(kIdleMin, kIdleMax);
}

void CharacterCarousel::Update() {
    if (!shown_) return;
    idleLeft_ -= engine::Time::deltaTime();
    if (idleLeft_ > 0.0f) return;
    // Set before the pose, so a model without an animator also waits a full delay instead of being
    // searched every frame.
    PickIdleDelay();
    if (engine::GameObject* model = CurrentModel()) {
        if (auto* animator = model->GetComponentInChildren<engine::Animator>()) {
            animator->SetTrigger(kIdleTriggers[engine::Random::Range(0, 3)]);
        }
    }
}

void CharacterCarousel::OnDestroy() {
    if (modelEvent_) PlayerData::Instance().UpdateModelChangeEvent.Remove(modelEvent_);
    modelEvent_ = 0;
}

void SwipeArea::OnPointerPress(bool pressed, const engine::UIPointer& p) {
    if (pressed && onDown) onDown(p.position);
    if (!pressed && onUp) onUp(p.position);
}

bool CarouselTakesKey(CharacterCarousel& carousel, engine::KeyCode key, engine::UIButton* focused,
                      std::initializer_list<engine::Transform*> own) {
    using engine::KeyCode;
    const bool left = key == KeyCode::Q || key == KeyCode::LeftArrow;
    const bool right = key == KeyCode::E || key == KeyCode::RightArrow;
    if (!left && !right) return false;
    // Q and E turn the carousel wherever the focus is; the arrows do so only with nothing focused
    // or with one of own focused. Otherwise false leaves the arrow to the caller.
    if (key == KeyCode::LeftArrow || key == KeyCode::RightArrow) {
        bool onOwn = focused == nullptr;
        for (engine::Transform* t : own)
            onOwn = onOwn || (t && focused && focused->transform() == t);
        if (!onOwn) return false;
    }
    left ? carousel.TurnToLeft() : carousel.TurnToRight();
    return true;
}
