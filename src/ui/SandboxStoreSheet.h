#pragma once
// The desktop store's purchase sheet: the product, its price from the pay configuration, a clear
// word that no real money moves, and Buy / Cancel (and a way to try a failed payment). It covers
// every box and takes every touch and the back key (Cancel) while it is open.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/SandboxStore.h"
#include "ui/OverlayGrab.h"

namespace engine {
class UILabel;
}

class SandboxStoreSheet : public engine::Component {
public:
    static inline engine::Ref<SandboxStoreSheet> Instance;

    /// Builds the sheet (hidden) under `parent` and installs it as the sandbox store's presenter.
    static SandboxStoreSheet* Install(engine::Transform* parent);
    /// Opens the sheet for a product; `answer` runs once with the player's choice.
    bool Present(const std::string& productId, platform::SandboxStore::Answer answer);
    bool open() const { return open_; }
    /// The player's choice (the buttons call it).
    void Choose(platform::SandboxStore::Outcome outcome);
    /// Closes without an answer (the store has dropped the purchase).
    void Dismiss();

    void Update() override;

private:
    void Close();

    platform::SandboxStore::Answer answer_;
    bool open_ = false;
    OverlayGrab grab_;
    engine::UILabel* product_ = nullptr;
    engine::UILabel* goods_ = nullptr;
    engine::UILabel* price_ = nullptr;
};
