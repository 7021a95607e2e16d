// Start-up, the catalogue and shutdown of the whole program on the headless platform.
#include <algorithm>
#include <set>

#include "paths.h"
#include "support/headless_fixture.h"

namespace {

// Searches the whole log from start-up to shutdown and keeps the order of the calls, which the
// tests on loading rely on.
std::vector<headless::Call> callsNamed(const std::string& name) {
    std::vector<headless::Call> out;
    for (const auto& call : headless::log())
        if (call.name == name) out.push_back(call);
    return out;
}

std::vector<std::string> startupNames() {
    std::vector<std::string> names;
    for (const auto& call : headless::log()) {
        // The first ProcessMessages marks the beginning of the main loop. If it is missing, as
        // after a failed start, the names of the whole log are returned.
        if (call.name == "ProcessMessages") break;
        names.push_back(call.name);
    }
    return names;
}

headless::Config logged(int passes) {
    // With 0 passes the program loads everything and shuts down without playing a frame, which is
    // all the tests on loading need.
    headless::Config config;
    config.keepLog = true;
    config.passes = passes;
    return config;
}

}  // namespace

// The game names its files with a backslash and in UTF-8; a system whose code page is not UTF-8
// (Windows) must still reach the title picture by its Japanese name.
TEST(Startup, FileNamesReachTheFileSystemAsUtf8) {
    const std::filesystem::path title = nativeFilePath("graphic\\タイトル画面.png");
    // Both sides are UTF-8 here, so the comparison does not depend on the system's code page.
    // Folder and name also have to be separated at the backslash.
    EXPECT_TRUE(title.filename().u8string() == u8"タイトル画面.png");
    EXPECT_TRUE(title.parent_path().u8string() == u8"graphic");
}

TEST(Startup, ConfiguresThePlatformInOrderThenLoadsEverything) {
    ScratchCatalogue files;
    headless::configure(logged(0));
    EXPECT_EQ(runGame(), 0);
    const auto names = startupNames();
    const std::vector<std::string> head = {"ChangeWindowMode", "SetWindowTitle", "SetLogFileOutput", "InitPlatform",
                                           "SetScreenMode", "SetDrawTargetBackBuffer", "SetBackgroundColour",
                                           "SetTransparentColour", "SetCursorVisible"};
    // Must hold before the next line, which would otherwise read past the end of the names.
    ASSERT_GE(names.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + head.size()), head);
    // The font comes last in loading. Shutdown is not in this list, since the list ends where the
    // main loop starts.
    EXPECT_EQ(names.back(), "CreateFontToHandle");
    // The positions in the log are those of the list above: 0 is the window mode, 4 the screen
    // mode, 8 the cursor. Only the calls whose arguments matter here are looked at again.
    EXPECT_EQ(headless::log().front().json(), R"(["ChangeWindowMode",1])");
    EXPECT_EQ(headless::log()[1].json(), R"(["SetWindowTitle","Tirpa & Brumli"])");
    EXPECT_EQ(headless::log()[2].json(), R"(["SetLogFileOutput",0])");
    EXPECT_EQ(headless::log()[4].json(), R"(["SetScreenMode",640,480,24,60])");
    EXPECT_EQ(headless::log()[6].json(), R"(["SetBackgroundColour",0,0,0])");
    EXPECT_EQ(headless::log()[7].json(), R"(["SetTransparentColour",0,255,0])");
    EXPECT_EQ(headless::log()[8].json(), R"(["SetCursorVisible",0])");
    EXPECT_EQ(callsNamed("CreateFontToHandle").at(0).json(), R"(["CreateFontToHandle","",48,-1,-1,-1,-1,0,-1,-1])");
    EXPECT_EQ(headless::log().back().name, "ShutdownPlatform");
}

TEST(Startup, FailedInitReturnsMinusOneAndLoadsNothing) {
    ScratchCatalogue files;
    // Ten passes are allowed, so the absence of frames comes from the failure and not from the
    // configuration.
    headless::Config config = logged(10);
    config.failInit = true;
    headless::configure(config);
    EXPECT_EQ(runGame(), -1);
    EXPECT_EQ(startupNames(), (std::vector<std::string>{"ChangeWindowMode", "SetWindowTitle", "SetLogFileOutput",
                                                        "InitPlatform"}));
    // The names above end at the first ProcessMessages, so they alone could not rule out later
    // calls. The size of the whole log does.
    EXPECT_EQ(headless::log().size(), 4U);  // no load, no frame, no shutdown
}

