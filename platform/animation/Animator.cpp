/*
 * Plays a controller's states on an object and its descendants. AnimationSystem calls Advance,
 * which takes any due transition, moves the state's time, fires the events passed over and writes
 * the sampled pose. Event handlers can change the state or switch the object off in the middle of
 * that, so the state is compared again after events fire. Clips are looked up through the
 * overrides, and the track targets are cached until the clip in effect changes.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps characters above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

Animator::Animator() {
    bindings.reserve(16);
    triggers.reserve(4);
    overrides.reserve(2);
}

void Animator::OnEnable() {
    engine().animation.Register(*this);
}

// State, time and pending triggers are left alone, so an animator that is enabled again carries on
// where it stopped.
void Animator::OnDisable() {
    engine().animation.Unregister(*this);
}

// Gives the clip in effect for a state, or null for no controller, a bad index (such as -1 before
// the first state) or a state without a clip. Overrides are matched by clip name, not state name,
// so one override serves all states that share the clip.
const AnimationClip* Animator::Clip(int stateIndex) const {
    if (!controller || stateIndex < 0 || stateIndex >= static_cast<int>(controller->states.size())) {
        return nullptr;
    }
    const AnimationClipRef& own = controller->states[static_cast<std::size_t>(stateIndex)].clip;
    if (own) {
        for (const Override& o : overrides) {
            if (o.Original() == own->name) {
                return o.clip.get();
            }
        }
    }
    return own.get();
}

// Same lookup as Clip, but by state name and with shared ownership for the caller.
AnimationClipRef Animator::StateClip(std::string_view stateName) const {
    int index = controller ? controller->StateIndex(stateName) : -1;
    if (index < 0) {
        return nullptr;
    }
    const AnimationClipRef& own = controller->states[static_cast<std::size_t>(index)].clip;
    for (const Override& o : overrides) {
        if (own && o.Original() == own->name) {
            return o.clip;
        }
    }
    return own;
}

// One override is kept per original name; a second call for the same name replaces the first.
void Animator::OverrideClip(std::string_view originalClipName, AnimationClipRef replacement) {
    for (Override& o : overrides) {
        if (o.Original() == originalClipName) {
            o.clip = std::move(replacement);
            // boundClip is a plain pointer, and the assignment above may have freed its clip.
            // Clearing it forces the next Apply to bind the new clip's tracks.
            boundClip = nullptr;
            return;
        }
    }
    Override added;
    // If a state's own clip bears the name, that clip is held to supply it; otherwise the name is
    // copied, since the view may not outlive the call.
    if (controller) {
        for (const AnimatorState& state : controller->states) {
            if (state.clip && state.clip->name == originalClipName) {
                added.namedBy = state.clip;
                break;
            }
        }
    }
    if (!added.namedBy) {
        added.ownName = std::string(originalClipName);
    }
    added.clip = std::move(replacement);
    overrides.push_back(std::move(added));
    boundClip = nullptr;
}

const std::string& Animator::CurrentStateName() const {
    // A static empty string, because the function returns a reference.
    static const std::string none;
    if (!controller || state < 0) {
        return none;
    }
    return controller->states[static_cast<std::size_t>(state)].name;
}

float Animator::GetCurrentStateLength() const {
    const AnimationClip* clip = Clip(state);
    if (clip == nullptr) {
        return 0.0f;
    }
    // Seconds the state takes at the present speed: a 2 s clip at speed 2 in a state of speed 2
    // lasts 0.5 s. A rate of zero gives the plain length instead of a division by zero.
    float rate = std::fabs(speed * controller->states[static_cast<std::size_t>(state)].speed);
    return rate > 0.0f ? clip->length / rate : clip->length;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int index = controller ? controller->StateIndex(stateName) : -1;
    if (index < 0) {
        engine().log.Warning("Animator on \"" + gameObject().name + "\": no state \"" +
                             std::string(stateName) + "\"");
        return;
    }
    // The start is a fraction of the clip, so 0.5 enters a 2 s clip at 1 s.
    const AnimationClip* clip = Clip(index);
    Enter(index, clip != nullptr ? normalizedTime * clip->length : 0.0f);
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (controller) {
        for (std::size_t i = 0; i < controller->states.size(); ++i) {
            if (StringToHash(controller->states[i].name) == stateHash) {
                Play(controller->states[i].name, normalizedTime);
                return;
            }
        }
    }
    engine().log.Warning("Animator on \"" + gameObject().name + "\": no state with id " +
                         std::to_string(stateHash));
}

void Animator::SetTrigger(int id) {
    // A trigger stays pending until a transition uses it or it is reset. Setting it twice before
    // then still counts once.
    if (std::find(triggers.begin(), triggers.end(), id) == triggers.end()) {
        triggers.push_back(id);
    }
}

void Animator::ResetTrigger(int id) {
    std::erase(triggers, id);
}

void Animator::Enter(int stateIndex, float time) {
    state = stateIndex;
    // Slightly before the start, so events placed at the very start fire.
    stateTime = time;
    // Cleared so that a clip-end transition out of the new state waits for the new clip to finish.
    playedOnce = false;
    boundClip = nullptr;
    const AnimationClip* clip = Clip(state);
    // FireEvents leaves out the lower end of its interval, so an event at 0 would be missed by an
    // Advance that starts from 0. The interval from -1 to 0 catches it here.
    if (clip != nullptr && time <= 0.0f) {
        FireEvents(-1.0f, 0.0f);
    }
}

// Tries the transitions in controller order and enters the first that fires and has a known
// target. An empty `from` matches whatever state is current.
bool Animator::TakeTransition() {
    const std::string& current = CurrentStateName();
    for (const AnimatorTransition& t : controller->transitions) {
        if (!t.from.empty() && t.from != current) {
            continue;
        }
        bool fire = false;
        // A transition that names a trigger depends on that alone; onClipEnd matters just for
        // those without one.
        if (!t.trigger.empty()) {
            int id = StringToHash(t.trigger);
            auto it = std::find(triggers.begin(), triggers.end(), id);
            if (it != triggers.end()) {
                triggers.erase(it);
                fire = true;
            }
        } else if (t.onClipEnd && playedOnce) {
            fire = true;
        }
        if (fire) {
            int target = controller->StateIndex(t.to);
            if (target >= 0) {
                Enter(target, 0.0f);
                return true;
            }
        }
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (!controller || controller->states.empty()) {
        return;
    }
    if (state < 0) {
        int initial = controller->StateIndex(controller->defaultState);
        Enter(initial >= 0 ? initial : 0, 0.0f);
    }
    // Done before time moves, so a trigger set earlier acts in this frame and the new state
    // receives this frame's delta.
    TakeTransition();
    const AnimationClip* clip = Clip(state);
    int enteredState = state;
    float rate = speed * controller->states[static_cast<std::size_t>(state)].speed;
    float from = stateTime;
    // Not wrapped for loops: FireEvents needs the running time to tell one cycle from the next.
    stateTime += deltaTime * rate;
    if (clip != nullptr) {
        // For a 1.0 s clip without loop, going from 0.95 to 1.05 checks events up to 1.0, so one
        // at the very end fires. The next frame starts at 1.05, past the capped end, and fires
        // nothing.
        FireEvents(from, clip->loop ? stateTime : std::min(stateTime, clip->length));
        if (state != enteredState || !gameObject().activeInHierarchy()) {
            return;  // an event handler moved it on or switched it off
        }
        if (stateTime >= clip->length) {
            playedOnce = true;
            // A clip that ends into another state leaves its end pose, not the pose of the frame
            // before: the next state may not drive the same properties.
            if (!clip->loop) {
                Apply(clip->length);
            }
            // Checked again so that a clip-end transition happens in the frame the clip ends. The
            // next state starts at 0; time beyond the end is not carried over.
            if (TakeTransition()) {
                clip = Clip(state);
            }
        }
    }
    if (clip != nullptr) {
        // A 2 s loop at time 5 shows the pose at 1 s. A loop of zero length takes the other
        // branch, as fmod by zero gives no number.
        Apply(clip->loop && clip->length > 0.0f ? std::fmod(stateTime, clip->length)
                                                : std::min(stateTime, clip->length));
    }
}

void Animator::FireEvents(float from, float to) {
    const AnimationClip* clip = Clip(state);
    // The interval excludes `from` and includes `to`, so an event on a frame boundary fires once.
    // A pause or backward play fires nothing.
    if (clip == nullptr || clip->events.empty() || to <= from) {
        return;
    }
    int firedIn = state;
    if (!clip->loop || clip->length <= 0.0f) {
        for (const AnimationEvent& event : clip->events) {
            if (event.time > from && event.time <= to) {
                Dispatch(event.functionName);
                // The handler changed state, so the remaining events belong to a clip no longer
                // playing.
                if (state != firedIn) {
                    return;
                }
            }
        }
        return;
    }
    // Looping: every cycle the interval touches, in time order.
    float cycle = std::floor(std::max(from, 0.0f) / clip->length);
    // With length 1, going from 0.9 to 2.1 visits bases 0, 1 and 2: an event at 0 fires at 1 and
    // 2, one at 0.5 fires at 1.5.
    for (float base = cycle * clip->length; base <= to; base += clip->length) {
        for (const AnimationEvent& event : clip->events) {
            float at = base + event.time;
            if (at > from && at <= to) {
                Dispatch(event.functionName);
                if (state != firedIn) {
                    return;
                }
            }
        }
    }
}

void Animator::Dispatch(const std::string& functionName) {
    bool handled = false;
    const auto& components = gameObject().Components();
    // Indexed with the size reread, as a handler may add components to this object while the loop
    // runs.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour != nullptr && behaviour->isActiveAndEnabled()) {
            // The call stands left of the ||, so later behaviours still receive the event after
            // one has handled it.
            handled = behaviour->OnAnimationEvent(functionName) || handled;
        }
    }
    // An unhandled name is remembered, so a looping clip warns once and not on every cycle.
    if (!handled &&
        std::find(unhandledEvents.begin(), unhandledEvents.end(), functionName) == unhandledEvents.end()) {
        unhandledEvents.push_back(functionName);
        engine().log.Warning("Animation event \"" + functionName + "\" on \"" + gameObject().name +
                             "\" has no handler");
    }
}

void Animator::Bind() {
    const AnimationClip* clip = Clip(state);
    boundClip = clip;
    bindings.clear();
    if (clip == nullptr) {
        return;
    }
    for (const AnimationTrack& track : clip->tracks) {
        Binding b;
        b.object = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
        if (b.object != nullptr) {
            b.sprite = b.object->GetComponent<SpriteRenderer>();
            b.image = b.object->GetComponent<Image>();
            b.text = b.object->GetComponent<Text>();
            b.rect = b.object->GetComponent<RectTransform>();
        }
        // Pushed even when the child was not found, because Apply pairs bindings with tracks by
        // index.
        bindings.push_back(b);
    }
}

void Animator::Apply(float time) {
    // Rebinds after a state change or an override. The caller must make sure a clip is in effect,
    // since the result is used without a null test.
    if (boundClip != Clip(state)) {
        Bind();
    }
    const AnimationClip* clip = boundClip;
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        const AnimationTrack& track = clip->tracks[i];
        Binding& b = bindings[i];
        if (b.object == nullptr) {
            continue;
        }
        float v = track.Sample(time);
        Transform& t = b.object->transform();
        switch (track.property) {
            case AnimatedProperty::PositionX:
                t.localPosition.x = v;
                break;
            case AnimatedProperty::PositionY:
                t.localPosition.y = v;
                break;
            case AnimatedProperty::PositionZ:
                t.localPosition.z = v;
                break;
            case AnimatedProperty::ScaleX:
                t.localScale.x = v;
                break;
            case AnimatedProperty::ScaleY:
                t.localScale.y = v;
                break;
            case AnimatedProperty::ScaleZ:
                t.localScale.z = v;
                break;
            case AnimatedProperty::RotationZ:
                // Replaces the whole local rotation, so any tilt about x or y is lost.
                t.localRotation = glm::angleAxis(glm::radians(v), glm::vec3(0.0f, 0.0f, 1.0f));
                break;
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA: {
                // Relies on the four colour values being consecutive in the enum: ColorB minus
                // ColorR is 2, the blue channel.
                int channel = static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::ColorR);
                if (b.sprite != nullptr) {
                    b.sprite->color[channel] = v;
                }
                if (b.image != nullptr) {
                    b.image->color[channel] = v;
                }
                if (b.text != nullptr) {
                    b.text->color[channel] = v;
                }
                break;
            }
            case AnimatedProperty::SpriteFrame: {
                int frame = static_cast<int>(v);
                // An index outside the clip's sprites keeps the last picture. An unchanged index
                // writes nothing, so a sprite set from elsewhere stays until the track moves on or
                // is bound again.
                if (frame != b.lastFrame && frame >= 0 && frame < static_cast<int>(clip->sprites.size())) {
                    b.lastFrame = frame;
                    if (b.sprite != nullptr) {
                        b.sprite->frame = clip->sprites[static_cast<std::size_t>(frame)];
                    }
                    if (b.image != nullptr) {
                        b.image->frame = clip->sprites[static_cast<std::size_t>(frame)];
                    }
                }
                break;
            }
            case AnimatedProperty::Active:
                b.object->SetActive(v > 0.5f);
                break;
            case AnimatedProperty::AnchoredX:
            case AnimatedProperty::AnchoredY:
                if (b.rect != nullptr) {
                    b.rect->anchoredPosition[track.property == AnimatedProperty::AnchoredX ? 0 : 1] = v;
                }
                break;
        }
    }
}

}  // namespace rr
