/*
 * Converts one SDL event at a time into zero or more InputEvents, appended to a list the caller
 * owns. The static lookups turn SDL's codes into engine values and answer None or Invalid for what
 * they do not know, which translate then drops. Typed text depends on what is already in the list:
 * it looks at the last event there to find the key press it belongs to, so SDL's order must be
 * kept and the list must not be emptied between a press and its text.
 */
#include "engine/platform/sdl/sdl_input_translator.h"

#include <cmath>

#include "engine/ui/utf8.h"

namespace pello {

namespace {

// Each KMOD mask used here covers both the left and the right key, so either one sets the flag.
KeyModifiers modifiers_from_sdl(uint16_t mod) {
    KeyModifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
    m.meta = (mod & KMOD_GUI) != 0;
    return m;
}

// Buttons beyond these five give None, and translate then drops the event.
MouseButton mouse_button_from_sdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Extra1;
        case SDL_BUTTON_X2: return MouseButton::Extra2;
        default: return MouseButton::None;
    }
}

// SDL's bits cannot be copied as they are, because SDL puts middle before right and this mask puts
// right before middle. Left and right held together are 1 | 4 = 5 in SDL and become 1 | 2 = 3
// here. The extra buttons leave no bit.
uint32_t button_mask_from_sdl(uint32_t state) {
    uint32_t mask = 0;
    if (state & SDL_BUTTON_LMASK) mask |= 1u << 0;
    if (state & SDL_BUTTON_RMASK) mask |= 1u << 1;
    if (state & SDL_BUTTON_MMASK) mask |= 1u << 2;
    return mask;
}

}  // namespace

// Runs of neighbouring codes are mapped by their distance from the first, so the matching Key
// values must stay consecutive and in the same order: SDLK_c is 2 past SDLK_a and becomes Key::A +
// 2. The remaining keys go through the switch one by one.
Key SdlInputTranslator::key_from_sdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
    // The function keys need two ranges because SDL's codes for F12 and F13 are not neighbours.
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    if (code >= SDLK_F13 && code <= SDLK_F24) return Key(int(Key::F13) + (code - SDLK_F13));
    // SDL places keypad 0 after keypad 9, so it is left out of this range and has its own case
    // below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return Key(int(Key::Kp1) + (code - SDLK_KP_1));
    switch (code) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_QUOTE: return Key::Apostrophe;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_EQUALS: return Key::Equal;
        case SDLK_LEFTBRACKET: return Key::BracketLeft;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_RIGHTBRACKET: return Key::BracketRight;
        case SDLK_BACKQUOTE: return Key::QuoteLeft;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_CAPSLOCK: return Key::CapsLock;
        case SDLK_SCROLLLOCK: return Key::ScrollLock;
        case SDLK_NUMLOCKCLEAR: return Key::NumLock;
        case SDLK_PRINTSCREEN: return Key::PrintScreen;
        case SDLK_PAUSE: return Key::Pause;
        case SDLK_APPLICATION: return Key::Menu;
        // Left and right modifier keys share one Key, so the keycode does not tell which side was
        // pressed.
        case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL: case SDLK_RCTRL: return Key::Ctrl;
        case SDLK_LALT: case SDLK_RALT: return Key::Alt;
        case SDLK_LGUI: case SDLK_RGUI: return Key::Meta;
        case SDLK_KP_0: return Key::Kp0;
        case SDLK_KP_PERIOD: return Key::KpPeriod;
        case SDLK_KP_DIVIDE: return Key::KpDivide;
        case SDLK_KP_MULTIPLY: return Key::KpMultiply;
        case SDLK_KP_MINUS: return Key::KpSubtract;
        case SDLK_KP_PLUS: return Key::KpAdd;
        case SDLK_KP_ENTER: return Key::KpEnter;
        case SDLK_KP_EQUALS: return Key::KpEqual;
        default: return Key::None;
    }
}

// Buttons without a case, as well as numbers outside SDL's range, give Invalid, and translate
// sends nothing for them.
JoyButton SdlInputTranslator::joy_button_from_sdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return JoyButton::A;
        case SDL_CONTROLLER_BUTTON_B: return JoyButton::B;
        case SDL_CONTROLLER_BUTTON_X: return JoyButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return JoyButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return JoyButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return JoyButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return JoyButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return JoyButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return JoyButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return JoyButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return JoyButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return JoyButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return JoyButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return JoyButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return JoyButton::DPadRight;
        default: return JoyButton::Invalid;
    }
}

// The axis only gets its name here; its value is scaled in translate.
JoyAxis SdlInputTranslator::joy_axis_from_sdl(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return JoyAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return JoyAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return JoyAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return JoyAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return JoyAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return JoyAxis::TriggerRight;
        default: return JoyAxis::Invalid;
    }
}