TEST(Startup, CatalogueHasEveryImageStripAndSoundWithItsVolume) {
    ScratchCatalogue files;
    headless::configure(logged(0));
    runGame();
    const auto images = callsNamed("LoadImage");
    const auto strips = callsNamed("LoadImageStrip");
    const auto sounds = callsNamed("LoadSound");
    // Stops the test if the count is off, before the first and last image are read. Those two then
    // fix where the list begins and ends.
    ASSERT_EQ(images.size(), 27U);
    EXPECT_EQ(images.front().args[0].text, "graphic\\タイトル画面.png");
    EXPECT_EQ(images.back().args[0].text, "graphic\\hissatuwaza_parts.png");
    ASSERT_EQ(strips.size(), 2U);
    // Both strips hold six pictures, but one is laid out 6 by 1 at 32 by 32 pixels and the other 3
    // by 2 at 64 by 64.
    EXPECT_EQ(strips[0].json(), R"(["LoadImageStrip","graphic\\bakuhatu.png",6,6,1,32,32,0])");
    EXPECT_EQ(strips[1].json(), R"(["LoadImageStrip","graphic\\tirpa_bakuhatu.png",6,3,2,64,64,0])");
    ASSERT_EQ(sounds.size(), 11U);
    for (const auto& s : sounds) {
        EXPECT_EQ(s.args[1].number, 3) << s.json();
        EXPECT_EQ(s.args[2].number, -1) << s.json();
    }
    std::vector<std::string> volumes;
    for (const auto& v : callsNamed("SetSoundVolume")) volumes.push_back(v.json());
    // Compared in loading order. The heal and power-up sounds get 31, the other nine 15, and the
    // list has one entry for each of the 11 sounds.
    EXPECT_EQ(volumes, (std::vector<std::string>{
                           R"(["SetSoundVolume",15,"sound\\title&happyend.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\stage.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\boss.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\gameover.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\bomb.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\tirpa_damage.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\tirpa_shot.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\enemy_damage.ogg"])",
                           R"(["SetSoundVolume",31,"sound\\heal_item.ogg"])",
                           R"(["SetSoundVolume",31,"sound\\powerup_item.ogg"])",
                           R"(["SetSoundVolume",15,"sound\\shot4.ogg"])",
                       }));
}

TEST(Startup, TablesPointAtTheRightFilesAndTheHeartIsLoadedTwice) {
    ScratchCatalogue files;
    headless::configure(logged(0));
    Assets assets;
    loadAssets(assets);
    const PlayImages& p = assets.play;
    // Tables are indexed by kind, so row 4 is the heart. It has one file for both pictures, yet
    // the two entries must be separate handles, as checked below.
    EXPECT_EQ(headless::handleName(p.enemies[4][0]), "graphic\\heart_2.png");
    EXPECT_EQ(headless::handleName(p.enemies[4][1]), "graphic\\heart_2.png");
    EXPECT_NE(p.enemies[4][0], p.enemies[4][1]);
    EXPECT_EQ(headless::handleName(p.enemies[1][1]), "graphic\\akuma1_2.png");
    EXPECT_EQ(headless::handleName(p.enemies[5][0]), "graphic\\Ghost_1.png");
    EXPECT_EQ(headless::handleName(p.boss[2]), "graphic\\boss_3.png");
    EXPECT_EQ(headless::handleName(p.projectiles[0]), "graphic\\tirpa_ya.png");
    // No picture belongs to this kind. The entry keeps its place with an invalid handle so that
    // kinds 5 and 6 stay at their own index.
    EXPECT_EQ(p.projectiles[4], -1);
    EXPECT_EQ(headless::handleName(p.projectiles[6]), "graphic\\zangeki.png");
    EXPECT_EQ(headless::handleName(p.items[1]), "graphic\\heart_1.png");
    EXPECT_EQ(headless::handleName(p.items[3]), "graphic\\hissatuwaza_parts.png");
    // Index 5 is the last of the six strip pictures, numbered from 0.
    EXPECT_EQ(headless::handleName(p.enemyExplosion[5]), "graphic\\bakuhatu.png#5");
    EXPECT_EQ(headless::handleName(p.archerExplosion[0]), "graphic\\tirpa_bakuhatu.png#0");
    EXPECT_EQ(headless::handleName(assets.effects.enemyShot), "sound\\shot4.ogg");
    // Inserting a handle that is already in the set reports false, which is how a handle used
    // twice is found. Negative ones are skipped, because -1 may stand in several places.
    std::set<int> all;
    for (const auto& row : p.enemies)
        for (int h : row)
            if (h >= 0) {
                EXPECT_TRUE(all.insert(h).second) << "handle shared: " << h;
            }
}

TEST(Startup, MissingFilesLeaveInvalidHandlesAndTheGameRunsOn) {
    // One picture, one sound and one strip are left out, so each kind of loading meets a missing
    // file.
    ScratchCatalogue files({"graphic\\back.png", "sound\\stage.ogg", "graphic\\bakuhatu.png"});
    headless::configure(logged(30));
    Assets assets;
    loadAssets(assets);
    EXPECT_EQ(assets.play.background, -1);
    EXPECT_EQ(assets.music.stage, -1);
    // A strip that fails must mark all its entries, so the first and the last are checked.
    EXPECT_EQ(assets.play.enemyExplosion[0], -1);
    EXPECT_EQ(assets.play.enemyExplosion[5], -1);
    // A file that is present still loads, so one failure does not stop the ones that follow.
    EXPECT_GE(assets.play.archer, 0);
    // The first part loads by hand to look at the handles. The platform is then configured again
    // for a complete run with the same files missing.
    headless::configure(logged(30));
    EXPECT_EQ(runGame(), 0);
    // All 30 passes were presented, so drawing with invalid handles did not end the loop early.
    EXPECT_EQ(headless::framesPresented(), 30);
}
