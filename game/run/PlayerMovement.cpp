/*
 * Swims the selected character upward through three lanes. Start picks the character object and
 * its speeds, Update turns taps and lane keys into one pending click flag, and FixedUpdate spends
 * that flag on a sideways impulse. `move` is true while a lane change may begin: ChangeLane clears
 * it and PlayerStop sets it again. `upwardVelocity` holds the cruise speed without slide or
 * thrust, and the speed-up, PlayerStop and Reset write it back to the body. Start must have found
 * the Rigidbody before the physics methods run.
 */
#include "game/run/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "game/characters/AssetManager.h"
#include "game/characters/CharacterClipOverrides.h"
#include "game/characters/PlayerThrust.h"
#include "game/progress/GameDataController.h"
#include "game/run/ScoreManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/settings/ComfortOptions.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

// ---- start ----

void PlayerMovement::Start() {
    mainCamera = Camera::main(engine());
    audioSource = gameObject().GetComponent<AudioSource>();
    gameDataController = GameDataController::instance;
    analyticsManager = AnalyticsManager::instance;
    playerRB = gameObject().GetComponent<Rigidbody>();
    currentSceneName = engine().scenes.ActiveSceneName();
    if (playerRB == nullptr || gameDataController == nullptr) {
        engine().log.Error(
            "PlayerMovement: the player needs a Rigidbody and a GameDataController in the scene");
        SetEnabled(false);
        return;
    }

    center = true;
    move = true;
    // The first threshold doubles as the step between thresholds: a scoreLimit of 20 gives
    // speed-ups at 20, 40, 60 and so on.
    scoreIncrement = scoreLimit;
    moveRightId = Animator::StringToHash("MoveRight");
    moveLeftId = Animator::StringToHash("MoveLeft");
    // Both volumes stay off until a slide back to the centre switches one of them on.
    for (GameObject* volume : {centerLeftCollider, centerRightCollider}) {
        if (volume != nullptr) {
            volume->SetActive(false);
        }
    }
    // At the reference aspect the scene's own scale and bounds already fit; the tolerance keeps
    // float noise from rescaling them.
    if (mainCamera != nullptr && std::fabs(mainCamera->aspect() - referenceAspectRatio) > 1e-6f) {
        CalculatePlayerScaleAndBoundaries(mainCamera->aspect());
    }

    if (playerTrailParticles != nullptr) {
        const Transform& trail = playerTrailParticles->transform();
        // Position and scale are relative to the parent but the rotation is the world one;
        // ResetPlayerTrailParticles restores them in the same mix.
        playerTrailParticlesCopy = {trail.localPosition, trail.rotation(), trail.localScale};
    }
    int index = gameDataController->GetSelectedCharacterIndex();
    selectedCharacter = index >= 0 && index < Characters::numberOfCharacters
                            ? characters[static_cast<std::size_t>(index)]
                            : nullptr;
    if (selectedCharacter == nullptr) {
        engine().log.Warning("PlayerMovement: no character object for index " + std::to_string(index) +
                             "; showing the first one");
        // The index moves with the fallback, so that EnableSelectedCharacter activates the same
        // object. The first slot may be empty too, which is why the code below still checks
        // selectedCharacter for null.
        index = 0;
        selectedCharacter = characters[0];
    }
    SetAnimationClips();
    EnableSelectedCharacter(index);

    // Needs the character chosen above, since its PlayerThrust decides which speeds apply.
    SetPlayerVelocity();

    // The tag alone decides how lane changes look: animator triggers for a tagged character, a
    // spin by code for the rest. A tagged one without an animator gets neither.
    isAnimated = selectedCharacter != nullptr && selectedCharacter->CompareTag("Animated");
    if (isAnimated) {
        characterAnimation = selectedCharacter->GetComponent<Animator>();
        if (characterAnimation == nullptr) {
            engine().log.Warning("PlayerMovement: " + selectedCharacter->name +
                                 " is tagged Animated but has no animator; it swims without its clips");
        }
    } else {
        StartIdleSpin();
    }
    if (analyticsManager != nullptr && selectedCharacter != nullptr) {
        analyticsManager->ReportDesignEvent(analyticsManager->FormatDesignEvent(
            AnalyticsEventType::Character, {currentSceneName, selectedCharacter->name}));
    }
    // A time scale of 0 left behind by a panel would make Update ignore every tap.
    engine().time.SetTimeScale(1.0f);
}

