/*
 * Paints whole pictures in layers, back to front, from named sections of settings files. The night
 * screens share sky, stars, moon and ridges, and the end screens put their own features between or
 * over such layers. Soft edges come from comparing a strength with the `bayer4` threshold at each
 * pixel, which picks one listed colour or another instead of blending. Random placement starts
 * from seeds in the settings and depends on the order of the draws, so an added draw shifts those
 * that follow. Explosion strips and the contact sheet arrange many small cells in one image.
 */
#include "scenes.h"

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "settings.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Column -1 becomes 639 and column 640 becomes 0, so shapes crossing one side continue on the
// other.
int wrapX(int x) { return ((x % kScreenWidth) + kScreenWidth) % kScreenWidth; }

// A dithered vertical gradient through `ramp`, each colour pure at its stop.
void paintSky(Image& image, const std::vector<Rgb>& ramp, const Settings& s) {
    // One stop per ramp colour, as a pixel row. They must rise, and there must be at least two,
    // since each row is placed between a pair.
    std::vector<double> stops;
    for (std::size_t i = 0; i < ramp.size(); ++i) stops.push_back(s.number("sky_stops", i));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The search halts at the last pair, so `stops[i + 1]` exists even for rows below the
            // final stop.
            std::size_t i = 0;
            while (i + 2 < stops.size() && y >= stops[i + 1]) ++i;
            // Clamping keeps rows outside the stops at the first or last colour. A row a quarter
            // of the way between two stops has t = 0.25 and takes the lower colour where the
            // threshold is under 0.25.
            const double t = std::clamp((y - stops[i]) / (stops[i + 1] - stops[i]), 0.0, 1.0);
            image.set(x, y, t > bayer4(x, y) ? ramp[i + 1] : ramp[i]);
        }
}

void paintStars(Image& image, const Settings& s) {
    SplitMix random(static_cast<std::uint64_t>(s.integer("seed")));
    const auto colours = s.colours("star_colours");
    const int count = s.integer("stars"), top = s.integer("star_band", 0), bottom = s.integer("star_band", 1);
    for (int i = 0; i < count; ++i) {
        // Separate declarators are evaluated left to right, so x is drawn before y on any
        // compiler. The band's bottom row is excluded and must be greater than its top, as `below`
        // divides by the difference.
        const int x = random.below(kScreenWidth), y = top + random.below(bottom - top);
        const int shade = random.below(static_cast<int>(colours.size()));
        image.set(x, y, colours[static_cast<std::size_t>(shade)]);
        // The brightest few get a small cross, wrapped so the tile stays seamless.
        if (shade + 1 == static_cast<int>(colours.size()) && random.below(3) == 0) {
            // The second to last colour, so the list needs two or more. The roll of one in three
            // is drawn just for stars of the last colour, because `&&` stops early for the others.
            const Rgb glow = colours[colours.size() - 2];
            image.set(wrapX(x - 1), y, glow), image.set(wrapX(x + 1), y, glow);
            image.set(x, y - 1, glow), image.set(x, y + 1, glow);
        }
    }
}

void paintMoon(Image& image, const Settings& s) {
    if (!s.has("moon")) return;
    const double x = s.number("moon", 0), y = s.number("moon", 1), r = s.number("moon", 2);
    const Rgb glow = s.colour("moon_colours", 0), body = s.colour("moon_colours", 1), light = s.colour("moon_colours", 2);
    // A dithered halo, then the disc with a lit rim and a few darker seas.
    for (int py = static_cast<int>(y - r * 2); py <= y + r * 2; ++py)
        for (int px = static_cast<int>(x - r * 2); px <= x + r * 2; ++px) {
            // Measured from the pixel's centre in moon radii: 1 at the rim, 2 where the halo ends.
            const double d = std::hypot(px + 0.5 - x, py + 0.5 - y) / r;
            // The halo's strength falls from 0.45 at the rim to 0 at two radii; halfway, at 1.5,
            // it is 0.225.
            if (d > 1.0 && d < 2.0 && (2.0 - d) * 0.45 > bayer4(px, py)) image.set(wrapX(px), py, glow);
        }
    image.fillEllipse(x, y, r, r, body);
    // Shifting the lit disc up and left leaves a crescent of the body colour at the lower right.
    // The seas after it reuse that body colour.
    image.fillEllipse(x - r * 0.18, y - r * 0.18, r * 0.82, r * 0.82, light);
    image.fillEllipse(x + r * 0.25, y - r * 0.1, r * 0.22, r * 0.2, body);
    image.fillEllipse(x - r * 0.3, y + r * 0.35, r * 0.18, r * 0.15, body);
    image.fillEllipse(x + r * 0.05, y + r * 0.45, r * 0.12, r * 0.1, body);
}