void SdlInputTranslator::translate(const SDL_Event& event, Vector2i window_size,
                                   const std::unordered_map<int, int>& device_of, std::vector<InputEvent>& out) {
    // Gives the pad number for an SDL instance id, or -1 when the pad is not in the map. Real pad
    // numbers start at 0, so the controller cases test for a negative one.
    auto pad = [&](SDL_JoystickID id) {
        auto it = device_of.find(int(id));
        return it == device_of.end() ? -1 : it->second;
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = key_from_sdl(event.key.keysym.sym);
            // A key the map does not know sends no key event, but the text it types still arrives
            // through SDL_TEXTINPUT and gets a press of its own there.
            if (key == Key::None) return;
            InputEvent e = InputEvent::make_key(key, event.type == SDL_KEYDOWN, modifiers_from_sdl(event.key.keysym.mod),
                                                event.key.repeat != 0);
            e.physical_keycode = key_from_sdl(SDL_GetKeyFromScancode(event.key.keysym.scancode));
            out.push_back(e);
            return;
        }
        case SDL_TEXTINPUT: {
            // The first character joins the key press just before it; characters with no
            // press of their own (a composed letter, a key the map does not know, more than
            // one character) come as presses of no key carrying the character.
            std::u32string text = utf8_decode(event.text.text);
            for (size_t i = 0; i < text.size(); ++i) {
                char32_t c = text[i];
                // Control characters and DEL are not typed text. The index still advances past
                // them, so a character after a skipped first one does not join the key press.
                if (c < 0x20 || c == 0x7F) continue;
                // The last event must be a press of a known key that has no character yet, so a
                // second text event cannot overwrite the first. After a press of A, the text "ab"
                // puts a on that press, while b gets its own press and release. Key repeats are
                // presses too, so each can take the character that follows it.
                if (i == 0 && !out.empty() && out.back().is_key() && out.back().pressed && out.back().unicode == 0 &&
                    out.back().keycode != Key::None) {
                    out.back().unicode = c;
                    continue;
                }
                InputEvent typed = InputEvent::make_key(Key::None, true, modifiers_from_sdl(uint16_t(SDL_GetModState())));
                typed.unicode = c;
                out.push_back(typed);
                // No SDL key-up will come for this made-up press, so its release is added at once.
                out.push_back(InputEvent::make_key(Key::None, false));
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a finger as a mouse; passing both on would make one tap count
            // twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;  // touches come as touch events
            MouseButton b = mouse_button_from_sdl(event.button.button);
            if (b == MouseButton::None) return;
            Vector2 pos{real_t(event.button.x), real_t(event.button.y)};
            InputEvent e = InputEvent::make_mouse_button(b, event.type == SDL_MOUSEBUTTONDOWN, pos);
            // SDL counts clicks in a row, so a third quick press is flagged as well (3 >= 2). The
            // release of a double click is not.
            e.double_click = event.button.clicks >= 2 && e.pressed;
            // SDL's mouse button events carry no modifiers, so they are read from the current
            // keyboard state.
            e.modifiers = modifiers_from_sdl(uint16_t(SDL_GetModState()));
            out.push_back(e);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Vector2 pos{real_t(event.motion.x), real_t(event.motion.y)};
            InputEvent e = InputEvent::make_mouse_motion(pos, {real_t(event.motion.xrel), real_t(event.motion.yrel)},
                                                         button_mask_from_sdl(event.motion.state));
            out.push_back(e);
            last_mouse_ = pos;
            have_mouse_ = true;
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // The precise values keep the fractions of a notch that smooth-scrolling devices send.
            float dy = event.wheel.preciseY, dx = event.wheel.preciseX;
            // SDL marks the values as flipped when the system scrolls the opposite way; negating
            // both axes gives them their usual sign again.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dy = -dy;
                dx = -dx;
            }
            // The position comes from SDL's current mouse state, not from the wheel event.
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            Vector2 pos{real_t(mx), real_t(my)};
            // A wheel notch is a press and a release, as the action map binds buttons.
            auto notch = [&](MouseButton b, float amount) {
                // The button already tells the direction, so the amount is sent without its sign:
                // dy = -1.5 becomes a WheelDown press and release, both with 1.5.
                out.push_back(InputEvent::make_mouse_button(b, true, pos, std::abs(amount)));
                out.push_back(InputEvent::make_mouse_button(b, false, pos, std::abs(amount)));
            };
            // The axes are tested separately, so a diagonal scroll sends two pairs, and an axis at
            // 0 sends nothing.
            if (dy > 0) notch(MouseButton::WheelUp, dy);
            if (dy < 0) notch(MouseButton::WheelDown, dy);
            if (dx > 0) notch(MouseButton::WheelRight, dx);
            if (dx < 0) notch(MouseButton::WheelLeft, dx);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window: x = 0.25 in a window 800 wide
            // becomes 200.
            Vector2 pos{real_t(event.tfinger.x) * window_size.x, real_t(event.tfinger.y) * window_size.y};
            // Keeps the low 31 bits of SDL's 64-bit finger id, so the index fits an int and is
            // never negative.
            int index = int(event.tfinger.fingerId & 0x7fffffff);
            if (event.type == SDL_FINGERMOTION) {
                // The movement is a fraction as well, and needs the same scaling to be in the same
                // units as pos.
                Vector2 rel{real_t(event.tfinger.dx) * window_size.x, real_t(event.tfinger.dy) * window_size.y};
                out.push_back(InputEvent::make_touch_drag(index, pos, rel));
            } else {
                out.push_back(InputEvent::make_touch(index, pos, event.type == SDL_FINGERDOWN));
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            JoyButton b = joy_button_from_sdl(event.cbutton.button);
            int device = pad(event.cbutton.which);
            // A pad that is not in the map has no number to report under, so its events are
            // dropped.
            if (b == JoyButton::Invalid || device < 0) return;
            out.push_back(InputEvent::make_joy_button(device, b, event.type == SDL_CONTROLLERBUTTONDOWN));
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            JoyAxis axis = joy_axis_from_sdl(event.caxis.axis);
            int device = pad(event.caxis.which);
            if (axis == JoyAxis::Invalid || device < 0) return;
            // SDL's range is -32768..32767; triggers only use the positive half.
            real_t value = event.caxis.value < 0 ? event.caxis.value / 32768.0 : event.caxis.value / 32767.0;
            // The two divisors differ so that both ends are reached exactly: -32768 / 32768.0 is
            // -1 and 32767 / 32767.0 is 1. Dividing by 32768 on both sides would stop just short
            // of 1.
            out.push_back(InputEvent::make_joy_motion(device, axis, value));
            return;
        }
        default: return;
    }
}

}  // namespace pello
