#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "app/BestRunKeeper.h"
#include "app/DataFolderLock.h"
#include "app/DemoScene.h"
#include "app/PreferencesPrinter.h"
#include "app/ScriptPlayer.h"
#include "app/Version.h"
#include "app/WindowIcon.h"
#include "content/scenes/GameScenes.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/recording/RecordingBackend.h"
#include "platform/backends/replay/ReplayBackend.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/device/QuitSignals.h"
#include "platform/engine/Engine.h"
#include "platform/replay/RecordingConnectivityProbe.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/RecordingNotificationPresenter.h"
#include "platform/replay/ReplayConnectivityProbe.h"
#include "platform/replay/ReplayNotificationPresenter.h"
#include "platform/services/AdServiceSettings.h"
#include "platform/services/DesktopNotificationPresenter.h"
#include "platform/services/GameServicesSettings.h"
#include "platform/services/HttpConnectivityProbe.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalVideoAdMediation.h"
#include "platform/services/NetworkServiceSettings.h"
#include "platform/services/Reminder.h"
#include "platform/services/ScriptedConnectivityProbe.h"
#include "platform/services/SystemUrlOpener.h"
#include "platform/storage/FileAccess.h"
#include "platform/storage/PreferencesStore.h"

namespace rr {

namespace {

// A development aid for looking at the desktop backend (`--scene Demo`).
constexpr const char* kDemoScene = "Demo";

// Which ad service answers: a replay gets the one its recording had; otherwise headless runs keep
// the engine's scripted service (scripts and tests decide every video) and a window reads the
// settings.
void InstallAdService(Engine& engine, const std::optional<Recording>& replay, RecordingStart* recorded) {
    using AdService = RecordingStart::AdService;
    AdService service = AdService::Scripted;
    double videoSeconds = 0.0;
    if (replay) {
        service = replay->start.adService;
        videoSeconds = replay->start.adVideoSeconds;
    } else if (!engine.Config().headless) {
        AdServiceSettings settings =
            AdServiceSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log);
        if (settings.service == AdServiceSettings::Service::LocalVideo) {
            service = AdService::LocalVideo;
            videoSeconds = settings.videoSeconds;
        }
    }
    if (service == AdService::LocalVideo) {
        engine.SetAdMediation(std::make_unique<LocalVideoAdMediation>(engine, videoSeconds));
    }
    if (recorded != nullptr) {
        recorded->adService = service;
        recorded->adVideoSeconds = videoSeconds;
    }
}

// What the game reads once at its start, taken from the booted engine so the resolved values
// (detected model, language, locale) are kept rather than the options that led to them.
void RecordStart(const Engine& engine, const EngineConfig& config, const std::string& scriptText,
                 RecordingStart& start) {
    start.gameVersion = GameVersion();
    start.seed = config.seed;
    start.screenWidth = config.screen.width;
    start.screenHeight = config.screen.height;
    start.screenDpi = config.screen.dpi;
    start.headless = config.headless;
    start.autoplay = config.autoplay;
    start.sceneAfterSplash = config.sceneAfterSplash;
    start.deviceModel = engine.device.DeviceModel();
    start.language = static_cast<std::int32_t>(engine.device.Language());
    start.cultureLocale = engine.device.CultureLocale();
    start.clockStartMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(config.device.clockStart->time_since_epoch())
            .count();
    start.clockOffsetSeconds = engine.device.ClockOffsetSeconds();
    start.script = scriptText;
    // A damaged text in the store is replaced, not thrown on: the replay then starts a little apart.
    start.preferences = engine.prefs.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A message for a player who started the game from the desktop, where standard error is not seen: a
// message box, or a desktop notification where the desktop cannot show a box.
void TellThePlayer(const std::string& text) {
    if (SdlBackend::ShowMessage("Rillrunner", text)) {
        return;
    }
    DesktopNotificationPresenter notifications("Rillrunner", "net.rillrunner.Rillrunner");
    std::string why;
    notifications.Show(Reminder{"not-started", "Rillrunner", text, {}}, why);
}

// The files besides the preferences that the game reads at its start (the game-services platform's
// and the reminders' databases), as they are before the engine opens them: the engine takes the
// reminders that fell due out of their file at once.
std::vector<RecordedDataFile> SnapshotDataFiles(const DeviceConfig& device) {
    Log quiet(false);
    const std::filesystem::path folder = Device(device, quiet).PersistentDataFolder();
    std::vector<RecordedDataFile> files;
    for (std::string_view name : RecordingFile::SnapshotNames()) {
        const std::filesystem::path file = folder / name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            continue;
        }
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec || size > RecordingFile::kMaxDataFileBytes) {
            std::cerr << "rillrunner: " << file.string()
                      << " is too large to record; a replay of this session starts without it\n";
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        RecordedDataFile recorded{std::string(name), std::string(static_cast<std::size_t>(size), '\0')};
        in.read(recorded.bytes.data(), static_cast<std::streamsize>(recorded.bytes.size()));
        if (!in || in.gcount() != static_cast<std::streamsize>(recorded.bytes.size())) {
            std::cerr << "rillrunner: cannot read " << file.string()
                      << "; a replay of this session starts without it\n";
            continue;
        }
        files.push_back(std::move(recorded));
    }
    return files;
}

// A fresh data folder holding only the recorded preferences and data files: the replay reads and
// writes there, never in the player's progress.
bool PrepareReplayFolder(const RecordingStart& start, std::filesystem::path& folder, std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rillrunner-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder for the replay in " + std::filesystem::temp_directory_path().string();
        return false;
    }
    folder = pattern;
    Log quiet(false);
    PreferencesStore prefs(quiet);
    if (!prefs.Open(folder / "prefs.db")) {
        error = "cannot store the recorded preferences in " + folder.string();
        return false;
    }
    // The reader has checked the text: one object of 32-bit integers and texts.
    const nlohmann::ordered_json values = nlohmann::ordered_json::parse(start.preferences, nullptr, false);
    for (const auto& [key, value] : values.items()) {
        if (value.is_string()) {
            prefs.SetString(key, value.get<std::string>());
        } else {
            prefs.SetInt(key, value.get<std::int32_t>());
        }
    }
    // The reader has checked the names: only those of RecordingFile::SnapshotNames, each once.
    for (const RecordedDataFile& file : start.dataFiles) {
        std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            error = "cannot store the recorded " + file.name + " in " + folder.string();
            return false;
        }
    }
    return true;
}