// Ridges of hills from far to near, each a periodic noise line filled down to the bottom, with
// an optional row of pines and a dithered haze along its foot.
void paintRidges(Image& image, const Settings& s) {
    // Counting stops at the first missing number, so a gap in the settings hides the ridges after
    // it. Higher numbers are painted later and cover lower ones.
    for (int n = 1; s.has("ridge" + std::to_string(n)); ++n) {
        const std::string key = "ridge" + std::to_string(n);
        const double base = s.number(key, 0), height = s.number(key, 1);
        // Must be at least 4, because the finer layer divides by `cell / 4`. For a seamless tile
        // both sizes must divide the screen width: 80 and 20 give 8 and 32 cells across 640.
        const int cell = s.integer(key, 2);
        const auto seed = static_cast<std::uint32_t>(s.integer(key, 3));
        const Rgb colour = s.colour(key, 4);
        std::vector<int> top(kScreenWidth);
        for (int x = 0; x < kScreenWidth; ++x) {
            // The weights add up to 1, so h stays in [0, 1). The fixed second coordinate reads a
            // single line out of the noise, and the next seed keeps the fine layer from echoing
            // the coarse one.
            const double h = valueNoise(x, 0.5, cell, seed, kScreenWidth) * 0.7 + valueNoise(x, 0.5, cell / 4, seed + 1, kScreenWidth) * 0.3;
            // Rows count downwards, so height is subtracted: base 300, height 100 and h 0.5 put
            // the ridge line at 250.
            top[static_cast<std::size_t>(x)] = static_cast<int>(base - height * h);
        }
        // Goes before the hill's fill, which covers the haze below the ridge line and leaves it
        // showing over the dips.
        if (s.has(key + "_haze")) {
            const Rgb haze = s.colour(key + "_haze", 0);
            const double depth = s.number(key + "_haze", 1);
            for (int x = 0; x < kScreenWidth; ++x)
                for (int y = static_cast<int>(base - depth); y < base + depth; ++y) {
                    // Half strength on the base row, fading to nothing `depth` rows away; with
                    // depth 20, ten rows off gives 0.25.
                    const double strength = 0.5 * (1.0 - std::abs(y - base) / depth);
                    if (strength > bayer4(x, y)) image.set(x, y, haze);
                }
        }
        for (int x = 0; x < kScreenWidth; ++x)
            for (int y = top[static_cast<std::size_t>(x)]; y < image.height(); ++y) image.set(x, y, colour);
        if (s.has(key + "_pines")) {
            // A generator of its own, so changing the pines of one ridge moves neither the stars
            // nor the other ridges' pines.
            SplitMix random(seed);
            const int count = s.integer(key + "_pines", 0), low = s.integer(key + "_pines", 1), high = s.integer(key + "_pines", 2);
            for (int i = 0; i < count; ++i) {
                // The + 1 lets a tree reach `high` itself.
                const int x = random.below(kScreenWidth), h = low + random.below(high - low + 1);
                // Two rows below the ridge line, so that the tree is rooted in the hill even where
                // the ground slopes.
                const int foot = top[static_cast<std::size_t>(x)] + 2;
                for (int dy = 0; dy < h; ++dy) {
                    // Tiers of branches: each a little wider than the one above, saw-toothed.
                    const int half = (dy * 2 / 5) - (dy % 5 == 0 ? 1 : 0) + 1;
                    // From the tip down, half-widths run 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4: each
                    // fifth row is held back by one pixel, which notches the outline.
                    for (int dx = -half; dx <= half; ++dx) image.set(wrapX(x + dx), foot - h + dy, colour);
                }
                image.fillRect(wrapX(x), foot, 1, 3, colour);
            }
        }
    }
}

