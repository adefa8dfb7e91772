#pragma once
// A package definition (content/packages/<name>.json) read and checked: every name, property, time
// and sprite reference is validated here, so building only has to draw and pack. Error messages name
// the offending sprite or clip.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimationClip.h"

namespace rr {

class PackageDefinition {
public:
    struct Sprite {
        std::string name;
        std::string svg;     // relative to the content folder
        float width = 0.0f;  // world units
        glm::vec2 pivot{0.5f, 0.5f};
        // Sprites of one page share atlases of their own, so a page is uploaded only when one of its
        // sprites is drawn (one look of the background of several); empty is the package's main page.
        std::string page;
    };
    struct Clip {
        AnimationClip clip;  // sprite track values index `sprites` below; clip.sprites stays empty
        std::vector<std::size_t> sprites;  // indexes into the definition's sprites, in order of first use
    };

    float pixelsPerUnit = 0.0f;
    std::vector<Sprite> sprites;
    std::vector<Clip> clips;

    static bool FromJson(const nlohmann::json& json, PackageDefinition& out, std::string& error);
    static bool Load(const std::filesystem::path& file, PackageDefinition& out, std::string& error);
};

}  // namespace rr