// Keeps the lanes and the character in proportion to the view's width: at an aspect of 0.45 a
// scale of 1 becomes 0.45 / 0.5625 = 0.8. It multiplies the current values, so a second call would
// shrink or grow them again.
void PlayerMovement::CalculatePlayerScaleAndBoundaries(float aspect) {
    xBound = aspect * (xBound / referenceAspectRatio);
    glm::vec3& scale = transform().localScale;
    scale = {scale.x / 0.5625f * aspect, scale.y / 0.5625f * aspect, 1.0f};
}

void PlayerMovement::SetPlayerVelocity() {
    bool hasThrust = false;
    if (selectedCharacter != nullptr) {
        if (auto* thrust = selectedCharacter->GetComponent<PlayerThrust>()) {
            // A PlayerThrust with a practically zero vector counts as having none, so such a
            // character gets the speeds meant for steady swimmers.
            hasThrust = glm::length(thrust->thrustVelocity) > 1e-5f;
        }
    }
    // Turbo speeds need both the setting and the "Game" scene; elsewhere the player swims at
    // normal speed even with turbo on.
    if (gameDataController->GetFastModeStatus() && currentSceneName == "Game") {
        speed = speedFastMode;
        initialVelocity =
            hasThrust ? initialVelocityFastModeWithThrust : initialVelocityFastModeWithoutThrust;
        maxVelocity = hasThrust ? maxVelocityFastModeWithThrust : maxVelocityFastModeWithoutThrust;
    } else {
        speed = speedNormalMode;
        initialVelocity =
            hasThrust ? initialVelocityNormalModelWithThrust : initialVelocityNormalModeWithoutThrust;
        maxVelocity = hasThrust ? maxVelocityNormalModelWithThrust : maxVelocityNormalModelWithoutThrust;
    }
    // The cruise speed and the body start equal, so the first PlayerStop returns to the speed the
    // run began with.
    upwardVelocity = {0.0f, initialVelocity};
    playerRB->SetVelocity({0.0f, initialVelocity, 0.0f});
}

void PlayerMovement::EnableSelectedCharacter(int index) {
    for (int i = 0; i < Characters::numberOfCharacters; ++i) {
        if (GameObject* character = characters[static_cast<std::size_t>(i)]) {
            character->SetActive(i == index);
        }
    }
}

// While the player swims, Left and Right are its lanes, not the interface's focus keys.
void PlayerMovement::OnEnable() {
    engine().ui.ClaimLaneKeys();
}

void PlayerMovement::OnDisable() {
    engine().ui.ReleaseLaneKeys();
}

// ---- each frame ----

