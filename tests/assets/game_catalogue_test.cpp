// The game, started on the headless platform in the build folder, finds every file it loads
// among the generated ones: the catalogue's names, the Japanese one included, match what we write.
#include <gtest/gtest.h>

#include <filesystem>

#include "decoded_files.h"
#include "headless.h"
#include "assets.h"

namespace {

TEST(GameCatalogue, EveryFileTheGameLoadsIsGenerated) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(buildDir());
    headless::configure(headless::Config{});
    Assets a;
    loadAssets(a);
    std::filesystem::current_path(previous);

    const PlayImages& p = a.play;
    std::vector<std::int32_t> handles = {a.titleScreen, a.clearScreen, a.failedScreen, p.background, p.archer};
    for (int kind = 1; kind <= 5; ++kind) handles.insert(handles.end(), p.enemies[kind].begin(), p.enemies[kind].end());
    handles.insert(handles.end(), p.boss.begin(), p.boss.end());
    for (int kind : {0, 1, 2, 3, 5, 6}) handles.push_back(p.projectiles[kind]);
    handles.insert(handles.end(), p.items.begin() + 1, p.items.end());
    handles.insert(handles.end(), p.enemyExplosion.begin(), p.enemyExplosion.end());
    handles.insert(handles.end(), p.archerExplosion.begin(), p.archerExplosion.end());
    const Music& m = a.music;
    const SoundEffects& e = a.effects;
    handles.insert(handles.end(), {m.titleAndHappyEnd, m.stage, m.boss, m.gameOver, e.bomb, e.tirpaDamage, e.tirpaShot,
                                   e.enemyDamage, e.healItem, e.powerupItem, e.enemyShot});
    for (std::size_t i = 0; i < handles.size(); ++i) EXPECT_NE(handles[i], -1) << "handle " << i << " found no file";
}

}  // namespace
