// Held, just pressed and just released as physics code and frame code see them.

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"

namespace pello {
namespace {

// Where in the loop a piece of test code runs.
enum class Where { BeforeFrame, InStep, InFrame };

// Handed to the hook so a test can pick the exact point at which to inject input. A moment before
// or in a frame comes once per iteration, but InStep repeats for each physics step, so there the
// iteration alone does not single one out.
struct Moment {
    Where where;
    int iteration;
    uint64_t step;  // the step running (InStep) or the last one begun
};

// Drives an Input the way a scene tree does (events, physics steps, frame processing, with
// begin_frame either before the steps or after them) and records which steps and frames saw
// "jump" just pressed or released.
// Inside each step and frame the state is read both before and after the test's hook runs,
// and both readings must agree: answers may not change in the middle of a step.
class Loop {
public:
    Input input;
    std::function<void(const Moment&)> hook;
    bool frame_begins_first = true;
    std::vector<uint64_t> steps_pressed, steps_released, frames_pressed, frames_released;

    // Maps "jump" before any event can arrive. Tests that need other devices on the action pass
    // their own bindings, which replace the Space key rather than adding to it.
    explicit Loop(std::initializer_list<InputEvent> bindings = {InputEvent::make_key(Key::Space, true)}) {
        input.get_input_map().add_action("jump");
        for (const InputEvent& b : bindings) input.get_input_map().action_add_event("jump", b);
    }

    void run(std::initializer_list<int> steps_per_iteration) {
        for (int n : steps_per_iteration) iterate(n);
    }

    // One turn of the main loop: the BeforeFrame hook, then the physics steps, then the frame.
    // Zero steps is a valid count and stands for a frame drawn between two physics ticks.
    void iterate(int physics_steps) {
        // Runs ahead of both possible places for begin_frame, so an event given here belongs to
        // this iteration's frame in either order.
        call({Where::BeforeFrame, iteration_, step_});
        if (frame_begins_first) input.begin_frame(static_cast<uint64_t>(iteration_));
        for (int i = 0; i < physics_steps; ++i) {
            // The step is begun before the in-physics flag goes up and before any reading, so
            // input gathered since the previous step is what this one reports.
            input.begin_physics_step(step_);
            input.set_in_physics(true);
            read_around({Where::InStep, iteration_, step_}, step_, steps_pressed, steps_released);
            // The same just-pressed call answers for the step while the flag is set and for the
            // frame once it is cleared, so the flag must be down before the frame is read.
            input.set_in_physics(false);
            // Numbers run on across iterations. A schedule of 2, 2, 2 gives steps 0 and 1, then 2
            // and 3, then 4 and 5.
            ++step_;
        }
        if (!frame_begins_first) input.begin_frame(static_cast<uint64_t>(iteration_));
        // Frames are identified by the iteration number, so frame ids advance even when no step
        // runs, while step ids do not.
        read_around({Where::InFrame, iteration_, step_}, static_cast<uint64_t>(iteration_), frames_pressed,
                    frames_released);
        ++iteration_;
    }

private:
    // A Loop without a hook is normal in these tests, and calling an empty std::function would
    // throw.
    void call(const Moment& m) {
        if (hook) hook(m);
    }

    // Records the id under which an edge was seen. Repeated sightings append repeated ids, so
    // comparing a whole vector also shows that an edge was seen only once.
    void read_around(const Moment& m, uint64_t id, std::vector<uint64_t>& pressed, std::vector<uint64_t>& released) {
        bool p = input.is_action_just_pressed("jump");
        bool r = input.is_action_just_released("jump");
        // The hook may inject input here. A press made inside a step must leave this step's
        // answers alone and turn up in a later one.
        call(m);
        EXPECT_EQ(input.is_action_just_pressed("jump"), p) << "changed inside " << id;
        EXPECT_EQ(input.is_action_just_released("jump"), r) << "changed inside " << id;
        if (p) pressed.push_back(id);
        if (r) released.push_back(id);
    }

