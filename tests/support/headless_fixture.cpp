/*
 * Sets up tests that run the game on the headless platform: placeholder files in a temporary
 * folder, then the platform's settings, then a Game that loads its assets from there. The working
 * directory belongs to the whole process, so a scratch folder's destructor puts the earlier one
 * back.
 */
#include "support/headless_fixture.h"

#include "support/catalogue.h"

#include <fstream>
#include <random>

#include "paths.h"
#include "play_frame.h"

namespace fs = std::filesystem;

ScratchCatalogue::ScratchCatalogue(const std::vector<std::string>& missing) {
    previous_ = fs::current_path();
    std::random_device device;
    dir_ = fs::temp_directory_path() / ("tb-test-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(dir_ / "graphic");
    fs::create_directories(dir_ / "sound");
    for (const std::string& name : catalogueFiles()) {
        bool skip = false;
        for (const std::string& m : missing) skip = skip || m == name;
        if (!skip) std::ofstream(dir_ / nativeFilePath(name.c_str())) << "x";
    }
    fs::current_path(dir_);
}

ScratchCatalogue::~ScratchCatalogue() {
    std::error_code ignored;
    // Leave the folder before deleting it, as some systems refuse to remove a current directory.
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
}

void HeadlessGame::SetUp() {
    headless::Config config;
    config.keepLog = true;
    start(config);
}

void HeadlessGame::start(headless::Config config) {
    // Assigning directly would build the new folder first, and the old one's destructor would then
    // switch the working directory away from it.
    files.reset();
    files = std::make_unique<ScratchCatalogue>();
    headless::configure(config);
    game = std::make_unique<Game>();
    loadAssets(game->assets);
    game->shell.screen = ScreenState::Play;
}

void HeadlessGame::playFrame() {
    const Assets& a = game->assets;
    runPlayFrame(game->world, a.play, a.music, a.effects, game->shell.screen);
}

std::vector<std::string> HeadlessGame::lastCalls(const std::string& name) const {
    std::vector<std::string> out;
    for (const headless::Call& call : headless::lastFrameCalls())
        if (name.empty() || call.name == name) out.push_back(call.json());
    return out;
}
