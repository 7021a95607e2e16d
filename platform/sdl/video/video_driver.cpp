/*
 * Decides whether the video driver in use shows nothing although it was not asked for. The name is
 * checked against a fixed set, then against the comma-separated request, both without regard to
 * case.
 */
#include "video_driver.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace sdl_layer {

namespace {

constexpr std::string_view kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

bool sameName(std::string_view a, std::string_view b) {
    // The lengths must match first, since std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool listNames(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        // For "x11, Dummy" the second pass trims the space and matches "dummy"; without a comma
        // the item is the whole rest of the list.
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (sameName(item, name)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool isUnrequestedInvisibleDriver(const char* driver, const char* requested) {
    if (driver == nullptr) return true;  // no driver at all shows nothing either
    const bool invisible = std::any_of(std::begin(kInvisibleDrivers), std::end(kInvisibleDrivers),
                                       [&](std::string_view name) { return sameName(name, driver); });
    if (!invisible) return false;
    return requested == nullptr || !listNames(requested, driver);
}

}  // namespace sdl_layer