void PlayerMovement::Update() {
    Input& input = engine().input;
    // Taps on a frozen game are dropped here; a flag set under an open panel would otherwise
    // become a lane change as soon as time runs again.
    if (input.GetMouseButtonDown(0) && !ignoreInput && engine().time.TimeScale() != 0.0f) {
        // A press on the pause button is the button's, not a lane tap. The mouse counts like the
        // first touch, so a desktop click on the button does not move the player either.
        bool overPauseButton = false;
        if (input.touchCount() > 0) {
            const Touch& touch = input.GetTouch(0);
            overPauseButton =
                touch.phase == TouchPhase::Began && input.IsPointerOverInterface(touch.fingerId);
        } else {
            overPauseButton = input.IsPointerOverInterface(-1);
        }
        // Both tests must hold, so a press over some other interface element still counts as a
        // lane tap. Returning skips the rest of this frame, and a due speed-up is picked up on the
        // next one.
        if (overPauseButton && pauseButton != nullptr && input.SelectedInterfaceElement() == pauseButton) {
            return;
        }
        // Half the width with the remainder dropped: on an odd width the middle pixel column (540
        // of 1081) already counts as right. The integer division is the rule, not a slip.
        // NOLINTNEXTLINE(bugprone-integer-division)
        if (input.mousePosition().x < static_cast<float>(engine().screen.width / 2)) {
            // At most one side is pending, and the newest press wins. The flag waits for
            // FixedUpdate, which reads it only while `move` is true, so a tap made during a slide
            // is carried out on arrival.
            clickLeft = true;
            clickRight = false;
        } else {
            clickRight = true;
            clickLeft = false;
        }
    }
    // Keyboard and gamepad lane keys tap the side they name.
    if (!ignoreInput && engine().time.TimeScale() != 0.0f) {
        if (input.GetKeyDown(Key::Left)) {
            clickLeft = true;
            clickRight = false;
        } else if (input.GetKeyDown(Key::Right)) {
            clickRight = true;
            clickLeft = false;
        }
    }
    // Moving the limit on at once keeps one threshold from starting a speed-up every frame. While
    // the body is faster than maxVelocity the limit stays put, and the check is repeated each
    // frame.
    if (scoreManager != nullptr && scoreManager->score >= scoreLimit &&
        playerRB->velocity().y <= maxVelocity) {
        StartRoutine("IncreaseVelocityOverTime", IncreaseVelocityOverTime());
        scoreLimit += scoreIncrement;
    }
}

// Raises the cruise speed by velocityIncrement over about one second of physics time. With a
// cruise speed of 6 and an increment of 2, a progress of 0.25 gives 6.5.
Routine PlayerMovement::IncreaseVelocityOverTime() {
    float progress = 0.0f;
    glm::vec2 start = upwardVelocity;
    glm::vec2 target = upwardVelocity + glm::vec2(0.0f, velocityIncrement);
    // Waits out a thrust pulse: the velocity written below would wipe the pulse, and RemoveThrust
    // would then subtract something no longer there.
    while (thrustEnabled) {
        co_await NextPhysicsStep{};
    }
    isVelocityIncreasing = true;
    while (progress <= 1.0f) {
        // The write below sets the sideways speed to 0, which would halt a slide between lanes.
        // Progress stands still too, so the full increment is still reached afterwards.
        if (move && !isStuckInSlowTrap) {
            progress += engine().time.FixedDeltaTime();
            upwardVelocity = start + (target - start) * std::min(progress, 1.0f);
            playerRB->SetVelocity({0.0f, upwardVelocity.y, 0.0f});
        }
        co_await NextPhysicsStep{};
    }
    isVelocityIncreasing = false;
}

// ---- each physics step ----

void PlayerMovement::FixedUpdate() {
    float x = playerRB->position().x;
    if (move) {
        // The flag is cleared before the bound is checked, so a tap that cannot be carried out is
        // used up. A left tap in the left lane matches no branch and stays pending, without
        // effect, until a right tap replaces it.
        if (clickLeft && center) {
            clickLeft = false;
            if (x > -xBound) {
                MoveLeft();
            }
        } else if (clickRight && center) {
            clickRight = false;
            if (x < xBound) {
                MoveRight();
            }
        } else if (clickRight && left) {
            clickRight = false;
            MoveLeftToCenter();
        } else if (clickLeft && right) {
            clickLeft = false;
            MoveRightToCenter();
        }
        return;
    }
    // Ends a slide to an outer lane once its bound is reached or passed. Nothing here tests for
    // the centre, so a slide back to it relies on PlayerStop being called from outside.
    if (x >= xBound || x <= -xBound) {
        PlayerStop();
    }
}

