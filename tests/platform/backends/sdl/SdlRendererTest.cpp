// The desktop renderer's fitting of the portrait play area into windows of any shape, on SDL's
// window-less video driver with its software renderer.
#include "platform/backends/sdl/SdlRenderer.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        renderer.Close();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A window of the given size showing the play area the game would choose for it.
    void Open(int w, int h, const std::filesystem::path& fonts = {}) {
        window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        area = Screen::FitPlayArea(w, h);
        ASSERT_TRUE(renderer.Open(window, area.width, area.height, false, log, fonts));
    }

    // One frame of the game's clear colour with a white square in its centre (or a white text
    // there), read back.
    std::vector<unsigned char> DrawAndRead(int& w, int& h, const std::string* text = nullptr,
                                           bool bold = false) {
        DrawList list;
        list.screenWidth = area.width;
        list.screenHeight = area.height;
        list.clearColor = {0.2f, 0.6f, 0.8f, 1.0f};
        UiDrawItem square;
        square.rect.min = {area.width / 2.0f - 20.0f, area.height / 2.0f - 20.0f};
        square.rect.size = {40.0f, 40.0f};
        if (text != nullptr) {
            square.kind = UiDrawItem::Kind::Text;
            square.text = text;
            square.fontPixels = 40.0f;
            square.wrap = false;
            square.bold = bold;
            square.rect.min = {0.0f, area.height / 2.0f - 30.0f};
            square.rect.size = {static_cast<float>(area.width), 60.0f};
        }
        list.ui.push_back(square);
        return DrawAndRead(list, w, h);
    }

    // Draws the list as one frame and reads it back, rows bottom up as in the screenshot's file.
    std::vector<unsigned char> DrawAndRead(const DrawList& list, int& w, int& h) {
        renderer.Draw(list, 1);
        auto file = folder / "shot.png";
        std::string error;
        EXPECT_TRUE(renderer.Screenshot(file, error)) << error;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
        if (data == nullptr) {
            ADD_FAILURE() << "the screenshot cannot be read";
            return {};
        }
        std::vector<unsigned char> rgb(data, data + static_cast<std::size_t>(w) * h * 3);
        stbi_image_free(data);
        return rgb;
    }

    // An opaque atlas, red where `red(x, y)` says and blue elsewhere.
    template <typename Red>
    static std::shared_ptr<Atlas> PaintedAtlas(int w, int h, Red red) {
        auto atlas = std::make_shared<Atlas>();
        atlas->width = w;
        atlas->height = h;
        atlas->rgba.resize(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool isRed = red(x, y);
                unsigned char* p = &atlas->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = isRed ? 255 : 0;
                p[2] = isRed ? 0 : 255;
                p[3] = 255;
            }
        }
        return atlas;
    }

    // A 64 px frame sliced at 16 px, drawn at half scale as a 200 px card at (100, 100); read back,
    // `red(x, yUp)` tells whether a screen pixel is red.
    struct Card {
        std::vector<unsigned char> rgb;
        int w = 0, h = 0;
        bool Red(int x, int yUp) const {
            const unsigned char* c = &rgb[(static_cast<std::size_t>(h - 1 - yUp) * w + x) * 3];
            return c[0] > 200 && c[2] < 60;
        }
    };
    template <typename Red>
    Card DrawSlicedCard(Red red, bool tileEdges) {
        // Kept for the fixture's life: the renderer keeps its texture by the atlas.
        SpriteFrame& frame = *cards.emplace_back(std::make_unique<SpriteFrame>());
        frame.name = "Card";
        frame.atlas = PaintedAtlas(64, 64, red);
        frame.width = frame.height = 64;
        DrawList list;
        list.screenWidth = area.width;
        list.screenHeight = area.height;
        UiDrawItem card;
        card.frame = &frame;
        card.type = ImageType::Sliced;
        card.sourceBorder = glm::vec4(16.0f);
        card.border = glm::vec4(8.0f);  // at a canvas scale of one half
        card.tileEdges = tileEdges;
        card.rect.min = {100.0f, 100.0f};
        card.rect.size = {200.0f, 200.0f};
        list.ui.push_back(card);
        Card read;
        read.rgb = DrawAndRead(list, read.w, read.h);
        return read;
    }

    Log log{false};
    SDL_Window* window = nullptr;
    SdlRenderer renderer;
    Screen area;
    std::filesystem::path folder = MakeTempFolder("rr-renderer");
    std::vector<std::unique_ptr<SpriteFrame>> cards;
};

