/*
 * Turns the level map's layout text into one optional place per level and a list of problem lines.
 * ReadPlaces does the parsing and never stops at a bad level, so a caller gets the usable places
 * together with the reasons for the rest. CheckLevelMapData feeds it the shipped resource and the
 * level count, and keeps only the problems.
 */
#include "data/LevelItemJsonData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/ConvertTool.h"
#include "data/DataError.h"
#include "data/GlobalConst.h"
#include "engine/Resources.h"

namespace level_map {
namespace {

/// "x|y|z" as three finite numbers, or nothing.
std::optional<engine::Vector3> ReadPosition(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::optional<std::vector<float>> parts;
    try {
        parts = ConvertTool::StringToAnyTypeArray<float>(text, '|');
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!parts || parts->size() != 3) return std::nullopt;
    // A number that parses can still be infinite or not a number, which would be no use as a
    // position.
    for (float v : *parts) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    return engine::Vector3((*parts)[0], (*parts)[1], (*parts)[2]);
}

}  // namespace

Places ReadPlaces(const std::optional<std::string>& text, int levels) {
    Places out;
    // Sized before the first early return, so even a missing layout gives `levels` empty entries
    // to index.
    out.places.resize(static_cast<size_t>(std::max(0, levels)));
    if (!text) {
        out.problems.push_back(std::string(kResource) + " is missing");
        return out;
    }
    // With exceptions turned off, a failed parse gives a discarded value, which is not an object
    // either; the one test below catches both.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        out.problems.push_back(std::string(kResource) + " is not a JSON object" +
                               (doc.is_discarded() ? " (it does not parse: cut short or not JSON)" : ""));
        return out;
    }
    for (int i = 0; i < levels; ++i) {
        const std::string key = "level" + std::to_string(i);
        auto it = doc.find(key);
        if (it == doc.end()) {
            // Keys count from 0 and messages from 1: i = 2 looks up "level2" and reports level 3.
            out.problems.push_back("no place for level " + std::to_string(i + 1) + " (key " + key + ")");
        } else if (!(out.places[static_cast<size_t>(i)] = ReadPosition(*it))) {
            out.problems.push_back("the place of level " + std::to_string(i + 1) + " (" + key + ": " +
                                   it->dump() + ") is not three numbers \"x|y|z\"");
        }
    }
    return out;
}

}  // namespace level_map

std::vector<std::string> CheckLevelMapData() {
    // Without a level table (its own fault) the layout's form is still checked.
    int levels = 0;
    try {
        levels = GlobalConst::MaxLevel();
    } catch (const TableLoadError&) {
    }
    const level_map::Places read =
        level_map::ReadPlaces(engine::Resources::LoadText(level_map::kResource), levels);
    std::vector<std::string> faults;
    // Problems of the whole resource already start with its name; those of a single level get it
    // here.
    for (const std::string& problem : read.problems)
        faults.push_back(problem.starts_with(level_map::kResource)
                             ? problem
                             : std::string(level_map::kResource) + ": " + problem);
    return faults;
}