// Windowed runs probe the network (unless the settings switch the probe off) and show due
// reminders on the desktop; headless runs keep the scripted probe (unless the settings ask for the
// real one) and only log a due reminder, so scripts and tests decide what the network says and
// nothing reaches the desktop. A recorded session keeps what the probe and the desktop answered.
void InstallNetworkServices(Engine& engine, RecordingStart* recorded, std::vector<RecordedAnswer>* answers) {
    NetworkServiceSettings settings =
        NetworkServiceSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log);
    engine.push.Configure(settings.pushApplicationId);
    bool headless = engine.Config().headless;
    std::unique_ptr<ConnectivityProbe> probe;
    if (!settings.probeEnabled) {
        // Nothing asks the network; the scripted probe's default answer is a working network.
        engine.log.Info("Connectivity: the probe is switched off in the settings; the game counts as online");
        probe = std::make_unique<ScriptedConnectivityProbe>();
    } else if (!headless || settings.probeInHeadlessRuns) {
        ProbePacing pacing;
        pacing.intervalSeconds = settings.probeIntervalSeconds;
        probe = std::make_unique<HttpConnectivityProbe>(settings.probeAddress, settings.probeTimeoutSeconds,
                                                        engine.log, pacing);
    } else {
        probe = std::make_unique<ScriptedConnectivityProbe>();
    }
    std::unique_ptr<NotificationPresenter> presenter;
    if (!headless) {
        presenter = std::make_unique<DesktopNotificationPresenter>("Rillrunner", "net.rillrunner.Rillrunner");
    }
    if (recorded != nullptr && answers != nullptr) {
        recorded->connectivityProbe = std::string(probe->Name());
        probe =
            std::make_unique<RecordingConnectivityProbe>(std::move(probe), engine.time, engine.log, *answers);
        if (presenter) {
            presenter =
                std::make_unique<RecordingNotificationPresenter>(std::move(presenter), engine.time, *answers);
        }
    }
    engine.SetConnectivityProbe(std::move(probe));
    if (presenter) {
        engine.notifications.SetPresenter(std::move(presenter));
    }
}

// A replay asks no network and shows nothing on the desktop: its probe and notifications give the
// session's answers.
void InstallReplayedNetworkServices(Engine& engine, const RecordingStart& start, ReplayAnswers& answers) {
    NetworkServiceSettings settings =
        NetworkServiceSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log);
    engine.push.Configure(settings.pushApplicationId);
    engine.SetConnectivityProbe(
        std::make_unique<ReplayConnectivityProbe>(answers, engine.time, engine.log, start.connectivityProbe));
    if (!start.headless) {
        engine.notifications.SetPresenter(
            std::make_unique<ReplayNotificationPresenter>(answers, engine.time));
    }
}