TEST_F(SdlRendererTest, AWideWindowShowsThePlayAreaCentredOverABackdropAndMapsPointsIntoIt) {
    Open(1920, 1080);
    EXPECT_EQ(area.width, 603);
    EXPECT_EQ(area.height, 1072);
    int w = 0, h = 0;
    auto rgb = DrawAndRead(w, h);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    auto at = [&](int x, int y) { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; };
    // Drawn pixel for pixel, centred: the play area spans x 658..1261, y 4..1076.
    const unsigned char* inside = at(700, 100);
    EXPECT_NEAR(inside[0], 51, 3);
    EXPECT_NEAR(inside[2], 204, 3);
    const unsigned char* centre = at(960, 540);
    EXPECT_GT(centre[0], 240) << "the square in the middle of the play area";
    // Beside it a dimmed copy of the game's colours, not black.
    for (int x : {40, 1880}) {
        const unsigned char* side = at(x, 540);
        EXPECT_GT(side[2], 40) << x;
        EXPECT_LT(side[2], inside[2]) << x;
    }
    // The window's middle is the play area's middle; points beside it fall outside on their side.
    glm::vec2 middle = renderer.WindowToScreen(960.0f, 540.0f);
    EXPECT_NEAR(middle.x, 301.5f, 1.0f);
    EXPECT_NEAR(middle.y, 536.0f, 1.0f);
    glm::vec2 topLeft = renderer.WindowToScreen(658.0f, 4.0f);
    EXPECT_NEAR(topLeft.x, 0.0f, 1.0f);
    EXPECT_NEAR(topLeft.y, 1072.0f, 1.0f);
    EXPECT_LT(renderer.WindowToScreen(100.0f, 540.0f).x, 0.0f);
    EXPECT_GT(renderer.WindowToScreen(1800.0f, 540.0f).x, 603.0f);
}

TEST_F(SdlRendererTest, AResizedWindowScalesThePlayAreaAndKeepsItsShape) {
    Open(540, 960);
    int w = 0, h = 0;
    DrawAndRead(w, h);
    EXPECT_NEAR(renderer.WindowToScreen(270.0f, 480.0f).x, 270.0f, 1.0f);
    EXPECT_NEAR(renderer.WindowToScreen(0.0f, 0.0f).y, 960.0f, 1.0f);
    SDL_SetWindowSize(window, 1000, 1000);
    SDL_PumpEvents();
    auto rgb = DrawAndRead(w, h);
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 1000);
    // 540x960 shown 1000 high: 562.5 wide, centred.
    glm::vec2 middle = renderer.WindowToScreen(500.0f, 500.0f);
    EXPECT_NEAR(middle.x, 270.0f, 2.0f);
    EXPECT_NEAR(middle.y, 480.0f, 2.0f);
    EXPECT_NEAR(renderer.WindowToScreen(219.0f, 0.0f).x, 0.0f, 2.0f);
    const unsigned char* centre = &rgb[(500u * 1000u + 500u) * 3];
    EXPECT_GT(centre[0], 240);
}