// Starts a slide; `speed` scales both parts of the impulse, so {-2, 2} at a speed of 3 becomes
// {-6, 6}. The upward part lasts until PlayerStop restores the cruise speed. The caller sets the
// lane flags.
void PlayerMovement::ChangeLane(glm::vec2 impulse, bool towardLeft) {
    // Drag left on the body would eat into the impulse, and the slide could fall short of its
    // lane.
    playerRB->drag = 0.0f;
    playerRB->AddForce(glm::vec3(impulse * speed, 0.0f), ForceMode::Impulse);
    if (isAnimated) {
        if (characterAnimation != nullptr) {
            characterAnimation->SetTrigger(towardLeft ? moveLeftId : moveRightId);
        }
    } else {
        isClockwise = !towardLeft;
        // Negative speeds turn clockwise. PlayerStop reads isClockwise to go on at idle speed in
        // the same direction.
        currentRotationSpeed = towardLeft ? rotationSlideSpeed : -rotationSlideSpeed;
    }
    if (audioSource != nullptr && waterSplashAudioClip) {
        audioSource->PlayOneShot(waterSplashAudioClip);
    }
    // Holds back further lane changes until PlayerStop, so two impulses never add up.
    move = false;
}

void PlayerMovement::MoveLeft() {
    ChangeLane({-2.0f, 2.0f}, true);
    // The flags name the lane being swum to, already while the slide is under way. Exactly one of
    // the three is true after each of the four moves and after Reset.
    left = true;
    center = right = false;
    if (centerLeftCollider != nullptr)
        centerLeftCollider->SetActive(false);
    if (centerRightCollider != nullptr)
        centerRightCollider->SetActive(false);
}

void PlayerMovement::MoveRight() {
    ChangeLane({2.0f, 2.0f}, false);
    right = true;
    center = left = false;
    if (centerLeftCollider != nullptr)
        centerLeftCollider->SetActive(false);
    if (centerRightCollider != nullptr)
        centerRightCollider->SetActive(false);
}

void PlayerMovement::MoveLeftToCenter() {
    ChangeLane({2.0f, 2.0f}, false);
    center = true;
    left = right = false;
    // Coming from the left, only centerRightCollider is switched on; MoveRightToCenter is the
    // mirror image. Slides to an outer lane turn both off.
    if (centerRightCollider != nullptr)
        centerRightCollider->SetActive(true);
    if (centerLeftCollider != nullptr)
        centerLeftCollider->SetActive(false);
}

void PlayerMovement::MoveRightToCenter() {
    ChangeLane({-2.0f, 2.0f}, true);
    center = true;
    left = right = false;
    if (centerLeftCollider != nullptr)
        centerLeftCollider->SetActive(true);
    if (centerRightCollider != nullptr)
        centerRightCollider->SetActive(false);
}

// Ends a slide by writing the plain cruise velocity, which drops the sideways speed, the impulse's
// upward part and any thrust pulse. The position is not snapped to the lane.
void PlayerMovement::PlayerStop() {
    playerRB->SetVelocity({0.0f, upwardVelocity.y, 0.0f});
    // Read before `move` is set, so a call while no slide is under way adds no "lane" entry to the
    // trace.
    bool wasMoving = !move;
    move = true;
    currentRotationSpeed = isClockwise ? -rotationIdleSpeed : rotationIdleSpeed;
    // The pulse went with the velocity above. With a cruise speed of 6 and a pulse of 2, a flag
    // left set would let the later RemoveThrust pull the speed down to 4.
    thrustEnabled = false;
    if (wasMoving && engine().trace.IsOpen()) {
        engine().trace.Emit("lane", {{"lane", left ? "Left" : right ? "Right" : "Centre"}});
    }
}

// Adds one pulse on top of the current velocity. It is refused while another pulse is active, and
// during a speed-up, which rewrites the velocity as it goes.
void PlayerMovement::ApplyThrust(const glm::vec3& thrustVelocity) {
    if (!isVelocityIncreasing && !thrustEnabled) {
        thrustEnabled = true;
        playerRB->SetVelocity(playerRB->velocity() + thrustVelocity);
    }
}

