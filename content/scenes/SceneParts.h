#pragma once
// Pieces several scenes share: the camera, the animated stream background and the canvas.

namespace rr {

class GameObject;
class Scene;

// The main camera looking at the stream, with the stream's colour behind everything.
GameObject& BuildCamera(Scene& scene);
// The stream background filling the view, animated with the default look once the packages are in.
GameObject& BuildStreamBackground(Scene& scene);
// A screen-space canvas for the scene's interface.
GameObject& BuildCanvas(Scene& scene, int sortingOrder = 0);

}  // namespace rr
