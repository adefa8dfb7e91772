/*
 * Creates the objects that carry the services and fills in what a few of them need from the
 * others. The order matters at the front: the rating reset and the stored game data come before
 * the rest. The scene controller receives the fade canvas built just before it, the asset manager
 * its list of packages, and the sound manager its audio source and click clip. The overlay screens
 * and the save-problem notice follow, and the bot comes last, if the configuration asks for it.
 */
#include "content/scenes/ServiceObjects.h"

#include "content/scenes/SaveProblemPanel.h"
#include "content/scenes/ServicesOverlay.h"
#include "game/bot/AutoplayBot.h"
#include "game/characters/AssetManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "game/screen/ScreenUtility.h"
#include "game/services/AdManager.h"
#include "game/services/InternetChecker.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RatenReview.h"
#include "game/services/SocialPlatformsManager.h"
#include "game/settings/SfxManager.h"
#include "game/settings/VibrationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void BuildServiceObjects(Scene& scene) {
    // The app starts here: the rating prompt counts from its first threshold again.
    RatenReview::ResetForAppStart();
    // First, so its Awake (which loads the stored state) runs before any other behaviour's.
    scene.CreateObject("GameDataController").AddComponent<GameDataController>();
    scene.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    // The fade overlay sits over every other canvas and swallows presses, the back key too, while it
    // covers.
    GameObject& fade = scene.CreateObject("FadeCanvas");
    fade.AddComponent<Canvas>().sortingOrder = 1000;
    fade.AddComponent<BackTarget>();
    GameObject& overlay = fade.CreateChild("Overlay");
    overlay.AddComponent<RectTransform>().Stretch();
    // Alpha starts at 0, so the dark tint is still invisible when the canvas is first switched on;
    // a fade has to raise it.
    overlay.AddComponent<Image>().color = {0.04f, 0.12f, 0.16f, 0.0f};
    // Off until a fade needs it: an active full-screen overlay would take presses even while it is
    // fully transparent.
    fade.SetActive(false);
    auto& scenes = scene.CreateObject("SceneController").AddComponent<SceneController>();
    scenes.fadeCanvas = &fade;
    scene.CreateObject("ScreenUtility").AddComponent<ScreenUtility>();
    auto& assets = scene.CreateObject("AssetManager").AddComponent<AssetManager>();
    // Each name serves twice, as the package's name and as its file name in the folder: "title" is
    // listed with the path "AssetBundles/Android/title".
    for (const char* name : {"bgstream", "bgstreamdefault", "ripple", "floatinghighscore",
                             "highscorecelebration", "title", "deathparticle", "obstacles", "characters"}) {
        assets.localPackageInfos.push_back({name, std::string("AssetBundles/Android/") + name});
    }
    scene.CreateObject("AdManager").AddComponent<AdManager>();
    scene.CreateObject("InternetChecker").AddComponent<InternetChecker>();
    scene.CreateObject("PushNotificationManager").AddComponent<PushNotificationManager>();
    scene.CreateObject("LocalNotificationManager").AddComponent<LocalNotificationManager>();
    GameObject& sfx = scene.CreateObject("SfxManager");
    auto& effects = sfx.AddComponent<SfxManager>();
    // The source sits on the same object as its manager, so the stored pointer stays good for as
    // long as the manager's object lives.
    effects.audioSource = &sfx.AddComponent<AudioSource>();
    effects.buttonClickAudioClip = scene.owner().sounds.Get("ButtonClick");
    scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
    scene.CreateObject("AchievementsManager").AddComponent<AchievementsManager>();
    scene.CreateObject("SocialPlatformsManager").AddComponent<SocialPlatformsManager>();
    BuildServicesOverlay(scene);
    BuildSaveProblemNotice(scene);
    // `--autoplay`: the bot plays from the consent prompt on and stays for every scene.
    if (scene.owner().Config().autoplay) {
        scene.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
    }
}

}  // namespace rr