// Takes the pulse off again, so it must be given the same vector as ApplyThrust. Without an active
// pulse it does nothing, which covers a stroke already ended by PlayerStop or Reset.
void PlayerMovement::RemoveThrust(const glm::vec3& thrustVelocity) {
    if (!isVelocityIncreasing && thrustEnabled) {
        thrustEnabled = false;
        playerRB->SetVelocity(playerRB->velocity() - thrustVelocity);
    }
}

// ---- revive ----

void PlayerMovement::ResetPlayerTrailParticles() {
    if (playerTrailParticles == nullptr) {
        return;
    }
    Transform& trail = playerTrailParticles->transform();
    // The parent comes first: the saved position and scale are relative to the player, and the
    // world rotation has to be set under the final parent.
    trail.SetParent(&transform(), false);
    trail.localPosition = playerTrailParticlesCopy.localPosition;
    trail.SetRotation(playerTrailParticlesCopy.rotation);
    trail.localScale = playerTrailParticlesCopy.localScale;
}

// Puts the player back into play for a revive: centre lane, no pending tap, trail and spin
// running, input accepted. Score thresholds and cruise speed are left as the run had them.
void PlayerMovement::Reset() {
    ResetPlayerTrailParticles();
    left = right = false;
    center = move = true;
    clickLeft = clickRight = false;
    // The player reappears one unit below the camera's centre: a camera at y 5 gives 4. Without a
    // camera the added 1 cancels out and the player keeps its own height.
    float cameraY =
        mainCamera != nullptr ? mainCamera->transform().position().y : transform().position().y + 1.0f;
    playerRB->SetPosition({0.0f, cameraY - 1.0f, transform().position().z});
    SetSelectedCharactersSortingLayer("Player");
    for (GameObject* volume : {centerLeftCollider, centerRightCollider}) {
        if (volume != nullptr) {
            volume->SetActive(false);
        }
    }
    gameObject().SetActive(true);
    playerRB->drag = 0.0f;
    playerRB->isKinematic = false;
    // The run goes on at the cruise speed reached so far, not at initialVelocity.
    playerRB->SetVelocity({0.0f, upwardVelocity.y, 0.0f});
    // That velocity holds no pulse: a death in the middle of a stroke never got its RemoveThrust, and
    // a flag left set would take the next stroke's pulse off the cruise speed instead of adding it.
    thrustEnabled = false;
    if (playerTrailParticles != nullptr) {
        if (auto* emitter = playerTrailParticles->GetComponent<ParticleEmitter>()) {
            emitter->Play();
        }
    }
    if (!isAnimated) {
        // A spin routine still running would turn the sprite together with the new one, at double
        // speed.
        StopRoutine("RotatePlayerSprite");
        StartIdleSpin();
    }
    ignoreInput = false;
}

// ---- presentation ----

void PlayerMovement::SetAnimationClips() {
    if (selectedCharacter == nullptr) {
        return;
    }
    engine().log.Info("Selected character: " + selectedCharacter->name);
    auto* animator = selectedCharacter->GetComponentInChildren<Animator>(true);
    if (animator == nullptr) {
        return;
    }
    // Overrides live on the animator, so the shared controller of the other users stays as built.
    AssetManager* assets = AssetManager::instance;
    // Each state looks for a clip named after it plus "AB". A missing clip, or no AssetManager at
    // all, costs only a warning per state, and the character's own clip stays.
    for (const std::string& state : CharacterClipOverrides::StatesFor(selectedCharacter->name)) {
        AnimationClipRef clip =
            assets != nullptr ? AssetManager::Find(assets->characterAnimationClips, state + "AB") : nullptr;
        if (clip == nullptr) {
            engine().log.Warning("PlayerMovement: no package clip " + state + "AB; " +
                                 selectedCharacter->name + " keeps its own");
            continue;
        }
        animator->OverrideClip(state, clip);
    }
}