// Windowed runs open addresses with the system's opener; headless runs keep the scripted one, so a
// test or a bot never starts a browser. A replay of a windowed session starts nothing either: each
// start gets the session's outcome.
void InstallUrlOpener(Engine& engine, std::vector<RecordedAnswer>* recordedAnswers, ReplayAnswers* replayed) {
    if (engine.Config().headless) {
        return;
    }
    if (replayed != nullptr) {
        engine.SetUrlOpener(std::make_unique<SystemUrlOpener>(
            engine.log, engine.trace, "xdg-open",
            [&engine, replayed](const std::vector<std::string>&, std::string& error) {
                const RecordedAnswer* answer =
                    replayed->Take(RecordedAnswer::Service::Opener, engine.time.FrameCount());
                if (answer == nullptr) {
                    error = "the recording holds no answer for it";
                    return false;
                }
                error = answer->text;
                return answer->success;
            }));
        return;
    }
    auto opener = std::make_unique<SystemUrlOpener>(engine.log, engine.trace);
    if (recordedAnswers != nullptr) {
        opener->ObserveLaunches([&engine, recordedAnswers](bool started, const std::string& error) {
            RecordedAnswer answer;
            answer.frame = static_cast<std::uint32_t>(engine.time.FrameCount());
            answer.service = RecordedAnswer::Service::Opener;
            answer.success = started;
            answer.text = started ? std::string() : error;
            recordedAnswers->push_back(std::move(answer));
        });
    }
    engine.SetUrlOpener(std::move(opener));
}

// Headless runs record design events too: scripted runs and their tests read the file back.
void InstallAnalyticsService(Engine& engine) {
    const Device& device = engine.device;
    engine.SetAnalytics(std::make_unique<LocalAnalyticsService>(
        device.PersistentDataFolder() / "analytics.jsonl", engine.log, [&device] { return device.Now(); }));
}

// Headless runs too: the local platform keeps its data in the run's data folder and its dates
// never reach the trace, so runs still repeat.
void InstallGameServices(Engine& engine) {
    GameServicesSettings settings =
        GameServicesSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log);
    Device& device = engine.device;
    engine.SetGameServices(std::make_unique<LocalGameServices>(
        engine.log, device.PersistentDataFolder() / "gameservices.db",
        settings.IdsStartingWith("achievement_"), settings.IdsStartingWith("leaderboard_"),
        [&device] { return device.Now(); }));
}

// Opened without waiting: a FIFO that nothing reads is refused instead of stopping the game here.
bool CanWrite(const std::filesystem::path& file) {
    std::string why;
    std::FILE* stream =
        FileAccess::OpenForWriting(file, FileAccess::Write::Append, FileAccess::Links::Follow, why);
    if (stream == nullptr) {
        return false;
    }
    std::fclose(stream);
    return true;
}

}  // namespace

EngineConfig Application::MakeConfig(bool headless) const {
    if (replay) {
        return MakeReplayConfig();
    }
    EngineConfig config;
    config.headless = headless;
    config.seed = options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    config.device.model = options.deviceModel;
    config.device.language = options.language;
    config.device.clockOffsetSeconds = options.clockOffsetSeconds;
    config.device.persistentDataFolder = dataFolder.empty() ? options.dataDir : dataFolder;
    // The clock follows the session's own real time from here, so its replay reads the same dates.
    config.device.clockStart =
        std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    config.tracePath = options.tracePath;
    config.sceneAfterSplash = options.scene.value_or("");
    config.autoplay = options.autoplay;
    return config;
}

EngineConfig Application::MakeReplayConfig() const {
    const RecordingStart& start = replay->start;
    EngineConfig config;
    // The services the recorded session had (the scripted ones when it ran headless), whichever
    // backend shows the replay.
    config.headless = start.headless;
    config.seed = start.seed;
    config.screen.width = start.screenWidth;
    config.screen.height = start.screenHeight;
    config.screen.dpi = start.screenDpi;
    config.device.model = start.deviceModel;
    config.device.pinnedLanguage = static_cast<SystemLanguage>(start.language);
    config.device.cultureLocale = start.cultureLocale;
    config.device.clockOffsetSeconds = start.clockOffsetSeconds;
    config.device.clockStart = start.ClockStart();
    config.device.persistentDataFolder = replayFolder;
    config.tracePath = options.tracePath;
    config.sceneAfterSplash = start.sceneAfterSplash;
    config.autoplay = start.autoplay;
    return config;
}