    int iteration_ = 0;
    uint64_t step_ = 0;
};

// Runs each case with begin_frame on either side of the physics steps. Only presses made inside a
// step can tell the two orders apart, as they fall between the two places where the frame may
// begin.
TEST(Input, APressIsJustPressedInExactlyOneStepAndOneFrame) {
    struct Case {
        const char* name;
        std::initializer_list<int> schedule;  // physics steps in each loop iteration
        Where where;
        int iteration;
        uint64_t step;           // for InStep: which step presses
        // Traced for "physics code presses": step 1 presses, so step 2 sees it. With begin_frame
        // first, frame 1 has already begun and frame 2 sees it. With begin_frame last, frame 1
        // begins after the press and sees it.
        uint64_t seen_step;         // the step that must see it
        uint64_t seen_frame_first;  // the frame that must see it, begin_frame before the steps
        uint64_t seen_frame_last;   // the same with begin_frame after the steps
    };
    const Case cases[] = {
        {"device event, one step a frame", {1, 1, 1, 1}, Where::BeforeFrame, 2, 0, 2, 2, 2},
        {"device event, frame without a step", {1, 0, 0, 1, 1}, Where::BeforeFrame, 1, 0, 1, 1, 1},
        {"device event, two catch-up steps", {2, 2, 2}, Where::BeforeFrame, 1, 0, 2, 1, 1},
        {"physics code presses", {1, 1, 1}, Where::InStep, 1, 1, 2, 2, 1},
        {"physics code in a catch-up step", {3, 1}, Where::InStep, 0, 1, 2, 1, 0},
        {"frame code presses", {1, 1, 1}, Where::InFrame, 0, 0, 1, 1, 1},
        {"frame code, next frames have no step", {1, 0, 0, 1}, Where::InFrame, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        for (bool frame_first : {true, false}) {
            Loop loop;
            loop.frame_begins_first = frame_first;
            loop.hook = [&](const Moment& m) {
                if (m.where != c.where || m.iteration != c.iteration) return;
                // An iteration can hold several steps: with the schedule 3, 1 the first iteration
                // runs steps 0 to 2, and without this check each of them would press. The other
                // moments come once per iteration, so their step value in the table is unused.
                if (c.where == Where::InStep && m.step != c.step) return;
                loop.input.parse_input_event(InputEvent::make_key(Key::Space, true));
            };
            loop.run(c.schedule);
            // The braces build a one-element vector holding the id, not a vector of that many
            // elements. Equality therefore demands exactly one sighting, at that step.
            EXPECT_EQ(loop.steps_pressed, std::vector<uint64_t>{c.seen_step}) << c.name;
            EXPECT_EQ(loop.frames_pressed, std::vector<uint64_t>{frame_first ? c.seen_frame_first : c.seen_frame_last})
                << c.name << (frame_first ? "" : ", frame begun after the steps");
            EXPECT_TRUE(loop.steps_released.empty()) << c.name;
            EXPECT_TRUE(loop.input.is_action_pressed("jump")) << c.name;
        }
    }
}

// A tap that begins and ends between two steps must not be lost. The action already reads as up
// when step 1 starts, yet both edges are reported there and in frame 1.
TEST(Input, PressAndReleaseBeforeOneStepAreBothSeenByIt) {
    Loop loop;
    // Uses up step 0 and frame 0, so the expected ids are 1 and a stray report in the first step
    // would show.
    loop.iterate(1);
    loop.input.parse_input_event(InputEvent::make_key(Key::Space, true));
    loop.input.parse_input_event(InputEvent::make_key(Key::Space, false));
    EXPECT_FALSE(loop.input.is_action_pressed("jump"));
    loop.run({1, 1, 1});
    EXPECT_EQ(loop.steps_pressed, std::vector<uint64_t>{1});
    EXPECT_EQ(loop.steps_released, std::vector<uint64_t>{1});
    EXPECT_EQ(loop.frames_pressed, std::vector<uint64_t>{1});
    EXPECT_EQ(loop.frames_released, std::vector<uint64_t>{1});
}

// The press comes before step 0 and the loop runs steps 0 to 9, so the release is first seen in
// step 10. With one step per iteration the frame ids match the step ids.
TEST(Input, HeldOverManyStepsIsJustPressedOnceAndJustReleasedOnce) {
    Loop loop;
    loop.input.parse_input_event(InputEvent::make_key(Key::Space, true));
    for (int i = 0; i < 10; ++i) {
        loop.iterate(1);
        EXPECT_TRUE(loop.input.is_action_pressed("jump"));
        // Key repeats while held change nothing.
        loop.input.parse_input_event(InputEvent::make_key(Key::Space, true, {}, true));
    }
    loop.input.parse_input_event(InputEvent::make_key(Key::Space, false));
    loop.run({1, 1, 1});
    EXPECT_EQ(loop.steps_pressed, std::vector<uint64_t>{0});
    EXPECT_EQ(loop.steps_released, std::vector<uint64_t>{10});
    EXPECT_EQ(loop.frames_pressed, std::vector<uint64_t>{0});
    EXPECT_EQ(loop.frames_released, std::vector<uint64_t>{10});
    EXPECT_FALSE(loop.input.is_action_pressed("jump"));
}

// What physics and frame code read at each point, for comparing two ways of giving input.
struct Reading {
    // Compared member by member through the defaulted operator, so one differing flag or strength
    // at any point makes the two recordings unequal.
    bool pressed, just_pressed, just_released;
    real_t strength;
    bool operator==(const Reading&) const = default;
};

TEST(Input, InjectedActionsBehaveLikeDeviceEvents) {
    // (iteration, press?) pairs, applied before that iteration's frame; two steps per frame.
    const std::vector<std::pair<int, bool>> script = {{1, true}, {2, false}, {4, true}, {4, false},
                                                      {5, true}, {5, false}, {5, true}, {8, false}};
    // Plays the same script through either path on a fresh Loop, so no state carries over from one
    // recording to the other.
    auto run = [&](bool injected) {
        Loop loop;
        std::vector<Reading> readings;
        auto read = [&] {
            Input& in = loop.input;
            readings.push_back({in.is_action_pressed("jump"), in.is_action_just_pressed("jump"),
                                in.is_action_just_released("jump"), in.get_action_strength("jump")});
        };
        loop.hook = [&](const Moment& m) {
            // Readings are taken from inside the hook, in each step and each frame. Only the
            // BeforeFrame moment goes on to apply the script.
            if (m.where != Where::BeforeFrame) {
                read();
                return;
            }
            // Pairs sharing an iteration are applied in script order. Iteration 5 presses,
            // releases and presses again, so "jump" ends up held and stays so until iteration 8.
            for (const auto& [iteration, press] : script) {
                if (iteration != m.iteration) continue;
                if (injected) {
                    press ? loop.input.action_press("jump") : loop.input.action_release("jump");
                } else {
                    loop.input.parse_input_event(InputEvent::make_key(Key::Space, press));
                }
            }
        };
        for (int i = 0; i < 10; ++i) loop.iterate(2);
        return readings;
    };
    std::vector<Reading> from_device = run(false);
    std::vector<Reading> from_injection = run(true);
    // Ten iterations with two steps and one frame each give 30 readings. Without this check two
    // empty recordings would also compare equal.
    ASSERT_EQ(from_device.size(), 30u);
    EXPECT_EQ(from_device, from_injection);
}

// Presses overlap across the key and two pads, so the action is held throughout the sequence. It
// must report one press at the start and one release at the end, whatever happens on single
// devices in between.
TEST(Input, AnActionStaysHeldUntilEveryDeviceLetsGo) {
    // The button binding is made with device 0, yet pad 1 must hold the action too: in the last
    // step of the sequence it is the only device still pressing.
    Loop loop({InputEvent::make_key(Key::Space, true), InputEvent::make_joy_button(0, JoyButton::A, true)});
    Input& in = loop.input;
    in.add_joypad(0, "Pad", "guid0");
    in.add_joypad(1, "Pad", "guid1");
    const std::vector<InputEvent> sequence = {
        InputEvent::make_key(Key::Space, true),           InputEvent::make_joy_button(0, JoyButton::A, true),
        InputEvent::make_key(Key::Space, false),          InputEvent::make_joy_button(1, JoyButton::A, true),
        InputEvent::make_joy_button(0, JoyButton::A, false),
    };
    for (const InputEvent& e : sequence) {
        in.parse_input_event(e);
        loop.iterate(1);
        EXPECT_TRUE(in.is_action_pressed("jump")) << e.as_text();
    }
    // The five events before this used steps 0 to 4, so letting go of the last button is seen in
    // step 5.
    in.parse_input_event(InputEvent::make_joy_button(1, JoyButton::A, false));
    loop.iterate(1);
    EXPECT_FALSE(in.is_action_pressed("jump"));
    EXPECT_EQ(loop.steps_pressed, std::vector<uint64_t>{0});
    EXPECT_EQ(loop.steps_released, std::vector<uint64_t>{5});
}

// The button and the stick both hold the action, so removing the pad has to drop both
// contributions. The removal also has to produce a normal release edge, seen by step 1.
TEST(Input, UnpluggingAPadReleasesWhatItHeld) {
    Loop loop({InputEvent::make_joy_button(0, JoyButton::A, true), InputEvent::make_joy_motion(0, JoyAxis::LeftX, 1)});
    Input& in = loop.input;
    in.add_joypad(3, "Pad", "g");
    in.parse_input_event(InputEvent::make_joy_button(3, JoyButton::A, true));
    in.parse_input_event(InputEvent::make_joy_motion(3, JoyAxis::LeftX, 1));
    loop.iterate(1);
    in.remove_joypad(3);
    // Checked before another step begins: the held state falls at once, and only the just-released
    // answer waits for the next step.
    EXPECT_FALSE(in.is_action_pressed("jump"));
    EXPECT_FALSE(in.is_joy_button_pressed(3, JoyButton::A));
    loop.iterate(1);
    EXPECT_EQ(loop.steps_released, std::vector<uint64_t>{1});
}

// The action is held twice, by the key and by action_press, and a single action_release must end
// both. The key is still physically down at that point, so its later release finds nothing left to
// let go.
TEST(Input, ActionReleaseLetsGoWhateverPressedIt) {
    Loop loop;
    Input& in = loop.input;
    in.parse_input_event(InputEvent::make_key(Key::Space, true));
    in.action_press("jump");
    loop.iterate(1);
    in.action_release("jump");
    EXPECT_FALSE(in.is_action_pressed("jump"));
    loop.iterate(1);
    // The key's own release later is not a second release.
    in.parse_input_event(InputEvent::make_key(Key::Space, false));
    // Runs steps 2 and 3, where a second release edge would be recorded.
    loop.run({1, 1});
    EXPECT_EQ(loop.steps_released, std::vector<uint64_t>{1});
}

// The expected values fit a deadzone of 0.5 with the rest rescaled to the full range: 0.8 gives
// (0.8 - 0.5) / 0.5 = 0.6, and 0.9 gives 0.8. Exactly 0.5 still counts as released.
TEST(Input, StickDirectionsWithDeadzone) {
    Input in;
    InputMap& map = in.get_input_map();
    map.add_action("left");
    map.add_action("right");
    map.action_add_event("left", InputEvent::make_joy_motion(0, JoyAxis::LeftX, -1));
    map.action_add_event("right", InputEvent::make_joy_motion(0, JoyAxis::LeftX, 1));
    map.action_add_event("right", InputEvent::make_key(Key::Right, true));
    struct Case {
        real_t value;
        bool left, right;
        real_t axis;  // get_axis("left", "right")
    };
    const Case cases[] = {
        {-0.3, false, false, 0}, {-0.8, true, false, -0.6}, {-1, true, false, -1},
        {0.9, false, true, 0.8}, {0.5, false, false, 0},    {0, false, false, 0},
    };
    uint64_t step = 0;
    for (const Case& c : cases) {
        // Read before the new event, because the just-released check below needs the state left by
        // the previous case. The move from -1 to 0.9 releases "left" while pressing "right".
        bool was_left = in.is_action_pressed("left");
        in.parse_input_event(InputEvent::make_joy_motion(2, JoyAxis::LeftX, c.value));
        in.begin_physics_step(step++);
        in.set_in_physics(true);
        EXPECT_EQ(in.is_action_pressed("left"), c.left) << c.value;
        EXPECT_EQ(in.is_action_pressed("right"), c.right) << c.value;
        EXPECT_NEAR(in.get_axis("left", "right"), c.axis, 1e-9) << c.value;
        EXPECT_EQ(in.is_action_just_released("left"), was_left && !c.left) << c.value;
        // The raw axis ignores the deadzone: -0.3 comes back as given even though neither action
        // is pressed.
        EXPECT_EQ(in.get_joy_axis(2, JoyAxis::LeftX), c.value);
        in.set_in_physics(false);
    }
    // A key holding the same action reads full strength over a partly pushed stick.
    in.parse_input_event(InputEvent::make_joy_motion(2, JoyAxis::LeftX, 0.6));
    in.parse_input_event(InputEvent::make_key(Key::Right, true));
    // The stick at 0.6 would give only 0.2 after rescaling, so the result is the strongest input,
    // not the latest sum or an average.
    EXPECT_EQ(in.get_action_strength("right"), 1);
}

TEST(Input, DeviceState) {
    Input in;
    in.parse_input_event(InputEvent::make_key(Key::A, true));
    in.parse_input_event(InputEvent::make_mouse_button(MouseButton::Right, true, {10, 20}));
    in.parse_input_event(InputEvent::make_mouse_motion({15, 25}, {5, 5}));
    in.parse_input_event(InputEvent::make_touch(1, {3, 4}, true));
    in.parse_input_event(InputEvent::make_touch_drag(1, {6, 8}, {3, 4}));
    in.parse_input_event(InputEvent::make_touch(0, {1, 1}, true));
    in.parse_input_event(InputEvent::make_joy_button(0, JoyButton::Start, true));
    EXPECT_TRUE(in.is_key_pressed(Key::A));
    EXPECT_FALSE(in.is_key_pressed(Key::B));
    EXPECT_TRUE(in.is_mouse_button_pressed(MouseButton::Right));
    // The right button alone is down, and its bit in the mask has the value 2.
    EXPECT_EQ(in.get_mouse_button_mask(), 2u);
    EXPECT_EQ(in.get_mouse_position(), Vector2(15, 25));
    // Touch 1 went down before touch 0, so the list is ordered by index and not by time.
    EXPECT_EQ(in.get_touches(), (std::vector<int>{0, 1}));
    EXPECT_EQ(in.get_touch_position(1), Vector2(6, 8));
    EXPECT_TRUE(in.is_joy_button_pressed(0, JoyButton::Start));

    in.parse_input_event(InputEvent::make_touch(1, {6, 8}, false));
    EXPECT_FALSE(in.is_touch_pressed(1));
    // Touch 1 has already lifted, but touch 0, the key and both buttons are still down here, so
    // each check below has something to clear.
    in.release_all();
    EXPECT_FALSE(in.is_key_pressed(Key::A));
    EXPECT_FALSE(in.is_mouse_button_pressed(MouseButton::Right));
    EXPECT_FALSE(in.is_joy_button_pressed(0, JoyButton::Start));
    EXPECT_TRUE(in.get_touches().empty());
}

TEST(Input, JoypadConnections) {
    Input in;
    std::vector<std::pair<int, bool>> seen;
    int handle = in.connect_joy_connection_changed([&](int id, bool connected) { seen.emplace_back(id, connected); });
    in.add_joypad(2, "Pad Two", "030000004c050000");
    in.add_joypad(0, "Pad Zero", "03000000");
    EXPECT_EQ(in.get_connected_joypads(), (std::vector<int>{0, 2}));
    EXPECT_EQ(in.get_joy_name(2), "Pad Two");
    EXPECT_EQ(in.get_joy_guid(2), "030000004c050000");
    in.remove_joypad(2);
    in.remove_joypad(7);  // never connected: no notice
    EXPECT_EQ(in.get_joy_name(2), "");
    EXPECT_FALSE(in.is_joy_known(2));
    in.disconnect_joy_connection_changed(handle);
    in.add_joypad(5, "Late", "x");
    // Notices come in call order, not by id. Pad 7 is missing because it was not connected, and
    // pad 5 because the listener had been removed.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{2, true}, {0, true}, {2, false}}));
}

// The misspelt name is used five times, through three different calls, and must leave a single
// message.
TEST(Input, UnknownActionsReadReleasedAndAreReportedOnce) {
    Input in;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(in.is_action_pressed("jmup"));
    in.action_press("jmup");
    EXPECT_FALSE(in.is_action_just_pressed("jmup"));
    std::string log = testing::internal::GetCapturedStderr();
    // Needed along with the next check: with no message at all, find and rfind would both return
    // npos and compare equal.
    EXPECT_NE(log.find("\"jmup\""), std::string::npos);
    EXPECT_EQ(log.find("\"jmup\""), log.rfind("\"jmup\"")) << log;
}

}  // namespace
}  // namespace pello
