#pragma once

namespace rr {

class GameObject;

// The kill volume below the view, tagged "BotSpike", with its row of rocks. Its origin is the lower
// edge of the drawing: make it a child of the main camera at (0, -orthographicSize, 10), so the rocks
// sit on the view's lower edge at the world's depth 0. The volume's top lies just under the rock tips
// and its bottom 2.55 below the view, so whatever leaves it through the bottom is out of sight.
void BuildBottomSpikeTemplate(GameObject& root);

}  // namespace rr
