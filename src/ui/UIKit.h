#pragma once
// The pieces every box is built from, in the game's look: the box root on its tier, panels with a
// title ribbon, glossy buttons with a label, the round close button, price buttons, item icons
// with a count, labels with an outline. Positions and sizes are in the 1280 x 720 design space
// (origin at the centre, y up). A box's layout lives in one builder function of its own that
// uses these; its behaviour lives in the box class.
//
//   GameObject* root = uikit::BoxRoot("GamePause", parent, UISceneModuleType::GamePause);
//   Transform* panel = uikit::Panel(root->transform(), {520, 420}, "Paused");
//   uikit::Button(panel, "ContinueBtn", uikit::kGreen, {0, 40}, {300, 84}, "Continue");
//   root->AddComponent<GamePauseControllor>();
//   uikit::FinishBox(root, UISceneModuleType::GamePause);
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/UISceneModuleType.h"

namespace engine {
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
class Transform;
}  // namespace engine

namespace uikit {

// Button sprites (glossy, nine-sliced).
inline constexpr const char* kGreen = "button_green";
inline constexpr const char* kBlue = "button_blue";
inline constexpr const char* kRed = "button_red";
inline constexpr const char* kYellow = "button_yellow";
inline constexpr const char* kGrey = "button_grey";

// Text colours.
inline const engine::Color kTextLight{1.0f, 1.0f, 1.0f};
inline const engine::Color kTextDark{0.16f, 0.13f, 0.2f};
inline const engine::Color kTextGold{1.0f, 0.86f, 0.3f};
inline const engine::Color kOutlineDark{0.06f, 0.05f, 0.12f};

/// A plain node at a local position.
engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vector2 pos = {0, 0});
/// A sprite; `sliced` keeps the corners of plates and buttons.
engine::UISprite* Sprite(engine::Transform* parent, const std::string& name, const std::string& sprite,
                         engine::Vector2 pos, engine::Vector2 size, bool sliced = false);
/// A label with an outline (dark text gets none).
engine::UILabel* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                       float size, engine::Vector2 pos, engine::Color color = kTextLight);
/// A label that wraps inside `width` and shrinks to fit `height`.
engine::UILabel* TextBlock(engine::Transform* parent, const std::string& name, const std::string& text,
                           float size, engine::Vector2 pos, engine::Vector2 area,
                           engine::Color color = kTextLight);
/// A glossy button with a centred label (child "Label"); `onClick` may be empty.
engine::UIButton* Button(engine::Transform* parent, const std::string& name, const char* sprite,
                         engine::Vector2 pos, engine::Vector2 size, const std::string& text,
                         float textSize = 34.0f, std::function<void()> onClick = {});
/// A round button showing a sprite (arrows, pause, skill icons).
engine::UIButton* IconButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                             engine::Vector2 pos, float diameter, std::function<void()> onClick = {});
/// The red round close button ("CloseBtn") at a panel's top right corner.
engine::UIButton* CloseButton(engine::Transform* parent, engine::Vector2 pos,
                              std::function<void()> onClick = {});
/// A button with a currency icon and a price (children "Icon" and "Price").
engine::UIButton* PriceButton(engine::Transform* parent, const std::string& name, const char* sprite,
                              engine::Vector2 pos, engine::Vector2 size, const std::string& iconSprite,
                              const std::string& price, std::function<void()> onClick = {});
/// An item icon on a round plate with a count below ("Icon", "Count").
engine::GameObject* ItemIcon(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                             const std::string& iconSprite, const std::string& count, float size = 96.0f);
/// A red round badge with a white count (child "Count"), hidden until SetBadge gives it a count.
engine::GameObject* Badge(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                          float diameter = 40.0f);
/// Shows the badge with `count` as its text when above 0; hides it otherwise.
void SetBadge(engine::GameObject* badge, int count);
/// A horizontal bar: a dark track with a fill ("Fill", growing from the left) that the returned
/// progress bar sets.
engine::UIProgressBar* Bar(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& fillSprite = "bar_fill");
/// A dimming plate over the whole window ("Dim"), for a box whose module keeps the dimming of
/// the box under it: made first, it lies under the box's panel.
engine::UISprite* ScreenDim(engine::Transform* parent);
/// A dark panel with a title ribbon (child "Title" holds the label "Text"); returns the panel's
/// transform, whose children are laid out from its centre. An empty title leaves the ribbon out.
engine::Transform* Panel(engine::Transform* parent, engine::Vector2 size, const std::string& title,
                         const std::string& name = "Panel", bool light = false);
/// A new title for a panel made with one: the ribbon widens or narrows to fit it.
void SetPanelTitle(engine::Transform* panel, const std::string& title);

/// The root of a box: named like its module, on the module's layer, with the panel order of its
/// tier so that it draws above the dimming.
engine::GameObject* BoxRoot(const std::string& name, engine::Transform* parent, UISceneModuleType module);
/// Puts every node of the box on the module's layer (call once the layout is complete).
void FinishBox(engine::GameObject* root, UISceneModuleType module);

/// The uniform scale that fits content of `size` (design units) on the screen with `margin` on
/// every side: 1 where it fits, less on narrow (portrait) windows.
float FitScale(engine::Vector2 size, float margin = 20.0f);
/// The size a box's content needs around the box's centre (design units, twice the farthest
/// extent each way), from every widget under `root`, hidden ones too: what a clipping panel
/// holds counts as its clip, and neither screen-wide plates (a dimming) nor groups pinned to the
/// screen's edges count. Zero when nothing counts (a box laid out on the screen's edges).
engine::Vector2 ContentSize(engine::Transform* root);

/// Registers a box template by its module's name: `build` makes the layout under the root and
/// adds the box component.
void RegisterBox(UISceneModuleType module, std::function<void(engine::GameObject* root)> build);

/// Finds a descendant by a path of names ("Panel/ContinueBtn").
engine::Transform* Find(engine::Transform* root, const std::string& path);
engine::UILabel* FindLabel(engine::Transform* root, const std::string& path);
engine::UIButton* FindButton(engine::Transform* root, const std::string& path);
/// Sets the text of the label at `path` (if there is one).
void SetText(engine::Transform* root, const std::string& path, const std::string& text);

/// A count with its thousands grouped ("12,345").
std::string Thousands(long long n);

/// Registers the kit's own pictures (mask plate and picture, ribbon, close button, badge, the key
/// focus frame).
void RegisterSprites();

}  // namespace uikit
