// The game's version text, kept in one place for --help and the log.
namespace rr {
const char* GameVersion() {
    return "0.1.0";
}
}  // namespace rr
