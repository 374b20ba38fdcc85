#pragma once
// The back key and overlays. A full-screen advert or a dialog on a phone takes the back button to close
// itself, and the screen underneath never hears it. Here an overlay does the same by implementing
// BackKeyHandler: when the back key comes, the topmost such component in draw order (enabled, on a node
// active in the scene and not being destroyed) gets onBackKey and the press ends there, so
// Input::backKeyDown stays false for it. With no overlay up the key goes on to the game as before.
#include "engine/core/scene.h"

namespace engine {

class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void onBackKey() = 0;
};

// Hands one back key press to the topmost BackKeyHandler; false when there is none to take it.
bool offerBackKeyToOverlay(Scene& scene);

}  // namespace engine
