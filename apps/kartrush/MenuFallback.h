#pragma once
// Until the game has its main menu box, the menu scene offers the one thing a player needs: a
// "Race!" button (Enter or a pad's A) that starts the current level through the loading page. It
// stands aside by itself as soon as the menu scene has a main menu box.
#include "engine/Component.h"

class MenuFallback final : public engine::Component {
public:
    /// Creates the object (kept across scene loads).
    static MenuFallback* Create();
    void Update() override;

private:
    void Build();
    void StartRace();
};
