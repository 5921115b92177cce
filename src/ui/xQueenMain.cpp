/*
 * Awake sets the log switch before it asks for the purchase manager, so messages from that call
 * already obey the switch.
 */
#include "ui/xQueenMain.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/PayBuildPayManage.h"

void xQueenMain::Awake() {
    const bool desktop = engine::Application::platform == "Linux" ||
                         engine::Application::platform == "Windows" ||
                         engine::Application::platform == "macOS";
    engine::Log::SetEnabled(engine::Application::isEditor && desktop);
    PayBuildPayManage::Instance();
}