std::unique_ptr<Engine> Application::Boot(const EngineConfig& config, int& exitCode) {
    std::vector<RecordedDataFile> dataFiles;
    if (recorder != nullptr) {
        dataFiles = SnapshotDataFiles(config.device);
    }
    auto engine = std::make_unique<Engine>(config);
    // Checked before anything was written; this catches a trace that went away since.
    if (!options.tracePath.empty() && !engine->trace.IsOpen()) {
        std::cerr << "rillrunner: cannot write the trace file " << options.tracePath.string() << "\n";
        exitCode = 2;
        return nullptr;
    }
    RecordingStart* recorded = recorder != nullptr ? &recorder->Recorded().start : nullptr;
    std::vector<RecordedAnswer>* recordedAnswers =
        recorder != nullptr ? &recorder->Recorded().answers : nullptr;
    ReplayAnswers* replayedAnswers = player != nullptr ? &player->Answers() : nullptr;
    if (recorded != nullptr) {
        RecordStart(*engine, config, scriptText, *recorded);
        recorded->dataFiles = std::move(dataFiles);
        // Said now rather than after a whole session: such a file could not be replayed.
        if (!options.recordPath.empty() && recorded->preferences.size() > RecordingFile::kMaxTextBytes) {
            std::cerr << "rillrunner: cannot record this session: its stored preferences are larger than a "
                         "recording holds\n";
            exitCode = 2;
            return nullptr;
        }
    }
    InstallAdService(*engine, replay, recorded);
    InstallUrlOpener(*engine, recordedAnswers, replayedAnswers);
    if (replay && replayedAnswers != nullptr) {
        InstallReplayedNetworkServices(*engine, replay->start, *replayedAnswers);
    } else {
        InstallNetworkServices(*engine, recorded, recordedAnswers);
    }
    InstallAnalyticsService(*engine);
    InstallGameServices(*engine);
    GameScenes::Register(*engine);
    if (options.scene == kDemoScene) {
        // The backend's look-at scene is not one of the game's; it joins the list only when asked for.
        std::vector<std::string> names = GameScenes::BuildList();
        names.emplace_back(kDemoScene);
        engine->scenes.SetBuildList(names);
        engine->scenes.RegisterBuilder(kDemoScene, BuildDemoScene);
    }
    engine->scenes.LoadScene(engine->scenes.BuildList().front());
    return engine;
}

std::string Application::CheckReplay() {
    // The recording holds all of these; a second source could only make the replay differ.
    const std::pair<bool, const char*> clashes[] = {
        {!options.scriptPath.empty(), "--script"},
        {options.seed.has_value(), "--seed"},
        {options.autoplay, "--autoplay"},
        {options.scene.has_value(), "--scene"},
        {options.language.has_value(), "--language"},
        {options.deviceModel.has_value(), "--device-model"},
        {options.clockOffsetSeconds != 0, "--clock-offset"},
        {!options.dataDir.empty(), "--data-dir"},
        {!options.recordPath.empty(), "--record"},
        {options.printPrefs, "--print-prefs"},
    };
    for (const auto& [given, name] : clashes) {
        if (given) {
            return std::string("--replay plays the recording's own start; it cannot take ") + name;
        }
    }
    RecordingReadResult read = RecordingFile::Load(options.replayPath, GameVersion());
    if (!read.ok()) {
        return options.replayPath.string() + ": " + read.message;
    }
    // A scene this build does not have would leave the replay on the splash until it ends.
    const std::string& scene = read.recording.start.sceneAfterSplash;
    const auto& scenes = GameScenes::BuildList();
    if (!scene.empty() && scene != kDemoScene &&
        std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
        return options.replayPath.string() + ": the recording opens a scene this game does not have";
    }
    script = Script::Parse(read.recording.start.script);
    if (!script.error.empty()) {
        return options.replayPath.string() + ": the recording is damaged (its script: " + script.error + ")";
    }
    replay = std::move(read.recording);
    return {};
}