// The ridges come last because their solid fill must hide stars and moon that fall behind a hill.
Image paintNight(const ArtKit& kit, const std::string& section) {
    const Settings s(kit.scenes, section, &kit.palette);
    Image image(kScreenWidth, kScreenHeight);
    paintSky(image, s.colours("sky"), s);
    paintStars(image, s);
    paintMoon(image, s);
    paintRidges(image, s);
    return image;
}

// A dithered dark band over a strip, so that text drawn there reads on any scenery.
void calmBand(Image& image, int top, int bottom, Rgb colour, int fade) {
    for (int y = top - fade; y < bottom + fade; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Dividing by `fade + 1` keeps the fading rows strictly between 0 and 1: with a fade
            // of 4, they go 0.2, 0.4, 0.6, 0.8 towards the band, and mirror that below it.
            const double inside = y < top ? 1.0 - (top - y) / static_cast<double>(fade + 1)
                                : y >= bottom ? 1.0 - (y - bottom + 1) / static_cast<double>(fade + 1) : 1.0;
            if (inside > bayer4(x, y)) image.set(x, y, colour);
        }
}

// A sprite reduced to one dark colour, keeping only the listed colours (glowing eyes).
Image silhouette(const Image& sprite, Rgb dark, const std::vector<Rgb>& keep) {
    Image out = sprite;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // Skipping see-through pixels preserves the sprite's outline; darkening them would
            // give a solid rectangle.
            if (!out.opaque(x, y)) continue;
            if (std::find(keep.begin(), keep.end(), out.at(x, y)) == keep.end()) out.set(x, y, dark);
        }
    return out;
}

void placeSprite(Image& image, const ArtKit& kit, const Settings& s, const std::string& key) {
    // The words are picture name, x, y, scale and, optionally, "flip"; any other fifth word has no
    // effect.
    const auto& w = s.words(key);
    const Image& sprite = kit.sprites.picture(w.at(0));
    const int x = s.integer(key, 1), y = s.integer(key, 2), scale = s.integer(key, 3);
    const bool flip = w.size() > 4 && w[4] == "flip";
    image.blit(flip ? sprite.flippedX() : sprite, x, y, scale);
}

// Numbered from 1 without gaps, like the ridges; a later sprite is drawn over an earlier one.
void placeSprites(Image& image, const ArtKit& kit, const Settings& s) {
    for (int n = 1; s.has("sprite" + std::to_string(n)); ++n) placeSprite(image, kit, s, "sprite" + std::to_string(n));
}