// A window of the play area's own size is drawn straight into; another shape goes through the play
// area's texture, which is let go again when the window comes back. The capture is the play area's
// picture either way.
TEST_F(SdlRendererTest, OnlyAWindowOfAnotherShapeDrawsThroughAPlayAreaTexture) {
    Open(540, 960);
    for (auto [ww, wh, offScreen] :
         {std::tuple{540, 960, false}, std::tuple{1000, 1000, true}, std::tuple{540, 960, false}}) {
        SCOPED_TRACE(std::to_string(ww) + "x" + std::to_string(wh));
        SDL_SetWindowSize(window, ww, wh);
        SDL_PumpEvents();
        int w = 0, h = 0;
        auto rgb = DrawAndRead(w, h);
        ASSERT_EQ(w, ww);
        EXPECT_EQ(renderer.DrawsOffScreen(), offScreen);
        EXPECT_GT(rgb[(static_cast<std::size_t>(h / 2) * w + w / 2) * 3], 240) << "the square, mid window";
        Atlas captured;
        std::string error;
        ASSERT_TRUE(renderer.CapturePlayArea(captured, error)) << error;
        ASSERT_EQ(captured.width, 540);
        ASSERT_EQ(captured.height, 960);
        auto at = [&](int x, int y) { return &captured.rgba[(static_cast<std::size_t>(y) * 540 + x) * 4]; };
        EXPECT_GT(at(270, 480)[0], 240) << "the square, mid play area";
        EXPECT_NEAR(at(2, 2)[0], 51, 3) << "the clear colour in a corner";
        EXPECT_NEAR(at(537, 957)[2], 204, 3);
    }
}

