#pragma once
// The menu's carousel of the thirteen characters, with its ring, the play hint on each panel, the
// unlock question and the not-enough-elixir alert.

namespace rr {

class Animator;
class CharactersScrollList2;
class GameObject;
class Play;

// Its go-to-shop alert's shop button plays `shopAnimation`, which may be set later.
CharactersScrollList2& BuildCharacterCarousel(GameObject& canvas, Play& play);

// The alert that says the elixir is not enough, with a button to the shop (played on `shopAnimation`)
// and one that closes it; it starts closed.
GameObject& BuildGoToShopAlert(GameObject& canvas, Animator* shopAnimation);

}  // namespace rr
