// A scratch folder that holds every file the game loads, and the headless platform set up in it,
// so that rule tests drive the real shell, simulation and drawing with recorded calls.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game.h"
#include "headless.h"
#include "support/catalogue.h"


// Kinds print as their numbers in failure messages, as the trace prints them.
inline std::ostream& operator<<(std::ostream& out, EnemyKind kind) { return out << static_cast<int>(kind); }
inline std::ostream& operator<<(std::ostream& out, ItemKind kind) { return out << static_cast<int>(kind); }

// Makes a fresh folder with every catalogue file (headless loads only check that a file is there),
// less the ones named in `missing`, and makes it the working directory until destroyed.
class ScratchCatalogue {
public:
    explicit ScratchCatalogue(const std::vector<std::string>& missing = {});
    ~ScratchCatalogue();
    ScratchCatalogue(const ScratchCatalogue&) = delete;
    ScratchCatalogue& operator=(const ScratchCatalogue&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

class HeadlessGame : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the headless platform afresh with these settings and loads the catalogue.
    void start(headless::Config config);
    // Runs one frame of play.
    void playFrame();
    // The JSON form of the last frame's calls, only those of the given name when one is given.
    std::vector<std::string> lastCalls(const std::string& name = {}) const;

    std::unique_ptr<ScratchCatalogue> files;
    std::unique_ptr<Game> game;
    PlayWorld& world() { return game->world; }
    Player& player() { return game->world.player; }
    const Assets& assets() const { return game->assets; }
};
