/*
 * Turns a row's text into track points, keeping their order, and adds the table and row to format
 * errors.
 */
#include "data/RoadData.h"

std::vector<engine::Vector3> RoadData::ParsePointList(std::string_view content) {
    if (content.empty()) throw FormatError("a road row without points");
    std::vector<engine::Vector3> points;
    ConvertTool::ForEachPiece(content, '^', [&](std::string_view point) {
        // For example, "1*2*3^4*5*6" gives the points (1, 2, 3) and (4, 5, 6).
        points.push_back(ConvertTool::StringToVector3(point, '*', false));
    });
    return points;
}

std::vector<engine::Vector3> RoadData::GetPointList(int id) const {
    try {
        return ParsePointList(GetContent(id));
    } catch (const FormatError& e) {
        throw FormatError(FileName + " row " + std::to_string(id) + ": " + e.what());
    }
}
