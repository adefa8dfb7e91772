#pragma once
// Pieces several scenes share: the camera, the animated stream background and the canvas.

#include <string>

#include "platform/animation/AnimatorController.h"

namespace rr {

class GameObject;
class Scene;

// The main camera looking at the stream, with the stream's colour behind everything.
GameObject& BuildCamera(Scene& scene);
// The x scale that fits the stream's art, drawn for 9:16, to the width of this screen's view.
float StreamWidthScale(const Scene& scene);
// The stream background filling the view, animated with the default look once the packages are in.
GameObject& BuildStreamBackground(Scene& scene);
// Two states that show or hide the child `child` of the animated object: how the menu's screens slide
// in and out (the slide itself is the screens' own look). It starts in `hideState`.
AnimatorControllerRef ShowHideController(const std::string& child, const std::string& showState,
                                         const std::string& hideState);
// A screen-space canvas for the scene's interface.
GameObject& BuildCanvas(Scene& scene, int sortingOrder = 0);

}  // namespace rr
