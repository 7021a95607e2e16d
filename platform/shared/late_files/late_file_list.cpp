/*
 * Keeps file requests in the order they were added, found again by kind and index together, and
 * counts up and down those the first frame waits for.
 */
#include "late_file_list.h"

#include <algorithm>
#include <utility>

namespace platform_shared {

void LateFileList::add(LateRequest request, bool first) {
    requests_.push_back(std::move(request));
    if (first) ++firstPending_;
}

bool LateFileList::hurry(LateKind kind, std::size_t index) {
    const auto found = std::find_if(requests_.begin(), requests_.end(),
                                    [&](const LateRequest& r) { return r.kind == kind && r.index == index; });
    if (found == requests_.end() || found->hurried) return false;
    found->hurried = true;
    return true;
}

void LateFileList::firstReady() {
    if (firstPending_ > 0) --firstPending_;
}

bool LateFileList::start() {
    if (started_) return false;
    started_ = true;
    return true;
}

bool LateFileList::firstFrameWaits(std::uint64_t nowMs) const {
    // The wait ends at exactly 8000 ms: opened at 1000, it still holds at 8999 but not at 9000.
    return firstPending_ > 0 && nowMs - openedMs_ < kFirstFilesWaitMs;
}

}  // namespace platform_shared
