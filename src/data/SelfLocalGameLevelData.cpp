#include "data/SelfLocalGameLevelData.h"

#include "data/FileTool.h"

SelfLocalGameLevelData::SelfLocalGameLevelData() {
    // Tables end their lines with CR LF; the file tool adds the LF, so the header ends with CR
    // and the column "RoadPointID" is not left with a line break in its name.
    if (!FileTool::IsFileExists(kFileName))
        FileTool::createORwriteFile(kFileName, std::string(kHeader) + "\r");
    InitDataFromText(kFileName, FileTool::ReadFile(kFileName, false));
}