void PlayerMovement::StartIdleSpin() {
    isClockwise = true;
    currentRotationSpeed = -rotationIdleSpeed;
    StartRoutine("RotatePlayerSprite", RotatePlayerSprite());
}

// Reads currentRotationSpeed anew each frame, so slides and stops change the spin without
// restarting it: -90 over a frame of 0.02 s turns by -1.8. It ends by itself once the object is
// inactive.
Routine PlayerMovement::RotatePlayerSprite() {
    while (gameObject().activeInHierarchy()) {
        if (selectedCharacter != nullptr) {
            selectedCharacter->transform().Rotate(
                {0.0f, 0.0f, currentRotationSpeed * engine().time.DeltaTime()});
        }
        co_await NextFrame{};
    }
}

void PlayerMovement::FlashPlayer(float flashTime) {
    StartRoutine("FlashPlayerCoroutine", FlashPlayerCoroutine(flashTime));
}

// Makes the player invulnerable for about flashTime while the sprite fades between opaque and 0.4.
// Without a sprite the protection still lasts as long; a time of 0 or less ends it at once.
Routine PlayerMovement::FlashPlayerCoroutine(float flashTime) {
    ignorePlayerCollisions = true;
    SpriteRenderer* sprite = GetSelectedCharactersSprite();
    float startAlpha = 1.0f;
    float endAlpha = 0.4f;
    float progress = 0.0f;
    double began = engine().time.Time();
    if (flashTime > 0.0f) {
        do {
            while (progress < 1.0f) {
                // A factor of 5 makes one fade last 0.2 s, so 3 s hold about 15 fades. The time is
                // checked only between fades, so the last one is always finished.
                progress += engine().time.DeltaTime() * 5.0f;
                if (sprite != nullptr) {
                    // Reduced motion: one steady see-through look for the whole time, no blinking.
                    sprite->color.a = ComfortOptions::ReducedMotion()
                                          ? ComfortOptions::kSteadySafeAlpha
                                          : startAlpha + (endAlpha - startAlpha) * std::min(progress, 1.0f);
                }
                co_await NextFrame{};
            }
            progress = 0.0f;
            // Swaps the two ends, so a fade from 1 to 0.4 is followed by one from 0.4 to 1. The
            // exact comparison works because only these two literals are ever assigned.
            startAlpha = startAlpha == 1.0f ? 0.4f : 1.0f;
            endAlpha = endAlpha == 1.0f ? 0.4f : 1.0f;
        } while (engine().time.Time() - began < flashTime);
    }
    if (sprite != nullptr) {
        // The last fade may have ended see-through, and reduced motion never returns to opaque by
        // itself.
        sprite->color.a = 1.0f;
    }
    ignorePlayerCollisions = false;
}

void PlayerMovement::SetSelectedCharactersSortingLayer(const std::string& sortingLayerName) {
    if (SpriteRenderer* sprite = GetSelectedCharactersSprite()) {
        sprite->sortingLayerName = sortingLayerName;
    }
}

std::string PlayerMovement::GetSelelctedCharactersName() const {
    return selectedCharacter != nullptr ? selectedCharacter->name : std::string();
}

SpriteRenderer* PlayerMovement::GetSelectedCharactersSprite() const {
    return selectedCharacter != nullptr ? selectedCharacter->GetComponentInChildren<SpriteRenderer>(true)
                                        : nullptr;
}

// True only for a solid collider tagged "Player" whose movement is not in its flash. The player's
// trigger colliders never count, and a null `movement` means not vulnerable.
bool PlayerMovement::IsVulnerableBody(const Collider& other, const PlayerMovement* movement) {
    return other.gameObject().CompareTag("Player") && !other.isTrigger && movement != nullptr &&
           !movement->ignorePlayerCollisions;
}

}  // namespace rr
