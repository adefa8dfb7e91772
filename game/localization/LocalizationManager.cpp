/*
 * Turns a language into lookup tables of interface texts and answers key lookups from them. A
 * change of language picks a file name, reads and parses that file, fills the main table, and does
 * the same with the English file when the main one is a different file. Lookups go through the one
 * instance that claimed the static pointer in Awake, which also sets the folder that the loading
 * begun in Start depends on.
 */
#include "game/localization/LocalizationManager.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "game/localization/LocalizationFile.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"
#include "platform/storage/FileAccess.h"

namespace rr {

LocalizationManager* LocalizationManager::instance = nullptr;
std::filesystem::path LocalizationManager::localizationPath;
Event<> LocalizationManager::OnLanguageLoaded;

void LocalizationManager::Awake() {
    if (instance != nullptr && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    localizationPath = engine().device.ReadOnlyDataFolder() / "Localization";
    engine().KeepAcrossSceneLoads(gameObject());
}

void LocalizationManager::Start() {
    // A copy that is on its way out must not load or announce anything.
    if (instance != this) {
        return;
    }
    gameDataController = GameDataController::instance;
    if (gameDataController != nullptr) {
        ChangeLanguage(gameDataController->GetLanguage());
        return;
    }
    // Without the data store, choose the way the store does for a first start.
    engine().log.Error("LocalizationManager: no GameDataController, using the device language");
    SystemLanguage device = engine().device.Language();
    // Having a file is not enough here: Arabic has one but is not in the supported list, so an
    // Arabic device starts in English.
    ChangeLanguage(SupportedLanguages::Contains(device) ? device : SystemLanguage::English);
}

void LocalizationManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; without this check it would clear the
    // pointer to the manager still in service.
    if (instance == this) {
        instance = nullptr;
    }
}

// Tries the current language, then English, then missingMsg, so a key missing everywhere still
// yields a visible text.
std::string LocalizationManager::GetLocalizedText(const std::string& key) const {
    if (auto it = localizedText.find(key); it != localizedText.end()) {
        return it->second;
    }
    auto english = fallbackText.find(key);
    return english != fallbackText.end() ? english->second : missingMsg;
}

void LocalizationManager::ChangeLanguage(SystemLanguage currentLanguage) {
    const std::string fileName = LoadLanguage(currentLanguage);
    // Both tables must be emptied before loading, because Fill never overwrites a key: old texts
    // would otherwise win over the new language's.
    localizedText = {};
    fallbackText = {};
    LoadFile(fileName, localizedText);
    if (fileName != fallbackFileName) {
        LoadFile(fallbackFileName, fallbackText);
    }
    engine().trace.Emit("language", {{"file", fileName}, {"texts", localizedText.size()}});
    // Raised last, since listeners such as LocalizedText look their texts up again during this
    // call and must find the new tables.
    OnLanguageLoaded.Raise();
}

void LocalizationManager::LoadFile(const std::string& fileName, Table& table) const {
    bool readError = false;
    const std::string text = ReadFile(localizationPath / fileName, readError);
    if (readError) {
        engine().log.Error("Localization file " + fileName + " cannot be read; no texts loaded");
    } else if (text.empty()) {
        engine().log.Error("File not found. " + fileName);
    } else if (LocalizationData data; LocalizationFile::Parse(text, fileName, data, engine().log)) {
        Fill(data, fileName, table);
    }
}

// Only chooses the file name and loads nothing: Korean gives lang_kr.json, a language without an
// entry gives lang_en.json.
std::string LocalizationManager::LoadLanguage(SystemLanguage currentLanguage) {
    for (const LanguageFile& entry : languageFiles) {
        if (entry.language == currentLanguage) {
            return entry.fileName;
        }
    }
    return fallbackFileName;
}

// Keeps the order of supportedLanguages, so an index into these names matches the same index in
// GetSupportedLanguagesAsEnum.
std::vector<std::string> LocalizationManager::GetSupportedLanguagesAsString() {
    std::vector<std::string> names;
    names.reserve(std::size(supportedLanguages));
    for (SystemLanguage language : supportedLanguages) {
        names.emplace_back(LanguageName(language));
    }
    return names;
}

std::vector<SystemLanguage> LocalizationManager::GetSupportedLanguagesAsEnum() {
    return {supportedLanguages.begin(), supportedLanguages.end()};
}

std::string LocalizationManager::ReadFile(const std::filesystem::path& path, bool& readError) {
    // Only a regular file of a sane size: a FIFO would stop the splash, a link to a device would be
    // read until memory runs out.
    std::string text;
    std::string why;
    if (FileAccess::ReadRegular(path, FileAccess::kMaxTextFileBytes, text, why)) {
        return text;
    }
    std::error_code ec;
    // Reached only after a failed read: a path that does not exist leaves readError false, while a
    // folder or a refused file sets it. The error_code overload reports a failing status query
    // without throwing.
    readError = std::filesystem::status(path, ec).type() != std::filesystem::file_type::not_found;
    return {};
}

void LocalizationManager::Fill(const LocalizationData& data, std::string_view fileName, Table& table) const {
    for (const LocalizationItem& item : data.items) {
        // The first text of a key wins, so a pasted-in duplicate further down cannot replace it.
        if (!table.emplace(item.key, item.value).second) {
            engine().log.Warning("Localization file " + std::string(fileName) + " repeats the key \"" +
                                 item.key + "\"; the first text is kept");
        }
    }
}

}  // namespace rr
