/*
 * Draws the frame times and render figures into a fixed set of sprites and one label. Build lays
 * these out once as children of the component's own object. From then on SetShown switches only
 * those children, so Update keeps running and hears the key while the panel is hidden. While it is
 * shown, Plot resizes the bars every frame and Refresh rewrites the text when nextText_ is due.
 */
#include "ui/DiagnosticsOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "platform/DesktopLoop.h"
#include "platform/ProcessMemory.h"
#include "ui/QualitySetting.h"
#include "ui/UILayers.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Layout in design units, from the panel's top right corner.
constexpr float kWidth = 420.0f;
constexpr float kHeight = 236.0f;
constexpr float kMargin = 12.0f;
constexpr float kBarWidth = 3.0f;  // one frame
constexpr float kGraphHeight = 60.0f;
// The scale is linear, 60 / 50 = 1.2 units per millisecond: a 16.7 ms frame stands 20 units high,
// and one of 50 ms or more fills all 60.
constexpr float kGraphMs = 50.0f;  // the frame time at the graph's top
constexpr float kTextSize = 17.0f;
// Above every box and notice on the overlay layer.
constexpr int kSortingOrder = 1000;
// Seconds between rewrites of the text (a new text every frame would only flicker).
constexpr double kTextPeriod = 0.25;

// The panel and all its parts are made here, so that each carries the overlay layer.
GameObject* Node(const char* name, engine::Transform* parent, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(UILayers::kOverlay);
    go->transform()->SetLocalPosition(Vector3(pos, 0.0f));
    return go;
}

// A flat rectangle: the "white" sprite tinted by color. The pivot is the point that stays put when
// the size changes, which is why bars with pivot (0, 0) grow upward from their base.
engine::UISprite* Plate(const char* name, engine::Transform* parent, Vector2 pos, Vector2 size, Color color,
                        Vector2 pivot) {
    auto* s = Node(name, parent, pos)->AddComponent<engine::UISprite>("white");
    s->size = size;
    s->pivot = pivot;
    s->color = color;
    return s;
}

/// Green within a 60 Hz frame, yellow within the game's 30 Hz frame, red beyond.
Color FrameColor(float ms) {
    if (ms <= 1000.0f / 60.0f) return Color(0.35f, 0.9f, 0.4f);
    if (ms <= 1000.0f / 30.0f) return Color(1.0f, 0.8f, 0.25f);
    return Color(1.0f, 0.3f, 0.25f);
}

// Shortens from 10000 up: 9999 stays "9999", 10000 gives "10.0 k" and 123456 gives "123.5 k".
std::string Thousands(int n) {
    return n >= 10000 ? fmt::format("{:.1f} k", n / 1000.0) : std::to_string(n);
}

}  // namespace

DiagnosticsOverlay* DiagnosticsOverlay::Create() {
    GameObject* go = GameObject::Create("DiagnosticsOverlay");
    GameObject::DontDestroyOnLoad(go);
    auto* overlay = go->AddComponent<DiagnosticsOverlay>();
    overlay->Build();
    Instance = overlay;
    return overlay;
}

// Instance names the overlay created last, so an older one that goes later must not clear it.
void DiagnosticsOverlay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The anchor puts the panel's origin near the screen's top right corner and the content hangs left
// and down from it, hence the negative coordinates: left is -420 + 12 = -408 and bottom is -12 -
// 60 = -72.
void DiagnosticsOverlay::Build() {
    GameObject* panel = Node("Panel", transform(), Vector2(0.0f));
    auto* group = panel->AddComponent<engine::UIPanel>();
    group->sortingOrder = kSortingOrder;
    auto* anchor = panel->AddComponent<engine::UIAnchor>();
    anchor->side = engine::UIAnchor::Side::TopRight;
    anchor->offset = Vector2(-kMargin, -kMargin);
    engine::Transform* root = panel->transform();
    Plate("Back", root, Vector2(0.0f), Vector2(kWidth, kHeight), Color(0.05f, 0.06f, 0.1f, 0.78f),
          Vector2(1.0f, 1.0f));

    // The graph, newest frame on the right, with lines at 60 and 30 frames a second over it.
    const float left = -kWidth + kMargin, bottom = -kMargin - kGraphHeight;
    // Bars are added from left to right, and Plot relies on that order. Each starts with no height
    // and is one unit narrower than its step, which leaves a gap.
    for (int i = 0; i < platform::kRecentFrames; ++i) {
        bars_.push_back(Plate("Bar", root, Vector2(left + kBarWidth * i, bottom),
                              Vector2(kBarWidth - 1.0f, 0.0f), Color::White(), Vector2(0.0f, 0.0f)));
    }
    // The lines over the bars.
    for (float ms : {1000.0f / 60.0f, 1000.0f / 30.0f}) {
        // The same scale as the bars: the marks lie 20 and 40 units above the bottom, and the
        // pivot centres each line on its height.
        Plate("Mark", root, Vector2(left, bottom + kGraphHeight * ms / kGraphMs),
              Vector2(kBarWidth * platform::kRecentFrames, 1.5f), Color(1.0f, 1.0f, 1.0f, 0.35f),
              Vector2(0.0f, 0.5f));
    }

    GameObject* text = Node("Text", root, Vector2(left, bottom - 10.0f));
    text_ = text->AddComponent<engine::UILabel>("", kTextSize);
    text_->SetFont(engine::FontFace::Regular);
    text_->alignment = engine::UILabel::Alignment::Left;
    text_->verticalAlignment = engine::UILabel::VerticalAlignment::Top;
    text_->overflow = engine::UILabel::Overflow::Clamp;
    text_->pivot = Vector2(0.0f, 1.0f);
    text_->size = Vector2(kWidth - 2.0f * kMargin, kHeight);
    text_->lineSpacing = 3.0f;
    text_->color = Color(0.92f, 0.95f, 1.0f);
    text_->supportColorTags = false;  // the driver's names are shown as they are
    // Comes last, because it can only switch off children that already exist.
    SetShown(false);
}

