#pragma once
// The game's about page, opened by the settings box's "about" and "more games" buttons on the
// desktop (a phone's platform shows its own pages instead). Drawn over every box by the overlay
// camera; OK, Enter, Escape or a pad's A or B close it. Kept across scenes.
#include "engine/Component.h"

class AboutBox final : public engine::Component {
public:
    /// Opens the page (the more-games text with `moreGames`); made on first use.
    static void Open(bool moreGames);
    static void Close();
    /// The page is on screen.
    static bool IsOpen();

    void Update() override;

private:
    static AboutBox* Get();
    void Build();
    void Show(bool moreGames);
    void Hide();
    engine::Routine GiveBackKey();
    bool open_ = false;
    bool backKeyWas_ = true;
};
