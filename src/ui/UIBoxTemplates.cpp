#include "ui/UIBoxTemplates.h"

#include "ui/RaceBoxes.h"
#include "ui/ProgressBoxes.h"
#include "ui/UIKit.h"

void RegisterUIBoxes() {
    uikit::RegisterSprites();
    RegisterRaceBoxes();
    RegisterProgressBoxes();
}