std::string Application::CheckInput() {
    if (!options.replayPath.empty()) {
        if (std::string error = CheckReplay(); !error.empty()) {
            return error;
        }
    }
    if (!options.scriptPath.empty()) {
        if (!Script::ReadText(options.scriptPath.string(), scriptText)) {
            return options.scriptPath.string() + ": cannot read the script " + options.scriptPath.string();
        }
        script = Script::Parse(scriptText);
        if (!script.error.empty()) {
            return options.scriptPath.string() + ": " + script.error;
        }
        if (!options.recordPath.empty() && scriptText.size() > RecordingFile::kMaxTextBytes) {
            return options.scriptPath.string() + ": too large to record";
        }
    }
    const auto& scenes = GameScenes::BuildList();
    if (options.scene && *options.scene != kDemoScene &&
        std::find(scenes.begin(), scenes.end(), *options.scene) == scenes.end()) {
        return "unknown scene '" + *options.scene + "'";
    }
    // Last, as the only checks that may leave something behind: empty files, which the run then
    // writes.
    if (!options.tracePath.empty() && !CanWrite(options.tracePath)) {
        return "cannot write the trace file " + options.tracePath.string();
    }
    if (!options.recordPath.empty() && !CanWrite(options.recordPath)) {
        return "cannot write the recording " + options.recordPath.string();
    }
    return {};
}

int Application::Run() {
    if (options.help) {
        std::cout << "Rillrunner " << GameVersion() << "\n\n" << OptionsHelp();
        return 0;
    }
    if (options.version) {
        std::cout << "Rillrunner " << GameVersion() << "\n";
        return 0;
    }
    // All of the input is checked before the engine opens the data folder, so a refused command
    // line leaves no preferences and no log behind.
    if (std::string error = CheckInput(); !error.empty()) {
        std::cerr << "rillrunner: " << error << "\n";
        return 2;
    }
    if (options.printPrefs) {
        return PreferencesPrinter::Print(options.dataDir, std::cout, std::cerr);
    }
    // Without its data the game could only show an empty screen: say where it looked and stop.
    std::vector<std::filesystem::path> looked;
    if (!Device::FindReadOnlyDataFolder(&looked)) {
        std::cerr << "rillrunner: cannot find the game's data (a folder holding AssetBundles); looked in:\n";
        for (const auto& place : looked) {
            std::cerr << "  " << place.string() << "\n";
        }
        return 1;
    }
    // Without a display SDL would still start, on a driver that shows nothing: the game would play
    // unseen, holding the data folder, and the next start would find it "already running". Said on
    // standard error only, as there is no screen for a message box.
    if (!options.headless) {
        if (std::string why; !SdlBackend::FindDisplay(why)) {
            std::cerr << "rillrunner: Rillrunner cannot open its window, as it finds no screen to show it "
                         "on: is there a display?\n"
                      << "rillrunner: " << why << "; --headless runs the game without a window\n";
            return 1;
        }
    }
    struct FolderRemover {
        const std::filesystem::path& folder;
        ~FolderRemover() {
            std::error_code ec;
            if (!folder.empty()) {
                std::filesystem::remove_all(folder, ec);
            }
        }
    } removeReplayFolder{replayFolder};
    if (replay) {
        std::string error;
        if (!PrepareReplayFolder(replay->start, replayFolder, error)) {
            std::cerr << "rillrunner: " << error << "\n";
            return 1;
        }
    }
    // A replay plays in a folder of its own.
    DataFolderLock folderLock;
    if (!replay) {
        if (const int refused = ClaimDataFolder(folderLock); refused != 0) {
            return refused;
        }
    }
    if (options.headless) {
        HeadlessBackend backend;
        return Start(backend, true);
    }
    SdlBackend backend;
    return Start(backend, false);
}

int Application::ClaimDataFolder(DataFolderLock& lock) {
    std::string why;
    if (!options.dataDir.empty()) {
        // The folder asked for or none: saving elsewhere would hide the player's progress from them.
        if (!Device::MakePersistentDataFolder(options.dataDir, why)) {
            std::cerr << "rillrunner: cannot use the data folder " << options.dataDir.string() << " (" << why
                      << ")\n";
            return 2;
        }
        dataFolder = options.dataDir;
    } else {
        // Resolved once, so the lock and the engine use the same folder (a fallback is made afresh).
        Log quiet(false);
        dataFolder = Device(MakeConfig(options.headless).device, quiet).PersistentDataFolder();
        if (dataFolder.empty()) {
            std::cerr << "rillrunner: cannot make a folder for the saves\n";
            return 1;
        }
    }
    if (lock.Acquire(dataFolder)) {
        return 0;
    }
    const std::string text = lock.HeldElsewhere()
                                 ? "Rillrunner is already running on this computer (its progress is in " +
                                       dataFolder.string() + "). Play on in that window."
                                 : "Rillrunner cannot lock its data folder: " + lock.Failure();
    std::cerr << "rillrunner: " << text << "\n";
    if (!options.headless) {
        TellThePlayer(text);
    }
    return 1;
}

