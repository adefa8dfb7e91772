#pragma once
// Holds the interface texts of one language at a time. At start it loads the file of the stored
// language from <read-only data folder>/Localization; every later change of language replaces the
// whole table and raises OnLanguageLoaded, so the labels on screen can refresh themselves.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/localization/LocalizationData.h"
#include "game/localization/SupportedLanguages.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class GameDataController;

class LocalizationManager : public Behaviour {
public:
    struct LanguageFile {
        SystemLanguage language;
        const char* fileName;
    };

    // Every language with a file of its own; any other language reads the English file.
    static constexpr std::array<LanguageFile, 13> languageFiles = {{
        {SystemLanguage::Arabic, "lang_ar.json"},
        {SystemLanguage::Danish, "lang_dn.json"},
        {SystemLanguage::English, "lang_en.json"},
        {SystemLanguage::French, "lang_fr.json"},
        {SystemLanguage::German, "lang_ger.json"},
        {SystemLanguage::Italian, "lang_it.json"},
        {SystemLanguage::Japanese, "lang_jp.json"},
        {SystemLanguage::Korean, "lang_kr.json"},
        {SystemLanguage::Portuguese, "lang_por.json"},
        {SystemLanguage::Russian, "lang_ru.json"},
        {SystemLanguage::Spanish, "lang_sp.json"},
        {SystemLanguage::ChineseSimplified, "lang_chs.json"},
        {SystemLanguage::ChineseTraditional, "lang_cht.json"},
    }};
    static constexpr const char* fallbackFileName = "lang_en.json";

    static LocalizationManager* instance;
    // <read-only data folder>/Localization; set when the first manager is created.
    static std::filesystem::path localizationPath;
    // The languages the player can choose, in the order the language list shows them.
    static constexpr const auto& supportedLanguages = SupportedLanguages::list;
    static Event<> OnLanguageLoaded;

    std::unordered_map<std::string, std::string> localizedText;
    // The English texts, standing in for any key the current language lacks (empty while English is
    // the current language).
    std::unordered_map<std::string, std::string> fallbackText;
    // Only for a key English lacks too.
    std::string missingMsg = "Text not found";
    GameDataController* gameDataController = nullptr;

    std::string GetLocalizedText(const std::string& key) const;
    // The text of `key` from the manager in service; empty while there is none.
    static std::string TextOf(const std::string& key) {
        return instance != nullptr ? instance->GetLocalizedText(key) : std::string();
    }
    // Reads the language's file into a fresh table (synchronously), and the English file beside it
    // for the keys it lacks, then raises OnLanguageLoaded, also when a file is missing, unreadable or
    // damaged and its table stays empty.
    void ChangeLanguage(SystemLanguage currentLanguage);

    static std::string LoadLanguage(SystemLanguage currentLanguage);
    static std::vector<std::string> GetSupportedLanguagesAsString();
    static std::vector<SystemLanguage> GetSupportedLanguagesAsEnum();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Table = std::unordered_map<std::string, std::string>;

    // Fills `table` from the file; a file that cannot be used leaves it empty, after a log line.
    void LoadFile(const std::string& fileName, Table& table) const;
    // The file's whole text; empty when there is none. A file that opens but cannot be read (a
    // folder in its place, a read error) sets `readError`.
    static std::string ReadFile(const std::filesystem::path& path, bool& readError);
    void Fill(const LocalizationData& data, std::string_view fileName, Table& table) const;
};

}  // namespace rr