TEST_F(SdlRendererTest, TextsAreDrawnWithTheGamesOwnFontsWhenTheSystemHasNone) {
    // A fontconfig that knows no font at all, as on a system without fonts installed.
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
    struct Restore {
        ~Restore() { unsetenv("FONTCONFIG_FILE"); }
    } restore;
    std::filesystem::path own = std::filesystem::path(RR_LOCALIZATION_DATA_DIR).parent_path() / "Fonts";
    const std::string latin = "Rillrunner", japanese = "タップしてスタート";
    for (const auto& [fonts, expectDrawn] : {std::pair(own, true), std::pair(folder / "none", false)}) {
        Open(540, 960, fonts);
        for (const std::string* text : {&latin, &japanese}) {
            int w = 0, h = 0;
            auto rgb = DrawAndRead(w, h, text);
            int white = 0;
            for (int y = 450; y < 510; ++y) {
                for (int x = 0; x < w; ++x) {
                    const unsigned char* c = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                    white += c[0] > 200 && c[1] > 200 && c[2] > 200 ? 1 : 0;
                }
            }
            EXPECT_EQ(white > 200, expectDrawn) << *text << " with fonts from " << fonts << ": " << white;
        }
        renderer.Close();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(SdlRendererTest, AnEnlargedTextShrinksBackToFitItsRectangleButNeverBelowItsOwnSize) {
    std::filesystem::path own = std::filesystem::path(RR_LOCALIZATION_DATA_DIR).parent_path() / "Fonts";
    Open(540, 960, own);
    const std::string words = "Reduced motion for calmer play";
    struct Case {
        const char* what;
        float own;       // the text's own size
        float enlarged;  // what the style asks for
        glm::vec2 box;   // its rectangle
        bool wrap;
        int expectAtLeast, expectAtMost;
        bool fits;
    };
    // The box heights are measured in units of the text's own line: 40 px words take about 1.2 of it.
    const Case cases[] = {
        {"room for the larger size", 40.0f, 50.0f, {900.0f, 90.0f}, false, 50, 50, true},
        {"too narrow on one line: back to what fits", 40.0f, 50.0f, {700.0f, 90.0f}, false, 40, 49, true},
        {"wrapped onto too many lines: back to what fits",
         40.0f,
         50.0f,
         {380.0f, 110.0f},
         true,
         40,
         49,
         true},
        {"not even its own size fits: its own size", 40.0f, 50.0f, {200.0f, 30.0f}, false, 40, 40, false},
        {"not enlarged: never shrunk", 40.0f, 40.0f, {200.0f, 30.0f}, false, 40, 40, false},
    };
    for (const Case& c : cases) {
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Text;
        item.text = &words;
        item.minFontPixels = c.own;
        item.fontPixels = c.enlarged;
        item.wrap = c.wrap;
        item.rect.size = c.box;
        int pixels = 0;
        const SdlTextCache::Entry* drawn = renderer.FitText(item, 1, pixels);
        ASSERT_NE(drawn, nullptr) << c.what;
        EXPECT_GE(pixels, c.expectAtLeast) << c.what;
        EXPECT_LE(pixels, c.expectAtMost) << c.what;
        bool fits = drawn->height <= c.box.y && (c.wrap || drawn->width <= c.box.x);
        EXPECT_EQ(fits, c.fits) << c.what << ": " << drawn->width << "x" << drawn->height;
    }
}

// A wrapped, outlined label whose words just fit one line: the rim, whose glyphs are wider by the
// outline, breaks where the words do, so no dark copy of the last word shows on a line of its own.
TEST_F(SdlRendererTest, AnOutlinedTextThatFitsOneLineHasNoRimOfAWordOnTheNextLine) {
    std::filesystem::path own = std::filesystem::path(RR_LOCALIZATION_DATA_DIR).parent_path() / "Fonts";
    Open(540, 960, own);
    const std::string words = "High contrast";
    UiDrawItem probe;
    probe.kind = UiDrawItem::Kind::Text;
    probe.text = &words;
    probe.fontPixels = 40.0f;
    probe.wrap = false;
    probe.rect.size = {540.0f, 60.0f};
    int pixels = 0;
    const SdlTextCache::Entry* line = renderer.FitText(probe, 1, pixels);
    ASSERT_NE(line, nullptr);
    int lineHeight = line->height;

    DrawList list;
    list.screenWidth = area.width;
    list.screenHeight = area.height;
    list.clearColor = {0.2f, 0.6f, 0.8f, 1.0f};
    UiDrawItem label = probe;
    label.wrap = true;
    label.alignment = TextAnchor::UpperCenter;
    label.rect.size = {static_cast<float>(line->width) + 2.0f, 300.0f};
    label.rect.min = {(area.width - label.rect.size.x) / 2.0f, 400.0f};
    label.outline = true;
    label.outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
    label.outlineWidth = 5.0f;
    list.ui.push_back(label);
    int w = 0, h = 0;
    auto rgb = DrawAndRead(list, w, h);
    // The rows of the box below the words' line and its rim (file rows run top down).
    int top = h - 700 + lineHeight + 12;
    int dark = 0;
    for (int y = top; y < h - 400; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* c = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            dark += c[0] < 60 && c[1] < 60 && c[2] < 60 ? 1 : 0;
        }
    }
    EXPECT_EQ(dark, 0);
}

// A centred text that wraps centres each of its lines, not just the block of them.
TEST_F(SdlRendererTest, EveryLineOfAWrappedCentredTextIsCentred) {
    std::filesystem::path own = std::filesystem::path(RR_LOCALIZATION_DATA_DIR).parent_path() / "Fonts";
    Open(540, 960, own);
    const std::string words = "Reduced motion for calmer play";
    DrawList list;
    list.screenWidth = area.width;
    list.screenHeight = area.height;
    list.clearColor = {0.2f, 0.6f, 0.8f, 1.0f};
    UiDrawItem label;
    label.kind = UiDrawItem::Kind::Text;
    label.text = &words;
    label.fontPixels = 40.0f;
    label.wrap = true;
    label.alignment = TextAnchor::MiddleCenter;
    label.rect = {{70.0f, 380.0f}, {400.0f, 200.0f}};
    list.ui.push_back(label);
    int w = 0, h = 0;
    auto rgb = DrawAndRead(list, w, h);
    // Each line of ink (rows of ink between blank rows): its leftmost and rightmost white pixels sit
    // as far from the box's middle.
    struct Band {
        int left = 1 << 20, right = -1;
    };
    std::vector<Band> lines;
    bool inLine = false;
    for (int y = h - 580; y < h - 380; ++y) {
        Band row;
        for (int x = 70; x < 470; ++x) {
            const unsigned char* c = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            if (c[0] > 200 && c[1] > 200 && c[2] > 200) {
                row.left = std::min(row.left, x);
                row.right = x;
            }
        }
        if (row.right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            lines.emplace_back();
            inLine = true;
        }
        lines.back().left = std::min(lines.back().left, row.left);
        lines.back().right = std::max(lines.back().right, row.right);
    }
    ASSERT_EQ(lines.size(), 2u);
    for (const Band& line : lines) {
        EXPECT_NEAR((line.left + line.right) / 2.0, 270.0, 10.0) << line.left << " to " << line.right;
    }
}

// A nine-sliced picture drawn at half its size (a canvas on a small screen) keeps its corners whole:
// the slices are cut at the border in the picture's own pixels, and drawn at the scaled border.
TEST_F(SdlRendererTest, ANineSlicedPictureAtAnyScaleIsCutAtItsOwnBorderAndKeepsItsCorners) {
    Open(540, 960);
    // Red corners of 16 px, blue everywhere else.
    const Card card =
        DrawSlicedCard([](int x, int y) { return (x < 16 || x >= 48) && (y < 16 || y >= 48); }, false);
    ASSERT_FALSE(card.rgb.empty());
    const int top = 299;  // the card's top row, y up
    EXPECT_TRUE(card.Red(103, top - 3)) << "the corner";
    EXPECT_TRUE(card.Red(296, 103)) << "the opposite corner";
    EXPECT_FALSE(card.Red(112, top - 3)) << "past the corner's 8 drawn pixels: the top edge";
    EXPECT_FALSE(card.Red(103, top - 12)) << "below the corner: the left edge";
    EXPECT_FALSE(card.Red(200, 200)) << "the middle";
}

// An atlas first drawn at half size goes to a texture of half its size; its frames still show their own
// pixels only, and a later draw at twice the size brings the full page.
TEST_F(SdlRendererTest, AnAtlasDrawnSmallerIsUploadedSmallerAndItsFramesStayApart) {
    Open(540, 960);
    auto atlas = PaintedAtlas(200, 100, [](int x, int) { return x < 100; });  // left frame red, right blue
    auto frameAt = [&](std::uint16_t x) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->atlas = atlas;
        frame->x = x;
        frame->width = frame->height = 100;
        return frame;
    };
    auto left = frameAt(0), right = frameAt(100);
    auto drawAndRead = [&](const SpriteFrame& frame, float size) {
        DrawList list;
        list.screenWidth = area.width;
        list.screenHeight = area.height;
        UiDrawItem image;
        image.frame = &frame;
        image.rect.min = {100.0f, 100.0f};
        image.rect.size = {size, size};
        list.ui.push_back(image);
        int w = 0, h = 0;
        std::vector<unsigned char> rgb = DrawAndRead(list, w, h);
        // The image's columns just inside its left and right edges, at mid height (y up from 100).
        auto at = [&](int x) {
            const unsigned char* c =
                &rgb[(static_cast<std::size_t>(h - 1 - (100 + static_cast<int>(size) / 2)) * w + x) * 3];
            return std::array<int, 3>{c[0], c[1], c[2]};
        };
        return std::pair{at(101), at(98 + static_cast<int>(size))};
    };
    for (const auto& [frame, size, redWanted] :
         {std::tuple{right.get(), 50.0f, false}, std::tuple{left.get(), 50.0f, true},
          std::tuple{right.get(), 200.0f, false}}) {
        SCOPED_TRACE(std::to_string(size) + (redWanted ? " left" : " right"));
        auto [first, last] = drawAndRead(*frame, size);
        for (const std::array<int, 3>& c : {first, last}) {
            EXPECT_NEAR(c[0], redWanted ? 255 : 0, 8) << "no colour of the neighbouring frame at the edges";
            EXPECT_NEAR(c[2], redWanted ? 0 : 255, 8);
        }
    }
}

