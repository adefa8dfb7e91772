/*
 * Builds a package in memory and writes it as the last step, so an error in the definition, a
 * drawing or the packing leaves the output untouched. Sprites are rendered, packed page by page
 * into atlases, copied into them and wrapped as frames that the clips then point to. The images,
 * sizes, placements and frames all run parallel to definition.sprites, and clips name their
 * sprites by that same index. Skipping or reordering an entry in one of these lists would attach
 * the wrong picture to a name.
 */
#include "tools/package_builder/PackageBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/assets/PackageFormat.h"
#include "platform/assets/PackageWriter.h"
#include "tools/package_builder/PackageDefinition.h"
#include "tools/package_builder/ShelfPacker.h"
#include "tools/package_builder/SvgRasterizer.h"

namespace rr {

bool PackageBuilder::Build(const std::filesystem::path& definitionFile,
                           const std::filesystem::path& contentRoot, const std::filesystem::path& output,
                           std::string& error) {
    PackageDefinition definition;
    if (!PackageDefinition::Load(definitionFile, definition, error)) {
        return false;
    }

    std::vector<SvgRasterizer::Image> images(definition.sprites.size());
    std::vector<ShelfPacker::Size> sizes;
    for (std::size_t i = 0; i < definition.sprites.size(); ++i) {
        const PackageDefinition::Sprite& sprite = definition.sprites[i];
        // World units become pixels here: a width of 1.5 at 100 pixels per unit gives 150. The
        // limit is tested on the double, before the cast to int in the Render call.
        double pixels = std::round(static_cast<double>(sprite.width) * definition.pixelsPerUnit);
        if (pixels > PackageFormat::kMaxAtlasSide) {
            error = "sprite \"" + sprite.name + "\" would be " + std::to_string(static_cast<long>(pixels)) +
                    " pixels wide, more than an atlas holds";
            return false;
        }
        // A very small sprite can round to 0 pixels, and max keeps it at 1.
        if (!SvgRasterizer::Render(contentRoot / sprite.svg, std::max(1, static_cast<int>(pixels)), images[i],
                                   error)) {
            error = "sprite \"" + sprite.name + "\": " + error;
            return false;
        }
        // Just the width is requested. The height comes back with the image, so it can be checked
        // only after rendering.
        if (images[i].height > PackageFormat::kMaxAtlasSide) {
            error = "sprite \"" + sprite.name + "\" would be " + std::to_string(images[i].height) +
                    " pixels tall, more than an atlas holds";
            return false;
        }
        sizes.push_back({images[i].width, images[i].height});
    }

    // Each page is packed on its own, its atlases after the pages before it.
    std::vector<std::string> pages;
    for (const PackageDefinition::Sprite& sprite : definition.sprites) {
        // Pages are kept in order of first appearance, which makes the atlas order follow the
        // definition. Sprites that give no page share the field's default and are packed together.
        if (std::find(pages.begin(), pages.end(), sprite.page) == pages.end()) {
            pages.push_back(sprite.page);
        }
    }
    std::vector<ShelfPacker::Placement> placements(sizes.size());
    std::vector<ShelfPacker::Size> atlasSizes;
    for (const std::string& page : pages) {
        std::vector<std::size_t> members;
        std::vector<ShelfPacker::Size> pageSizes;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (definition.sprites[i].page == page) {
                // Remembers which sprite each page-local entry stands for, because the packer sees
                // just this page's sizes.
                members.push_back(i);
                pageSizes.push_back(sizes[i]);
            }
        }
        std::vector<ShelfPacker::Placement> pagePlacements;
        std::vector<ShelfPacker::Size> pageAtlases;
        if (!ShelfPacker(kPadding, PackageFormat::kMaxAtlasSide)
                 .Pack(pageSizes, pagePlacements, pageAtlases, error)) {
            return false;
        }
        for (std::size_t k = 0; k < members.size(); ++k) {
            placements[members[k]] = pagePlacements[k];
            // Each Pack call numbers its atlases from 0. If earlier pages made 2 atlases, this
            // page's atlas 0 becomes 2. The page's own atlases may be appended only after this
            // loop, or the offset would be too large.
            placements[members[k]].atlas += atlasSizes.size();
        }
        atlasSizes.insert(atlasSizes.end(), pageAtlases.begin(), pageAtlases.end());
    }

    PackageWriter writer;
    std::vector<std::shared_ptr<Atlas>> atlases;
    for (const ShelfPacker::Size& size : atlasSizes) {
        auto atlas = std::make_shared<Atlas>();
        atlas->width = static_cast<std::uint16_t>(size.width);
        atlas->height = static_cast<std::uint16_t>(size.height);
        // All zero bytes means transparent, so the padding and unused space around the sprites
        // stay clear.
        atlas->rgba.assign(static_cast<std::size_t>(size.width) * size.height * 4, 0);
        atlases.push_back(atlas);
    }
    std::vector<SpriteFrameRef> frames;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const SvgRasterizer::Image& image = images[i];
        const ShelfPacker::Placement& place = placements[i];
        Atlas& atlas = *atlases[place.atlas];
        std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        for (int y = 0; y < image.height; ++y) {
            // Copied row by row because the atlas is usually wider than the image. A sprite placed
            // at (3, 2) in an atlas 64 wide starts at byte (2 * 64 + 3) * 4 = 524.
            std::size_t to = (static_cast<std::size_t>(place.y + y) * atlas.width + place.x) * 4;
            std::memcpy(atlas.rgba.data() + to, image.rgba.data() + y * rowBytes, rowBytes);
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = definition.sprites[i].name;
        // Frames on one atlas share it rather than holding pixels of their own.
        frame->atlas = atlases[place.atlas];
        frame->x = static_cast<std::uint16_t>(place.x);
        frame->y = static_cast<std::uint16_t>(place.y);
        frame->width = static_cast<std::uint16_t>(image.width);
        frame->height = static_cast<std::uint16_t>(image.height);
        frame->pivot = definition.sprites[i].pivot;
        frame->pixelsPerUnit = definition.pixelsPerUnit;
        frames.push_back(frame);
    }
    for (const auto& atlas : atlases) {
        writer.AddAtlas(atlas);
    }
    // Every sprite goes in, used by a clip or not: templates also pick sprites by name.
    for (const SpriteFrameRef& frame : frames) {
        writer.AddSprite(frame);
    }
    for (PackageDefinition::Clip& source : definition.clips) {
        // Moves the clip out of the definition. The sprite index list sits beside it in source and
        // is still intact for the loop below.
        auto clip = std::make_shared<AnimationClip>(std::move(source.clip));
        for (std::size_t sprite : source.sprites) {
            // The order must be kept, since the clip's sprite keys hold positions in this list.
            clip->sprites.push_back(frames[sprite]);
        }
        writer.AddClip(clip);
    }

    std::error_code ec;
    if (output.has_parent_path()) {
        // A failure here is not reported by itself. It surfaces when the writer cannot create the
        // file.
        std::filesystem::create_directories(output.parent_path(), ec);
    }
    return writer.Write(output, error);
}

}  // namespace rr
