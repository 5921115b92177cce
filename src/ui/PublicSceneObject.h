#pragma once
// The object kept across scenes that receives the device back key. For now it holds whether the
// back key is answered; the key routing and button focus come with the UI.
#include "data/MonoSingletonBase.h"

class PublicSceneObject : public MonoSingletonBase<PublicSceneObject> {
public:
    bool isReceiveAndroidBackKeyEvent = true;
};
