#pragma once
// The language row of the options screen and the list of languages it slides in.

namespace rr {

class GameObject;
class LanguageSettings;

LanguageSettings& BuildLanguageChoice(GameObject& optionsPanel);

}  // namespace rr
