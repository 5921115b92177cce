/*
 * Converts between level text and the extra settings of placed objects. SetOtherInfoOfTrans and
 * CreateOtherInfo use the same two parts joined by '&', and the component found on the node
 * decides their meaning. The vector functions do the same for three numbers separated by '*'.
 */
#include "items/ItemOtherInfo.h"

#include <fmt/format.h>

#include "data/ConvertTool.h"
#include "data/DataError.h"
#include "engine/GameObject.h"
#include "items/GuideItem.h"
#include "items/RandomProp.h"

ItemOtherInfo& ItemOtherInfo::Instance() {
    static ItemOtherInfo info;
    return info;
}

void ItemOtherInfo::SetOtherInfoOfTrans(engine::Transform* node, std::string_view info) const {
    if (!node || info.empty()) return;
    std::string_view parts[2];
    int count = 0;
    // Counts all pieces but stores the first two, so surplus parts are ignored.
    ConvertTool::ForEachPiece(info, '&', [&](std::string_view p) {
        if (count < 2) parts[count] = p;
        ++count;
    });
    engine::GameObject* go = node->gameObject();
    if (auto* guide = go->GetComponent<GuideItem>()) {
        if (count < 2)
            throw FormatError("other info \"" + std::string(info) + "\" of a guide item needs two parts");
        // For "7&2" the step becomes UseCurProp; the leading 7 is not applied to a guide.
        guide->curStep = static_cast<GameGuideStep>(ConvertTool::ParseInt(parts[1]));
        return;
    }
    if (auto* box = go->GetComponent<RandomProp>()) {
        box->id = ConvertTool::ParseInt(parts[0]);
        // With a single part the box keeps the propId it already has.
        if (count > 1) box->propId = ConvertTool::ParseInt(parts[1]);
    }
}

std::string ItemOtherInfo::CreateOtherInfo(const engine::Transform* node) const {
    if (!node) return {};
    const engine::GameObject* go = node->gameObject();
    if (const auto* guide = go->GetComponent<GuideItem>())
        return std::to_string(guide->id) + "&" + std::to_string(static_cast<int>(guide->curStep));
    if (const auto* box = go->GetComponent<RandomProp>())
        return std::to_string(box->id) + "&" + std::to_string(box->propId);
    return {};
}

// Rounds to one decimal, so 1.26 is written as 1.3 and the exact value is lost.
std::string ItemOtherInfo::VectorToString(const engine::Vector3& v) {
    return fmt::format("{:.1f}* {:.1f}* {:.1f}", v.x, v.y, v.z);
}

engine::Vector3 ItemOtherInfo::StringToVector(std::string_view text) {
    float c[3] = {0.0f, 0.0f, 0.0f};
    int n = 0;
    ConvertTool::ForEachPiece(text, '*', [&](std::string_view p) {
        if (n < 3) c[n] = ConvertTool::ParseFloat(p);
        ++n;
    });
    // Too few components throw instead of being filled with zeros; extra ones are ignored.
    if (n < 3) throw FormatError("vector \"" + std::string(text) + "\" needs three components");
    return {c[0], c[1], c[2]};
}
