/*
 * Assembles the offer box for the missing racers and runs it. The builder takes the common offer
 * layout, puts a row of portraits with blank name labels in place of its pack picture, and
 * attaches the component last. Refresh then finds those labels by path, so the node names in both
 * functions must agree. Show and Hide start and stop the box's voice line around the base
 * behaviour.
 */
#include "ui/ValtmanFamilyControllor.h"

#include <exception>
#include <string>

#include "audio/AudioManger.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/UIKit.h"

using engine::Transform;

namespace {

/// The kinds the pack brings (kind 1 is every player's first).
constexpr int kFirstKind = 2, kLastKind = 5;
/// The racers' portraits stand where an offer shows its pack.
constexpr float kCrewY = 100.0f, kCrewGap = 158.0f, kPortraitSize = 130.0f;

}  // namespace

void BuildValtmanFamily(engine::GameObject* root) {
    BuildOfferLayout(root, {.panel = {720, 520}, .itemSlots = 0});
    Transform* panel = uikit::Find(root->transform(), "Panel");
    uikit::Find(panel, "Pack")->gameObject()->SetActive(false);
    Transform* crew = uikit::Node(panel, "Crew", {0, kCrewY})->transform();
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        // Centres the row on x = 0: the offsets from kind 2 run 0 to 3, less their middle 1.5, so
        // the portraits stand at -237, -79, 79 and 237.
        const float x = kCrewGap * (static_cast<float>(kind - kFirstKind) - (kLastKind - kFirstKind) * 0.5f);
        uikit::Sprite(crew, "Portrait" + std::to_string(kind), "player_icon_" + std::to_string(kind), {x, 10},
                      {kPortraitSize, kPortraitSize});
        uikit::Label(crew, "Name" + std::to_string(kind), "", 24, {x, -70});
    }
    root->AddComponent<ValtmanFamilyControllor>();
}

ValtmanFamilyControllor::ValtmanFamilyControllor() {
    payType = PayType::CharactersGift;
    eventType = CollectInfoEvent::EventType::Gift_ValtBrother;
}

void ValtmanFamilyControllor::Refresh() {
    PayOfferBox::Refresh();
    // Comes after the base refresh, so the pack picture ends up hidden whatever that call did to
    // it.
    if (Transform* pack = uikit::Find(transform(), "Panel/Pack")) pack->gameObject()->SetActive(false);
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        // The try sits inside the loop: a kind whose name lookup throws keeps its label, and the
        // remaining kinds still get theirs.
        try {
            uikit::SetText(transform(), "Panel/Crew/Name" + std::to_string(kind),
                           ModelData::Instance().GetName(IDTool::MakeModelId(kind, 1)));
        } catch (const std::exception&) {
        }
    }
}

void ValtmanFamilyControllor::Show() {
    PayOfferBox::Show();
    AudioManger::Instance()->PlaySound(SoundName::ValtmanXiongdi);
}

void ValtmanFamilyControllor::Hide() {
    AudioManger::Instance()->StopSound(SoundName::ValtmanXiongdi);
    PayOfferBox::Hide();
}

void ValtmanFamilyControllor::OnGranted() {
    // Every kind is owned now: the main menu's door to this pack goes.
    if (MainInterfaceControllor* main = MainInterfaceControllor::Instance.get()) main->SetButtonData();
}

engine::UIButton* ValtmanFamilyControllor::DefaultFocus() {
    return buyBtn;
}
