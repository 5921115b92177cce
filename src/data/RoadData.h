#pragma once
// "Data/RoadData": the control points of each track, in driving order. Content is a list of
// points joined by "^", each point x*y*z.
#include <string>
#include <vector>

#include "data/IData.h"
#include "data/SingletonBase.h"
#include "engine/Math.h"

class RoadData : public IData, public SingletonBase<RoadData> {
public:
    using SingletonBase<RoadData>::Instance;

    const std::string& GetContent(int id) const { return GetProperty("Content", id); }
    /// The points of the row; empty content or a point with fewer than three numbers throws FormatError.
    std::vector<engine::Vector3> GetPointList(int id) const;
    /// The same for a content text.
    static std::vector<engine::Vector3> ParsePointList(std::string_view content);

private:
    friend class SingletonBase<RoadData>;
    RoadData() { InitData("Data/RoadData"); }
};
