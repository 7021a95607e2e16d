// The page's events as the hands' records (input.js calls these): each is applied as it comes, so a
// press and release between two frames still shows, and noted in the news for the frames.
#include <emscripten.h>

#include <utility>

#include "input_state.h"
#include "standard_pad.h"

extern "C" void tb_web_input_poll_pads();

namespace web_platform {

namespace {

void apply(const HandEvent& event) {
    InputState* in = runningInput();
    if (in == nullptr) return;
    in->news.any = true;
    if (applyHandEvent(in->hands, event) == HandNews::PlayingPadUnplugged) in->news.padUnplugged = true;
}

void notePress() {
    if (InputState* in = runningInput()) in->news.pressed = true;
}

// The pause's own key or button counts as a press: it resumes a game held by an unplugged pad.
void ask(PlayerAction action) {
    InputState* in = runningInput();
    if (in == nullptr || action == PlayerAction::Ignore) return;
    in->news.actions.push_back(action);
    if (action == PlayerAction::TogglePause) in->news.pressed = true;
}

// Fingers come only from the page's one touch surface.
constexpr TouchId kPageTouch = 0;

// input.js numbers the keys so.
static_assert(static_cast<int>(PlayerKey::Other) == 0 && static_cast<int>(PlayerKey::F11) == 1 &&
              static_cast<int>(PlayerKey::Enter) == 2 && static_cast<int>(PlayerKey::Escape) == 3 &&
              static_cast<int>(PlayerKey::P) == 4 && static_cast<int>(PlayerKey::Pause) == 5 &&
              static_cast<int>(PlayerKey::M) == 6);

PlayerKey playerKeyNumbered(int key) {
    return key >= 1 && key <= static_cast<int>(PlayerKey::M) ? static_cast<PlayerKey>(key) : PlayerKey::Other;
}

}  // namespace

InputNews takeInputNews() {
    InputState* in = runningInput();
    if (in == nullptr) return {};
    tb_web_input_poll_pads();
    return std::exchange(in->news, InputNews{});
}

}  // namespace web_platform

using namespace web_platform;

extern "C" {

EMSCRIPTEN_KEEPALIVE void tb_web_input_pointer_moved() { apply(PointerMoved{}); }

// buttons: the game's bits of the buttons that went down.
EMSCRIPTEN_KEEPALIVE void tb_web_input_pointer_pressed(int buttons) {
    notePress();
    apply(PointerPressed{buttons});
}

EMSCRIPTEN_KEEPALIVE void tb_web_input_finger_down(int id) {
    notePress();
    apply(FingerDown{kPageTouch, FingerId{id}});
}

// dx, dy: of the canvas element's width and height.
EMSCRIPTEN_KEEPALIVE void tb_web_input_finger_moved(int id, double dx, double dy) {
    apply(FingerMoved{kPageTouch, FingerId{id}, dx, dy});
}

EMSCRIPTEN_KEEPALIVE void tb_web_input_finger_up(int id) { apply(FingerUp{kPageTouch, FingerId{id}}); }

EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_added(int pad) { apply(PadAdded{pad}); }

EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_removed(int pad) { apply(PadRemoved{pad}); }

// A button's `pressed` changed; the triggers go by their value instead.
EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_button(int pad, int index, int down) {
    const std::optional<PadButton> button = standardPadButton(index);
    if (!button) return;
    if (down) {
        notePress();
        ask(playerActionFor(*button));
    }
    apply(PadButtonChanged{pad, *button, down != 0});
}

// A button's value changed: only a trigger's means anything.
EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_button_value(int pad, int index, double value) {
    if (const std::optional<PadAxis> trigger = standardPadTrigger(index))
        apply(PadAxisMoved{pad, *trigger, triggerValue(value)});
}

EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_axis(int pad, int index, double value) {
    if (const std::optional<PadAxis> axis = standardPadAxis(index)) apply(PadAxisMoved{pad, *axis, stickValue(value)});
}

// A key went down (key: PlayerKey's number, 0 for any other); returns whether it means something
// to the player's controls, so that the page keeps the browser's own use of it off. A held key's
// repeats ask nothing but are kept off too.
EMSCRIPTEN_KEEPALIVE int tb_web_input_key(int key, int alt, int fullscreen, int repeat) {
    InputState* in = runningInput();
    if (in == nullptr) return 0;
    in->news.any = true;
    const PlayerAction action = playerActionFor(playerKeyNumbered(key), alt != 0, fullscreen != 0);
    if (!repeat) ask(action);
    return action != PlayerAction::Ignore;
}

}  // extern "C"
