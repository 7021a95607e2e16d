// Draws one play frame of a hand-made world on the headless platform and reads back the calls.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform.h"
#include "draw_play_frame.h"
#include "support/headless_fixture.h"

// One DrawImageCentred call: where and which picture ("-1" for an invalid handle).
struct Sprite {
    int x = 0;
    int y = 0;
    std::string image;
    bool operator==(const Sprite&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Sprite& s) {
        return out << s.image << " at (" << s.x << ", " << s.y << ")";
    }
};

class FrameDrawing : public HeadlessGame {
protected:
    // Draws and presents one frame; the JSON form of its calls, only those named `name` if given.
    std::vector<std::string> drawFrame(const std::string& name = {}) {
        ProcessMessages();  // starts a fresh frame of recorded calls
        drawPlayFrame(world(), assets().play);
        PresentFrame();
        return lastCalls(name);
    }

    // Draws one frame and returns its centred sprites.
    std::vector<Sprite> drawSprites() {
        drawFrame();
        std::vector<Sprite> out;
        for (const headless::Call& call : headless::lastFrameCalls()) {
            if (call.name != "DrawImageCentred") continue;
            const auto& a = call.args;
            out.push_back({static_cast<int>(a[0].number), static_cast<int>(a[1].number),
                           a[4].type == headless::Arg::Type::Text ? a[4].text : "-1"});
        }
        return out;
    }

    // Starts over on a catalogue that lacks the given file.
    void restartWithout(const std::string& missing) {
        files.reset();
        files = std::make_unique<ScratchCatalogue>(std::vector<std::string>{missing});
        headless::Config config;
        headless::configure(config);
        game = std::make_unique<Game>();
        loadAssets(game->assets);
    }
};

// Consecutive equal entries folded into (entry, how many times in a row).
inline std::vector<std::pair<std::string, int>> runsOf(const std::vector<std::string>& sequence) {
    std::vector<std::pair<std::string, int>> runs;
    for (const std::string& s : sequence) {
        if (runs.empty() || runs.back().first != s)
            runs.emplace_back(s, 1);
        else
            ++runs.back().second;
    }
    return runs;
}
