/*
 * Builds a fixed scene by hand: a camera, a stage with three sprites, and a canvas with labels, a
 * bar and a button. Two helpers make the sprite and label objects, and BuildDemoScene places them.
 * The sprites get only a picture name here; the DemoShowcase component on the stage looks the
 * pictures up once the packages are loaded.
 */
#include "app/DemoScene.h"

#include "app/DemoShowcase.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// The renderer gets a name but no frame yet, because DemoShowcase fills that in later.
void AddSprite(GameObject& parent, const char* name, const char* sprite, glm::vec2 at, float scale,
               int order) {
    GameObject& object = parent.CreateChild(name);
    object.transform().localPosition = {at.x, at.y, 0.0f};
    object.transform().localScale = {scale, scale, 1.0f};
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = "Player";
    renderer.sortingOrder = order;
}

// Both anchors sit on the same point of the parent, so the size comes from sizeDelta alone. The
// box is 1.6 times the font size high, which for size 64 gives 102.4.
GameObject& AddLabel(GameObject& parent, const char* name, const char* text, glm::vec2 anchor, int size) {
    GameObject& label = parent.CreateChild(name);
    auto& rect = label.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = {1000.0f, static_cast<float>(size) * 1.6f};
    auto& t = label.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    label.AddComponent<Outline>().effectColor = {0.11f, 0.17f, 0.23f, 1.0f};
    label.AddComponent<Shadow>();
    return label;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = {0.0f, 0.0f, -10.0f};
    camera.AddComponent<Camera>().backgroundColor = {0.12f, 0.42f, 0.55f, 1.0f};

    GameObject& stage = scene.CreateObject("Stage");
    // The component must sit on the parent of the sprites, since it searches its own object's
    // children for renderers.
    stage.AddComponent<DemoShowcase>();
    AddSprite(stage, "Fish", "FishSwim0", {-1.4f, 1.0f}, 1.4f, 0);
    AddSprite(stage, "Turtle", "TurtleSwim0", {1.4f, 1.0f}, 1.4f, 0);
    AddSprite(stage, "Stone", "StoneFoam0", {0.0f, -1.5f}, 1.0f, 0);

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    AddLabel(canvas, "Japanese", "こんにちは、リルランナー！", {0.5f, 0.82f}, 64);
    AddLabel(canvas, "Latin", "Rillrunner · Привет · 안녕하세요 · 你好", {0.5f, 0.74f}, 44);

    GameObject& bar = canvas.CreateChild("Bar");
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.anchorMin = barRect.anchorMax = {0.5f, 0.2f};
    barRect.sizeDelta = {800.0f, 40.0f};
    auto& barImage = bar.AddComponent<Image>();
    barImage.color = {1.0f, 0.85f, 0.2f, 1.0f};
    barImage.type = ImageType::Filled;
    barImage.fillAmount = 0.66f;

    GameObject& button = canvas.CreateChild("PlayButton");
    auto& buttonRect = button.AddComponent<RectTransform>();
    buttonRect.anchorMin = buttonRect.anchorMax = {0.5f, 0.1f};
    buttonRect.sizeDelta = {420.0f, 130.0f};
    button.AddComponent<Image>().color = {0.2f, 0.75f, 0.45f, 1.0f};
    button.AddComponent<Button>();
    GameObject& caption = AddLabel(button, "Label", "Play", {0.5f, 0.5f}, 60);
    // AddLabel made the box 1000 wide and 96 high; here it takes the button's own size. The
    // pointer needs no check because AddLabel always adds a RectTransform.
    caption.GetComponent<RectTransform>()->sizeDelta = {420.0f, 130.0f};
}

}  // namespace rr
