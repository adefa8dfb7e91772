#pragma once
// The elixir drop of the stream, the sparkles that burst where it is picked up and the glint it sends
// to the counter.

namespace rr {

class GameObject;

void BuildCollectableTemplate(GameObject& root);
void BuildCollectableParticleTemplate(GameObject& root);
void BuildCollectParticlesTemplate(GameObject& root);

}  // namespace rr