// An atlas not drawn for five seconds of frames is let go; the one still drawn is kept, and the one let
// go shows its own pixels again when it is next drawn.
TEST_F(SdlRendererTest, AnAtlasNotDrawnForAWhileIsLetGoAndComesBackWhenDrawnAgain) {
    Open(540, 960);
    auto frameOf = [](std::shared_ptr<Atlas> atlas) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->atlas = std::move(atlas);
        frame->width = frame->height = 16;
        return frame;
    };
    auto kept = frameOf(PaintedAtlas(16, 16, [](int, int) { return false; }));
    auto passing = frameOf(PaintedAtlas(16, 16, [](int, int) { return true; }));
    auto draw = [&](std::int64_t frame, bool withPassing) {
        DrawList list;
        list.screenWidth = area.width;
        list.screenHeight = area.height;
        UiDrawItem image;
        image.rect.size = {40.0f, 40.0f};
        image.frame = kept.get();
        list.ui.push_back(image);
        if (withPassing) {
            image.frame = passing.get();
            image.rect.min = {100.0f, 100.0f};
            list.ui.push_back(image);
        }
        renderer.Draw(list, frame);
    };
    draw(1, true);
    EXPECT_EQ(renderer.AtlasTextures(), 2u);
    for (std::int64_t frame = 2; frame <= 300; ++frame) {
        draw(frame, false);
    }
    EXPECT_EQ(renderer.AtlasTextures(), 2u) << "not yet five seconds";
    draw(302, false);
    EXPECT_EQ(renderer.AtlasTextures(), 1u);
    draw(303, true);
    EXPECT_EQ(renderer.AtlasTextures(), 2u);
    Atlas captured;
    std::string error;
    ASSERT_TRUE(renderer.CapturePlayArea(captured, error)) << error;
    const unsigned char* c = &captured.rgba[(static_cast<std::size_t>(960 - 120) * 540 + 120) * 4];
    EXPECT_GT(c[0], 240) << "the atlas drawn again shows its red";
    EXPECT_LT(c[2], 20);
}

