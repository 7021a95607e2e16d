/*
 * Turns one SDL event into at most one HandEvent value and keeps no state of its own. handEventOf
 * picks the record by event type and sends pad buttons and axes through padButtonOf and padAxisOf,
 * so a control without a counterpart yields no record. Most events are only read, but a pad
 * arriving or leaving also changes the PadsState passed in, so converting such an event has a side
 * effect.
 */
#include "event_records.h"

#include "mouse_buttons.h"

namespace sdl_layer {

// The four face buttons are named by their place on the pad, not their letter: A becomes South, X
// becomes West. SDL_CONTROLLER_BUTTON_INVALID falls to the default as well.
std::optional<PadButton> padButtonOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> padAxisOf(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

std::optional<HandEvent> handEventOf(const SDL_Event& event, PadsState& pads) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return PointerMoved{};
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // SDL_BUTTON turns the button's number into a mask bit, for example 3 into 1 << 2 = 4,
            // the form SDL_GetMouseState also reports. Releases make no record, as
            // SDL_MOUSEBUTTONUP falls to the default.
            return PointerPressed{gameMouseButtons(SDL_BUTTON(event.button.button))};
        case SDL_FINGERDOWN: return FingerDown{event.tfinger.touchId, event.tfinger.fingerId};
        case SDL_FINGERMOTION:
            // SDL gives dx and dy as fractions of the window, not pixels, and they are passed on
            // unscaled.
            return FingerMoved{event.tfinger.touchId, event.tfinger.fingerId, event.tfinger.dx, event.tfinger.dy};
        case SDL_FINGERUP: return FingerUp{event.tfinger.touchId, event.tfinger.fingerId};
        // Pads arrive and leave at any time.
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device `which` is a device index, while for the removal and all later
            // events it is the instance id. The record therefore carries the id padPlugged
            // returns, never the index.
            const SDL_JoystickID pad = padPlugged(pads, event.cdevice.which);
            if (pad < 0) return std::nullopt;
            return PadAdded{pad};
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            padUnplugged(pads, event.cdevice.which);
            return PadRemoved{event.cdevice.which};
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = padButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (!button) return std::nullopt;
            return PadButtonChanged{event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN};
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = padAxisOf(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
            if (!axis) return std::nullopt;
            // The value stays in SDL's raw range, -32768 to 32767 for a stick; no dead zone is
            // applied here.
            return PadAxisMoved{event.caxis.which, *axis, event.caxis.value};
        }
        default: return std::nullopt;
    }
}

}  // namespace sdl_layer
