#pragma once
// While an overlay drawn above every box is open (the house video, the store's purchase sheet),
// only it takes touches and the back key. Take() keeps the touch tier and the back-key switch in
// force and turns both off; Release() gives the tier back at once and the back key a moment
// later, so that the key that closed the overlay does not also reach the box under it.
class OverlayGrab {
public:
    void Take();
    void Release();

private:
    int savedLayer_ = 0;
    bool savedBackKey_ = true;
};
