// The bookkeeping of the files that come after the first frame: which picture or sound waits for
// which file, in the order the game asked for them, which of them the game wanted while they were
// still on their way, and how long the first frame waits for the files a page shows before the
// game. Whoever fetches the files (a page) and whatever clock it keeps are the platform's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform_shared {

// How long the first frame waits at most for the pictures the page shows before the game.
inline constexpr std::uint64_t kFirstFilesWaitMs = 8000;

enum class LateKind : int { Picture = 0, Sound = 1 };

// One file asked for, as the page (or a test) sees the request.
struct LateRequest {
    LateKind kind = LateKind::Picture;
    std::size_t index = 0;  // the picture's or the sound's number in its service
    std::string path;       // relative to the site, '/' separated
    bool hurried = false;   // asked for (drawn, played) while still on its way
};

class LateFileList {
public:
    explicit LateFileList(std::uint64_t openedMs = 0) : openedMs_(openedMs) {}

    // A file asked for; `first`: the page shows it before the game, and the first frame waits
    // for it.
    void add(LateRequest request, bool first);
    // The file is wanted now. True the first time only: it goes before those not yet on their way.
    bool hurry(LateKind kind, std::size_t index);
    // A file the first frame waits for is ready to draw, or will never be.
    void firstReady();
    // The first frame is on the screen: true the first time only, when the rest may come.
    bool start();
    // Whether the first frame still waits at `nowMs` (on the clock the list was opened on).
    bool firstFrameWaits(std::uint64_t nowMs) const;

    const std::vector<LateRequest>& requests() const { return requests_; }

private:
    std::vector<LateRequest> requests_;  // in the order asked for
    std::uint64_t openedMs_ = 0;
    int firstPending_ = 0;  // files the page shows before the game, not yet ready to draw
    bool started_ = false;
};

}  // namespace platform_shared
