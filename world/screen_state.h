// Which screen the main loop runs; the play frame moves it on to Result.
#pragma once

#include <cstdint>

enum class ScreenState : std::int32_t { Title = 0, Play = 1, Result = 2 };

// The screen's name as the trace and the progress lines print it.
constexpr const char* screenName(ScreenState screen) {
    switch (screen) {
        case ScreenState::Title: return "Title";
        case ScreenState::Play: return "Play";
        case ScreenState::Result: return "Result";
    }
    return "?";
}
