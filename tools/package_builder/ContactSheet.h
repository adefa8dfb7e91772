#pragma once
// A PNG for reviewing art: per package, a labelled grid with the first picture of every clip and
// every sprite that no clip uses, drawn at their packed size (never enlarged) on a light background.

#include <filesystem>
#include <string>
#include <vector>

namespace rr {

class ContactSheet {
public:
    static bool Write(const std::filesystem::path& png, const std::vector<std::filesystem::path>& packages,
                      std::string& error);
};

}  // namespace rr
