#pragma once
// The elixir drop of the stream and the glint it sends to the counter when picked up.

namespace rr {

class GameObject;

void BuildCollectableTemplate(GameObject& root);
void BuildCollectableParticleTemplate(GameObject& root);

}  // namespace rr