void DiagnosticsOverlay::SetShown(bool shown) {
    shown_ = shown;
    for (engine::Transform* child : transform()->children())
        child->gameObject()->SetActive(shown);
    // Makes the text due at the next Update, so a reopened panel does not show old figures for up
    // to a quarter second.
    nextText_ = 0.0;
}

void DiagnosticsOverlay::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F3)) SetShown(!shown_);
    if (!shown_) return;
    Plot();
    double now = engine::Time::realtimeSinceStartup();
    if (now >= nextText_) {
        nextText_ = now + kTextPeriod;
        Refresh();
    }
}

// RecentFrameMs counts back from the newest frame at 0, while bar 0 is the leftmost and oldest, so
// the index is turned round: with 120 bars, bar 119 asks for 0. Only the height is capped; the
// colour uses the real time.
void DiagnosticsOverlay::Plot() {
    const int n = static_cast<int>(bars_.size());
    for (int i = 0; i < n; ++i) {
        float ms = platform::RecentFrameMs(n - 1 - i);
        engine::UISprite* bar = bars_[static_cast<size_t>(i)];
        bar->size.y = std::min(ms, kGraphMs) / kGraphMs * kGraphHeight;
        bar->color = FrameColor(ms);
    }
}

void DiagnosticsOverlay::Refresh() {
    std::vector<float> recent;
    for (int i = 0; i < platform::RecentFrameCount(); ++i)
        recent.push_back(platform::RecentFrameMs(i));
    // The newest time is read before nth_element below, which reorders the list.
    float last = recent.empty() ? 0.0f : recent.front(), median = 0.0f, worst = 0.0f;
    if (!recent.empty()) {
        worst = *std::max_element(recent.begin(), recent.end());
        // Puts just the middle value in its place, which is cheaper than a full sort. With an even
        // count it is the upper of the two middle ones: 10, 12, 16, 40 gives 16.
        std::nth_element(recent.begin(), recent.begin() + static_cast<long>(recent.size() / 2), recent.end());
        median = recent[recent.size() / 2];
    }
    // There may be no graphics device; the strings then stay null and the text falls back to
    // "none" and "no graphics".
    const engine::FrameStats& frame = engine::Graphics::lastFrame();
    const engine::GraphicsDevice* device = engine::GraphicsDevice::Get();
    const char* renderer = device ? device->rendererString() : nullptr;
    const char* version = device ? device->versionString() : nullptr;
    std::string text = fmt::format("Frame {:.1f} ms   median {:.1f}   worst {:.1f}\n", last, median, worst);
    text += fmt::format("Draw calls {}   triangles {}\n", frame.drawCalls, Thousands(frame.triangles));
    text += fmt::format("Memory {} MB   at most {} MB\n", platform::ResidentMemoryMB(),
                        platform::PeakResidentMemoryMB());
    text += fmt::format("GPU {}\n", renderer ? renderer : "none");
    // An ES context names itself ("OpenGL ES 3.2 Mesa ..."); a desktop one gives the number alone.
    text += fmt::format("{}{}\n", device && !device->isGLES() ? "OpenGL " : "",
                        version ? version : "no graphics");
    text += fmt::format("Quality {}", QualitySetting::LevelName(QualitySetting::deviceQualityLevel));
    text_->SetText(std::move(text));
}
