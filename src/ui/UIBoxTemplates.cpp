#include "ui/UIBoxTemplates.h"

#include "ui/RaceBoxes.h"
#include "ui/ResultBoxes.h"
#include "ui/UIKit.h"

void RegisterUIBoxes() {
    uikit::RegisterSprites();
    RegisterRaceBoxes();
    RegisterResultBoxes();
}
