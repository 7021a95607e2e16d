// The asset catalogue: every file the game loads, how it is loaded and where its handle goes, in
// loading order. The game's start-up, the tests, the art and sound generator and the scripts all
// take their file names from this one table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "assets.h"

enum class AssetKind : std::uint8_t { Image, Strip, Sound };

// How a strip is cut: cells numbered row by row from the top, left to right within a row.
struct StripCut {
    std::int32_t cells = 0;
    std::int32_t across = 0;
    std::int32_t down = 0;
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
};

struct CatalogueEntry {
    const char* file;  // relative to the working folder, with the game's '\' separator
    AssetKind kind;
    // Where the handle goes; a strip's cells go to consecutive handles from here on.
    std::int32_t* (*handle)(Assets&);
    StripCut cut{};           // strips only
    std::int32_t buffers = 0;  // sounds only: how many times one sound can be heard at once
    std::int32_t volume = 0;   // sounds only: 0 silent to 255 full
};

// Every sound can be heard up to three times at once; the two pick-up sounds stand out.
inline constexpr std::int32_t kSoundBuffers = 3;
inline constexpr std::int32_t kEffectVolume = 15;
inline constexpr std::int32_t kPickUpVolume = 31;

// clang-format off
inline constexpr std::array kAssetCatalogue{
    CatalogueEntry{"graphic\\タイトル画面.png",       AssetKind::Image, [](Assets& a) { return &a.titleScreen; }},
    CatalogueEntry{"graphic\\clear.png",              AssetKind::Image, [](Assets& a) { return &a.clearScreen; }},
    CatalogueEntry{"graphic\\failed.png",             AssetKind::Image, [](Assets& a) { return &a.failedScreen; }},
    CatalogueEntry{"graphic\\back.png",               AssetKind::Image, [](Assets& a) { return &a.play.background; }},
    CatalogueEntry{"graphic\\tirpa.png",              AssetKind::Image, [](Assets& a) { return &a.play.archer; }},
    CatalogueEntry{"graphic\\akuma1_1.png",           AssetKind::Image, [](Assets& a) { return &a.play.enemies[1][0]; }},
    CatalogueEntry{"graphic\\akuma2_1.png",           AssetKind::Image, [](Assets& a) { return &a.play.enemies[2][0]; }},
    CatalogueEntry{"graphic\\akuma3_1.png",           AssetKind::Image, [](Assets& a) { return &a.play.enemies[3][0]; }},
    CatalogueEntry{"graphic\\heart_2.png",            AssetKind::Image, [](Assets& a) { return &a.play.enemies[4][0]; }},
    CatalogueEntry{"graphic\\Ghost_1.png",            AssetKind::Image, [](Assets& a) { return &a.play.enemies[5][0]; }},
    CatalogueEntry{"graphic\\akuma1_2.png",           AssetKind::Image, [](Assets& a) { return &a.play.enemies[1][1]; }},
    CatalogueEntry{"graphic\\akuma2_2.png",           AssetKind::Image, [](Assets& a) { return &a.play.enemies[2][1]; }},
    CatalogueEntry{"graphic\\akuma3_2.png",           AssetKind::Image, [](Assets& a) { return &a.play.enemies[3][1]; }},
    // The heart has one picture, loaded a second time into a handle of its own.
    CatalogueEntry{"graphic\\heart_2.png",            AssetKind::Image, [](Assets& a) { return &a.play.enemies[4][1]; }},
    CatalogueEntry{"graphic\\Ghost_2.png",            AssetKind::Image, [](Assets& a) { return &a.play.enemies[5][1]; }},
    CatalogueEntry{"graphic\\boss_1.png",             AssetKind::Image, [](Assets& a) { return &a.play.boss[0]; }},
    CatalogueEntry{"graphic\\boss_2.png",             AssetKind::Image, [](Assets& a) { return &a.play.boss[1]; }},
    CatalogueEntry{"graphic\\boss_3.png",             AssetKind::Image, [](Assets& a) { return &a.play.boss[2]; }},
    CatalogueEntry{"graphic\\tirpa_ya.png",           AssetKind::Image, [](Assets& a) { return &a.play.projectiles[0]; }},
    CatalogueEntry{"graphic\\akuma_1_tama.png",       AssetKind::Image, [](Assets& a) { return &a.play.projectiles[1]; }},
    CatalogueEntry{"graphic\\akuma_2_tama.png",       AssetKind::Image, [](Assets& a) { return &a.play.projectiles[2]; }},
    CatalogueEntry{"graphic\\akuma_3_tama.png",       AssetKind::Image, [](Assets& a) { return &a.play.projectiles[3]; }},
    CatalogueEntry{"graphic\\ghost_tama.png",         AssetKind::Image, [](Assets& a) { return &a.play.projectiles[5]; }},
    CatalogueEntry{"graphic\\zangeki.png",            AssetKind::Image, [](Assets& a) { return &a.play.projectiles[6]; }},
    CatalogueEntry{"graphic\\heart_1.png",            AssetKind::Image, [](Assets& a) { return &a.play.items[1]; }},
    CatalogueEntry{"graphic\\kyouka_no_yumiya.png",   AssetKind::Image, [](Assets& a) { return &a.play.items[2]; }},
    CatalogueEntry{"graphic\\hissatuwaza_parts.png",  AssetKind::Image, [](Assets& a) { return &a.play.items[3]; }},
    CatalogueEntry{"graphic\\bakuhatu.png",           AssetKind::Strip, [](Assets& a) { return a.play.enemyExplosion.data(); },
                   StripCut{.cells = 6, .across = 6, .down = 1, .cellWidth = 32, .cellHeight = 32}},
    CatalogueEntry{"graphic\\tirpa_bakuhatu.png",     AssetKind::Strip, [](Assets& a) { return a.play.archerExplosion.data(); },
                   StripCut{.cells = 6, .across = 3, .down = 2, .cellWidth = 64, .cellHeight = 64}},
    CatalogueEntry{"sound\\title&happyend.ogg", AssetKind::Sound, [](Assets& a) { return &a.music.titleAndHappyEnd; }, {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\stage.ogg",          AssetKind::Sound, [](Assets& a) { return &a.music.stage; },            {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\boss.ogg",           AssetKind::Sound, [](Assets& a) { return &a.music.boss; },             {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\gameover.ogg",       AssetKind::Sound, [](Assets& a) { return &a.music.gameOver; },         {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\bomb.ogg",           AssetKind::Sound, [](Assets& a) { return &a.effects.bomb; },           {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\tirpa_damage.ogg",   AssetKind::Sound, [](Assets& a) { return &a.effects.tirpaDamage; },    {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\tirpa_shot.ogg",     AssetKind::Sound, [](Assets& a) { return &a.effects.tirpaShot; },      {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\enemy_damage.ogg",   AssetKind::Sound, [](Assets& a) { return &a.effects.enemyDamage; },    {}, kSoundBuffers, kEffectVolume},
    CatalogueEntry{"sound\\heal_item.ogg",      AssetKind::Sound, [](Assets& a) { return &a.effects.healItem; },       {}, kSoundBuffers, kPickUpVolume},
    CatalogueEntry{"sound\\powerup_item.ogg",   AssetKind::Sound, [](Assets& a) { return &a.effects.powerupItem; },    {}, kSoundBuffers, kPickUpVolume},
    CatalogueEntry{"sound\\shot4.ogg",          AssetKind::Sound, [](Assets& a) { return &a.effects.enemyShot; },      {}, kSoundBuffers, kEffectVolume},
};
// clang-format on

// The file's name in its folder without the extension ("tirpa" for "graphic\\tirpa.png").
std::string catalogueName(const CatalogueEntry& entry);
// The path with '/' separators ("graphic/tirpa.png").
std::string cataloguePath(const CatalogueEntry& entry);
