#include "support/headless_fixture.h"

#include <fstream>
#include <random>

#include "platform/paths.h"
#include "play/play_frame.h"

namespace fs = std::filesystem;

const std::vector<std::string>& catalogueFiles() {
    static const std::vector<std::string> files = {
        "graphic\\タイトル画面.png", "graphic\\clear.png", "graphic\\failed.png", "graphic\\back.png",
        "graphic\\tirpa.png", "graphic\\akuma1_1.png", "graphic\\akuma2_1.png", "graphic\\akuma3_1.png",
        "graphic\\heart_2.png", "graphic\\Ghost_1.png", "graphic\\akuma1_2.png", "graphic\\akuma2_2.png",
        "graphic\\akuma3_2.png", "graphic\\Ghost_2.png", "graphic\\boss_1.png", "graphic\\boss_2.png",
        "graphic\\boss_3.png", "graphic\\tirpa_ya.png", "graphic\\akuma_1_tama.png", "graphic\\akuma_2_tama.png",
        "graphic\\akuma_3_tama.png", "graphic\\ghost_tama.png", "graphic\\zangeki.png", "graphic\\heart_1.png",
        "graphic\\kyouka_no_yumiya.png", "graphic\\hissatuwaza_parts.png", "graphic\\bakuhatu.png",
        "graphic\\tirpa_bakuhatu.png", "sound\\title&happyend.ogg", "sound\\stage.ogg", "sound\\boss.ogg",
        "sound\\gameover.ogg", "sound\\bomb.ogg", "sound\\tirpa_damage.ogg", "sound\\tirpa_shot.ogg",
        "sound\\enemy_damage.ogg", "sound\\heal_item.ogg", "sound\\powerup_item.ogg", "sound\\shot4.ogg",
    };
    return files;
}

ScratchCatalogue::ScratchCatalogue(const std::vector<std::string>& missing) {
    previous_ = fs::current_path();
    std::random_device device;
    dir_ = fs::temp_directory_path() / ("tb-test-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(dir_ / "graphic");
    fs::create_directories(dir_ / "sound");
    for (const std::string& name : catalogueFiles()) {
        bool skip = false;
        for (const std::string& m : missing) skip = skip || m == name;
        if (!skip) std::ofstream(dir_ / nativePath(name.c_str())) << "x";
    }
    fs::current_path(dir_);
}

ScratchCatalogue::~ScratchCatalogue() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
}

void HeadlessGame::SetUp() {
    headless::Config config;
    config.keepLog = true;
    start(config);
}

void HeadlessGame::start(headless::Config config) {
    files.reset();
    files = std::make_unique<ScratchCatalogue>();
    headless::configure(config);
    game = std::make_unique<Game>();
    loadAssets(game->assets);
    game->shell.screen = ScreenState::Play;
}

void HeadlessGame::playFrame() { runPlayFrame(game->world, game->assets, game->shell.screen); }

std::vector<std::string> HeadlessGame::lastCalls(const std::string& name) const {
    std::vector<std::string> out;
    for (const headless::Call& call : headless::lastFrameCalls())
        if (name.empty() || call.name == name) out.push_back(call.json());
    return out;
}
