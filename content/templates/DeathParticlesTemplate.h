#pragma once

namespace rr {

class GameObject;

// The splash left where the player died: cloned anew at each death, at the spot, unrotated. Until
// the packages are in it shows the first splash frame.
void BuildDeathParticlesTemplate(GameObject& root);

}  // namespace rr