int Application::Start(Backend& display, bool headless) {
    if (replay) {
        ReplayBackend replaying(display, *replay);
        player = &replaying;
        int exitCode = Play(replaying, headless);
        player = nullptr;
        return exitCode;
    }
    // Every session is recorded, so its best runs can be kept.
    RecordingBackend recording(display);
    recorder = &recording;
    int exitCode = Play(recording, headless);
    recorder = nullptr;
    return exitCode;
}

bool Application::SaveRecording() const {
    std::string error;
    if (!RecordingFile::Save(options.recordPath, recorder->Recorded(), error)) {
        std::cerr << "rillrunner: cannot write the recording: " << error << "\n";
        return false;
    }
    return true;
}

int Application::Play(Backend& backend, bool headless) {
    BackendSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    WindowIcon icon;
    settings.iconRgba = icon.pixels.data();
    settings.iconSize = WindowIcon::kSize;
    std::string why;
    {
        Log bootLog(true);
        if (!backend.Open(settings, bootLog, why)) {
            std::cerr << "rillrunner: " << why << "\n";
            return 1;
        }
    }
    // After the backend, whose library sets handlers of its own: ours end the session in order.
    QuitSignals::Install();
    EngineConfig config = MakeConfig(headless);
    // The game keeps a portrait play area: a wider or resized window shows it centred, and a
    // headless --size gives the play area a window of that size would. A replay keeps its recorded one.
    if (!replay) {
        config.screen = Screen::FitPlayArea(backend.DrawableWidth(), backend.DrawableHeight());
    }
    int exitCode = 0;
    std::unique_ptr<Engine> engine = Boot(config, exitCode);
    if (!engine) {
        return exitCode;
    }
    Engine& e = *engine;
    if (!backend.Attach(e, why)) {
        std::cerr << "rillrunner: " << why << "\n";
        return 1;
    }
    ScriptPlayer player(e, std::move(script.commands));
    player.findElementCentre = [&e](std::string_view path) { return e.ui.ElementCentre(path, e.screen); };
    player.dumpInterface = [&e] { e.ui.Dump(e.trace, e.screen); };
    std::optional<BestRunKeeper> keeper;
    if (recorder != nullptr) {
        keeper.emplace(e.device.PersistentDataFolder(), GameVersion());
    }
    bool screenshotTaken = !options.screenshotAt || headless;
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        double dt = 0.0;
        if (!backend.BeginFrame(e, dt)) {
            break;
        }
        player.BeforeFrame(e.time.FrameCount() + 1, e.time.RealTime() + dt);
        e.RunFrame(dt);
        backend.Draw(e.render.Build(e), e.time.FrameCount());
        if (e.capture.HasRequests()) {
            e.capture.TakeRequested(
                [&backend](Atlas& pixels, std::string& error) {
                    return backend.CapturePlayArea(pixels, error);
                },
                e.log);
        }
        if (!screenshotTaken && e.time.RealTime() >= *options.screenshotAt) {
            screenshotTaken = true;
            std::string error;
            if (backend.Screenshot(options.screenshotPath, error)) {
                e.log.Info("Screenshot written to " + options.screenshotPath.string());
            } else {
                e.log.Error("Screenshot failed: " + error);
            }
        }
        backend.EndFrame(e);
        if (keeper) {
            keeper->AfterFrame(e, recorder->Recorded());
        }
        if (e.QuitRequested()) {
            break;
        }
    }
    e.SendApplicationQuit();
    // The sound callback reads the engine: the backend stops before the engine goes.
    backend.Close();
    if (options.reportMemory) {
        // This process alone (a wrapper's figures may be the display server's); the kernel keeps the
        // high-water mark, so it covers the whole session.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        e.log.Info("Peak resident memory: " + std::to_string(usage.ru_maxrss) + " KiB");
    }
    exitCode = e.QuitExitCode();
    if (recorder != nullptr && !options.recordPath.empty() && !SaveRecording() && exitCode == 0) {
        exitCode = 1;
    }
    return exitCode;
}

}  // namespace rr