// A panel's edges either stretch their slice or repeat it: repeated, a dash drawn in the slice keeps
// its length whatever the panel's size, and the edge holds a whole number of slices.
TEST_F(SdlRendererTest, TiledEdgesRepeatTheirSliceWholeWhereStretchedEdgesDrawItOnce) {
    Open(540, 960);
    // The top and the left edge's middle slices (32 px) begin with a red dash of 8 px; all else is blue.
    auto dash = [](int x, int y) { return (y < 16 && x >= 16 && x < 24) || (x < 16 && y >= 16 && y < 24); };
    struct Case {
        bool tiled;
        int dashes;        // along each edge of 184 drawn pixels: slices of 16 px, 12 of them
        float dashLength;  // drawn pixels
    };
    for (Case c : {Case{false, 1, 46.0f}, Case{true, 12, 184.0f / 12.0f / 4.0f}}) {
        SCOPED_TRACE(c.tiled ? "tiled" : "stretched");
        const Card card = DrawSlicedCard(dash, c.tiled);
        ASSERT_FALSE(card.rgb.empty());
        // Red runs along the top edge (left to right) and the left edge (top down).
        auto runs = [&](auto at) {
            std::vector<int> lengths;
            bool in = false;
            for (int i = 0; i < 184; ++i) {
                bool r = at(i);
                if (r && !in) {
                    lengths.push_back(0);
                }
                if (r) {
                    ++lengths.back();
                }
                in = r;
            }
            return lengths;
        };
        const int top = 299;  // the card's top row, y up
        for (const auto& lengths : {runs([&](int i) { return card.Red(108 + i, top - 3); }),
                                    runs([&](int i) { return card.Red(103, top - 8 - i); })}) {
            ASSERT_EQ(static_cast<int>(lengths.size()), c.dashes);
            for (int length : lengths) {
                EXPECT_NEAR(static_cast<float>(length), c.dashLength, 3.0f)
                    << "blurred a pixel or so at each end";
            }
        }
    }
}

// Chinese and Japanese have no bold font file of their own: a bold label is drawn thicker all the same.
TEST_F(SdlRendererTest, BoldTextInEveryScriptIsDrawnThickerThanItsRegularFace) {
    std::filesystem::path own = std::filesystem::path(RR_LOCALIZATION_DATA_DIR).parent_path() / "Fonts";
    Open(540, 960, own);
    // The ink of a white label on the game's water, counted in its row of the screen.
    auto ink = [&](const std::string& words, bool bold) {
        int w = 0, h = 0;
        auto rgb = DrawAndRead(w, h, &words, bold);
        int white = 0;
        for (int y = 440; y < 520; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* c = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                white += c[0] > 200 && c[1] > 200 && c[2] > 200 ? 1 : 0;
            }
        }
        return white;
    };
    for (const std::string words : {"Tap to start", "タップしてスタート", "点击开始"}) {
        int regular = ink(words, false);
        EXPECT_GT(regular, 200) << words;
        EXPECT_GT(ink(words, true), regular * 11 / 10) << words;
    }
}

}  // namespace
}  // namespace rr::test
