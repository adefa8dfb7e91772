#pragma once
// The question before a character is bought: its price, confirm or cancel. Confirming starts the
// panel's unlock ceremony, which takes the price.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollListItem2;
class Text;

class CharacterUnlockAlertController2 : public Behaviour {
public:
    Text* messageText = nullptr;
    CharactersScrollListItem2* selectedItem = nullptr;

    void Setup(CharactersScrollListItem2* item, std::int32_t cost);
    void UnlockCharacter();
    void CancelUnlock();
};

}  // namespace rr