// Big letters: a drop shadow, a thick ink outline, then a fill that runs through `ramp` from top
// to bottom with a dithered step between colours.
void paintLogo(Image& image, const ArtKit& kit, const Settings& s) {
    const std::string text = [&] {
        std::string t;
        for (const auto& w : s.words("logo_text")) t += (t.empty() ? "" : " ") + w;
        return t;
    }();
    const int scale = s.integer("logo", 0), y = s.integer("logo", 1), outline = s.integer("logo", 2);
    const int width = kit.font.measure(text, scale);
    const int x = (kScreenWidth - width) / 2;
    const auto ramp = s.colours("logo_ramp");
    const Rgb ink = s.colour("logo_ink"), shadow = s.colour("logo_shadow");
    // The letters are drawn once into a mask, and shadow, outline and fill all take their shape
    // from it.
    Image mask(kScreenWidth, kScreenHeight);
    const Rgb on{255, 255, 255};
    kit.font.draw(mask, x, y, text, on, scale);
    const int height = kit.font.height() * scale;
    // Paints the whole mask shifted by an offset, so repeated calls with neighbouring offsets
    // thicken the letters.
    auto stamp = [&](int dx, int dy, Rgb c) {
        for (int py = 0; py < mask.height(); ++py)
            for (int px = 0; px < mask.width(); ++px)
                if (mask.at(px, py) == on) image.set(px + dx, py + dy, c);
    };
    // Stamping each diagonal step, not just the last, joins the shadow to the letters. It runs
    // three steps past the outline's width, since the ink painted next covers the nearer part.
    for (int d = 1; d <= outline + 3; ++d) stamp(d, d, shadow);
    // The extra 1 in the limit rounds the corners: for an outline of 2 the limit is 5, so offset
    // (1, 2) is stamped and (2, 2), at 8, is not.
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
            if (dx * dx + dy * dy <= outline * outline + 1) stamp(dx, dy, ink);
    // The lit edge is `scale / 2` rows deep: at scale 6, the top three rows of a stroke take the
    // light colour in place of the ramp.
    for (int py = 0; py < mask.height(); ++py)
        for (int px = 0; px < mask.width(); ++px) {
            if (!(mask.at(px, py) == on)) continue;
            // Maps the letter's height onto the ramp: halfway down with four colours, t = 1.5,
            // which mixes the second and third.
            const double t = std::clamp((py - y) / static_cast<double>(height) * (ramp.size() - 1), 0.0, ramp.size() - 1.0);
            const auto i = static_cast<std::size_t>(t);
            // Halving the coordinates makes the dither grain two pixels wide, in keeping with the
            // large letters. The size test keeps the last colour from reaching past the ramp.
            const bool next = i + 1 < ramp.size() && (t - i) > bayer4(px / 2, py / 2);
            Rgb c = ramp[next ? i + 1 : i];
            // A lit upper edge on every letter stroke.
            if (!(mask.at(px, py - scale / 2) == on)) c = s.colour("logo_light");
            image.set(px, py, c);
        }
}

void paintSubtitle(Image& image, const ArtKit& kit, const Settings& s) {
    if (!s.has("subtitle")) return;
    std::string text;
    for (const auto& w : s.words("subtitle_text")) text += (text.empty() ? "" : " ") + w;
    const int scale = s.integer("subtitle", 0), y = s.integer("subtitle", 1);
    const int x = (kScreenWidth - kit.font.measure(text, scale)) / 2;
    // The shadow lies one font pixel down and right, and goes first so that the text covers it.
    kit.font.draw(image, x + scale, y + scale, text, s.colour("subtitle_colours", 0), scale);
    kit.font.draw(image, x, y, text, s.colour("subtitle_colours", 1), scale);
}

void paintRays(Image& image, const Settings& s) {
    if (!s.has("rays")) return;
    const double cx = s.number("rays", 0), cy = s.number("rays", 1);
    const int count = s.integer("rays", 2);
    const double strength = s.number("rays", 3);
    const Rgb c = s.colour("ray_colour");
    for (int y = 0; y < static_cast<int>(cy); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double a = std::atan2(y + 0.5 - cy, x + 0.5 - cx);
            // Swings between 0 and 1 `count` times in a full turn; only rows above the centre are
            // painted, so about half the beams show.
            const double beam = 0.5 + 0.5 * std::cos(a * count);
            // Reaches zero 420 pixels from the centre and is negative beyond, which ends the rays.
            const double fall = 1.0 - std::hypot(x - cx, y - cy) / 420.0;
            // The cut at 0.75 keeps a third of each swing as a beam, and the factor 4 stretches
            // the remaining quarter back to 0 to 1.
            if (beam > 0.75 && fall * strength * (beam - 0.75) * 4 > bayer4(x, y)) image.set(x, y, c);
        }
}

}  // namespace

