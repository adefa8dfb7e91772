#pragma once
// The bubble shield floating in the stream, and the pop it makes when it bursts.

namespace rr {

class GameObject;

void BuildBubbleShieldTemplate(GameObject& root);
void BuildBubbleShieldBurstTemplate(GameObject& root);

}  // namespace rr
