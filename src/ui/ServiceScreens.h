#pragma once
// The screens of the outside services, which the services themselves do not build: the desktop
// store's purchase sheet, the house video and the notice that no video is ready. Each scene's
// builder installs them once; they live for the whole run on one object of their own.
void InstallServiceScreens();