Image paintBackground(const ArtKit& kit) { return paintNight(kit, "back"); }

Image paintTitle(const ArtKit& kit) {
    Image image = paintNight(kit, "title");
    const Settings s(kit.scenes, "title", &kit.palette);
    placeSprites(image, kit, s);
    paintLogo(image, kit, s);
    paintSubtitle(image, kit, s);
    // Painted last, over everything in its rows, so the settings must keep those rows clear of the
    // logo and subtitle.
    calmBand(image, s.integer("calm", 0), s.integer("calm", 1), s.colour("calm_colour"), 4);
    return image;
}

Image paintClear(const ArtKit& kit) {
    Image image(kScreenWidth, kScreenHeight);
    const Settings s(kit.scenes, "clear", &kit.palette);
    paintSky(image, s.colours("sky"), s);
    paintStars(image, s);
    paintRays(image, s);
    if (s.has("sun")) {
        const double x = s.number("sun", 0), y = s.number("sun", 1), r = s.number("sun", 2);
        image.fillEllipse(x, y, r + 6, r + 6, s.colour("sun_colours", 0));
        image.fillEllipse(x, y, r, r, s.colour("sun_colours", 1));
        image.fillEllipse(x - r * 0.15, y - r * 0.15, r * 0.8, r * 0.8, s.colour("sun_colours", 2));
    }
    // After the sun, so that hills can cover its lower part.
    paintRidges(image, s);
    placeSprites(image, kit, s);
    return image;
}

Image paintFailed(const ArtKit& kit) {
    Image image(kScreenWidth, kScreenHeight);
    const Settings s(kit.scenes, "failed", &kit.palette);
    paintSky(image, s.colours("sky"), s);
    paintStars(image, s);
    paintMoon(image, s);
    // The demon lord looms over the hills as a shadow with burning eyes.
    const auto& looming = s.words("looming");
    const Image shadow = silhouette(kit.sprites.picture(looming.at(0)), s.colour("looming_colour"), s.colours("looming_keep"));
    // Placed before the ridges so that their fill hides whatever part of the figure reaches below
    // the ridge line.
    image.blit(shadow, s.integer("looming", 1), s.integer("looming", 2), s.integer("looming", 3));
    paintRidges(image, s);
    placeSprites(image, kit, s);
    return image;
}

