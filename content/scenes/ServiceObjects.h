#pragma once

namespace rr {

class Scene;

// The service objects that live from the first scene on and survive every scene load.
void BuildServiceObjects(Scene& scene);

}  // namespace rr