Image paintExplosionStrip(const ArtKit& kit, const std::string& section) {
    const Settings s(kit.explosions, section, &kit.palette);
    const int cell = s.integer("cell"), across = s.integer("grid", 0), down = s.integer("grid", 1);
    const auto ramp = s.colours("ramp");  // hottest first
    const auto smoke = s.colours("smoke");
    const auto sparks = s.colours("sparks");
    const auto seed = static_cast<std::uint32_t>(s.integer("seed"));
    Image strip(cell * across, cell * down);
    const int cells = across * down;
    // Cells run left to right, then down: with 4 across, cell 5 is column 1, row 1. The radius,
    // heat, density and spark reach lists are indexed by cell and need a value for each.
    for (int k = 0; k < cells; ++k) {
        const int ox = (k % across) * cell, oy = (k / across) * cell;
        // A share of half the cell: 0.5 in a 32-pixel cell gives a radius of 8.
        const double radius = s.number("radius", static_cast<std::size_t>(k)) * cell / 2;
        const double heat = s.number("heat", static_cast<std::size_t>(k));      // 1 white-hot, 0 all smoke
        const double density = s.number("density", static_cast<std::size_t>(k));  // share of the disc still filled
        const double c = cell / 2.0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // Sampling the same noise a few pixels further on in each cell makes the ragged
                // edge drift between frames instead of jumping. Subtracting 0.5 lets it push the
                // edge both ways, by up to 0.225 of the radius.
                const double n = valueNoise(x + k * 7, y + k * 3, std::max(2, cell / 8), seed) - 0.5;
                const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / radius + n * 0.45;
                if (d > 1.0) continue;
                // Here the seed changes with the cell, so the holes form anew in each frame.
                const double puff = valueNoise(x, y, std::max(2, cell / 6), seed + 9 + static_cast<std::uint32_t>(k));
                if (puff * 0.6 + bayer4(x, y) * 0.4 > density) continue;
                // Hot in the middle, cooling to the rim; cooler overall as the cells go on.
                const double t = std::clamp((1.0 - d) * heat * 1.6, 0.0, 0.999);
                Rgb colour;
                if (t > 0.12) {
                    // Runs the ramp backwards, as its first colour is the hottest: with five
                    // colours, t = 0.2 gives 3.2, and the dither may lift that to the last, index
                    // 4.
                    const double r = (1.0 - t) * (ramp.size() - 1);
                    colour = ramp[std::min(ramp.size() - 1, static_cast<std::size_t>(r + bayer4(x, y) * 0.9))];
                } else {
                    colour = smoke[std::min(smoke.size() - 1, static_cast<std::size_t>(d * smoke.size()))];
                }
                strip.set(ox + x, oy + y, colour);
            }
        // Sparks flying outwards, further each cell.
        SplitMix random(seed + 77);
        // The generator above restarts from the same seed in each cell, so spark i keeps its angle
        // and speed and moves along one line as the reach grows.
        const int count = s.integer("spark_count");
        const double reach = s.number("spark_reach", static_cast<std::size_t>(k)) * c;
        for (int i = 0; i < count && reach > 0; ++i) {
            const double a = random.unit() * 2 * kPi, speed = 0.6 + random.unit() * 0.4;
            const int x = static_cast<int>(c + std::cos(a) * reach * speed), y = static_cast<int>(c + std::sin(a) * reach * speed);
            // Sparks that would touch the cell's border are dropped, which keeps them out of the
            // neighbouring frame.
            if (x >= 1 && y >= 1 && x < cell - 1 && y < cell - 1)
                strip.set(ox + x, oy + y, sparks[static_cast<std::size_t>(i) % sparks.size()]);
        }
    }
    return strip;
}

Image paintContactSheet(const ArtKit& kit, const std::vector<SheetEntry>& entries) {
    constexpr int kScale = 2, kMargin = 12, kWidth = 1200;
    // Six spare pixels: three between picture and text, three below the text.
    const int label = kit.font.height() + 6;
    // Lay the entries out in rows, left to right.
    struct Spot { int x, y; };
    std::vector<Spot> spots;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const SheetEntry& e : entries) {
        // The wider of picture and label decides, so that a long name does not run into the next
        // entry.
        const int w = std::max(e.image->width() * kScale, kit.font.measure(e.name)), h = e.image->height() * kScale + label;
        // Starts a new row below the tallest entry of the current one.
        if (x + w > kWidth - kMargin) x = kMargin, y += rowHeight + kMargin, rowHeight = 0;
        spots.push_back({x, y});
        x += w + kMargin;
        rowHeight = std::max(rowHeight, h);
    }
    // The sheet's height is known only after the layout, hence the separate pass; spot i belongs
    // to entry i.
    Image sheet(kWidth, y + rowHeight + kMargin, kit.palette.colour("night1"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Image& image = *entries[i].image;
        const Spot at = spots[i];
        // See-through pixels show as a checkerboard, so the outline of each sprite is plain.
        for (int py = 0; py < image.height() * kScale; ++py)
            for (int px = 0; px < image.width() * kScale; ++px)
                sheet.set(at.x + px, at.y + py, ((px / 4 + py / 4) & 1) ? kit.palette.colour("night2") : kit.palette.colour("night3"));
        sheet.blit(image, at.x, at.y, kScale);
        kit.font.draw(sheet, at.x, at.y + image.height() * kScale + 3, entries[i].name, kit.palette.colour("grey4"));
    }
    return sheet;
}

}  // namespace assetgen
