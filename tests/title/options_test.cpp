// The options page: its check boxes against the game's state, the key-binding list (names,
// listening, the bindings file across a restart) and the language selector.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_service.h"
#include "engine/input/input_event.h"
#include "engine/io/file_access.h"
#include "engine/ui/check_box.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/gui/options/locale_select.h"
#include "game/gui/options/options_menu.h"
#include "game/gui/options/rebind_option.h"
#include "game/gui/options/reset_binds.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Runs the options page as the current scene of a real game and checks what it changes outside
// itself: the singleton's flags, the mixer's buses, the input map, the saved bindings and the
// locale. A case acts on a control or sends an input event, steps at least a frame where the page
// has to catch up, then reads the result back. The game and its user folder live apart in the
// fixture, so a case can replace the game while the folder stays and see what was really saved.
// The locale lookup at the end is a plain function and needs no game.
constexpr const char* OPTIONS_SCENE = "gui/options/options_menu";
// A pad GUID as SDL writes it; the vendor number sits in characters 9 to 12.
constexpr const char* SHAPES_PAD_GUID = "030000004c050000cc09000000016800";

class OptionsTest : public ::testing::Test {
protected:
    // The order matters: the folder is emptied and the variable set before start() builds the
    // game, so whatever the game reads as it starts comes from the empty folder.
    void SetUp() override {
        // One folder per case: ctest runs the cases side by side.
        dir_ = std::filesystem::path(PELLO_TEST_TMP) / "options_user" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Bindings left by an earlier run of the same case would otherwise be loaded as if this
        // one had saved them. A folder that does not exist yet is no error here.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The 1 replaces a value already set in the environment.
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
        start();
    }
    // The game goes first, while the variable still points at the case's own folder, in case
    // anything is read or written on the way out.
    void TearDown() override {
        run_.reset();
        unsetenv("PELLO_USER_DIR");
    }
    // A fresh game, as after quitting and starting again (the bindings file stays).
    void start() {
        // Assigning alone would build the new game before destroying the old one, and two would
        // exist at once.
        run_.reset();
        run_ = std::make_unique<GameRun>(OPTIONS_SCENE);
        run_->step();
        // A fatal failure leaves only start(). Raised during SetUp it also keeps the test body
        // from running; raised in a call from a test body it does not stop that body.
        ASSERT_NE(page(), nullptr);
    }

    OptionsMenu* page() const { return dynamic_cast<OptionsMenu*>(run_->tree.get_current_scene()); }
    // The name must be that of a check box on the page: the cast gives null for anything else, and
    // callers use the result at once.
    CheckBox* box(const char* name) const { return dynamic_cast<CheckBox*>(page()->find_node(name)); }
    RebindOption* entry(const char* action) const { return dynamic_cast<RebindOption*>(page()->find_node(action)); }
    // The list as the player reads it: input names joined by ", ", or an empty string when nothing
    // is bound.
    std::string keys_of(const char* action) const {
        return dynamic_cast<Label*>(entry(action)->get_node_or_null("KeyList"))->get_text();
    }
    AudioMixer& mixer() { return run_->tree.service<AudioService>().get_mixer(); }
    bool muted(const char* bus) { return mixer().is_bus_mute(mixer().get_bus_index(bus)); }
    // Takes one frame per event, so a press and a release sent in turn are a frame apart and the
    // labels are up to date when it returns.
    void send(InputEvent event) {
        run_->tree.input_event(event);
        run_->step();
    }
    // A missing file reads as an empty string. A test that looks for the absence of a name must
    // therefore first make sure that something was saved.
    std::string saved() const { return read_file(Singleton::CONTROLS_PATH).value_or(""); }

    std::filesystem::path dir_;
    std::unique_ptr<GameRun> run_;
};

TEST_F(OptionsTest, CheckBoxesDriveTheGameState) {
    Singleton& s = run_->singleton();
    ASSERT_NE(s.timer(), nullptr);
    box("CameraFix")->set_pressed(true);
    box("MuteMusic")->set_pressed(true);
    box("MuteSFX")->set_pressed(true);
    box("ShowTimer")->set_pressed(false);
    run_->step();
    EXPECT_TRUE(s.disable_limits);
    EXPECT_TRUE(muted("Music"));
    EXPECT_TRUE(muted("SFX"));
    // The underwater sound-effects bus is silenced with the others.
    EXPECT_TRUE(muted("SFX Clear In Water"));
    EXPECT_FALSE(s.timer()->shown);

    // The two menus share the place and swap: exactly one of them shows, depending on the touch
    // setting.
    auto* buttons = dynamic_cast<CanvasItem*>(page()->find_node("ButtonMenu"));
    auto* touch = dynamic_cast<CanvasItem*>(page()->find_node("TouchMenu"));
    EXPECT_TRUE(buttons->is_visible());
    EXPECT_FALSE(touch->is_visible());
    box("TouchControls")->set_pressed(true);
    run_->step();
    EXPECT_TRUE(s.touch_control);
    EXPECT_FALSE(buttons->is_visible());
    EXPECT_TRUE(touch->is_visible());
}

// The boxes are filled in when the page is shown, not while it is hidden, so the same box is
// checked before and after show().
TEST_F(OptionsTest, ReopeningThePageReadsTheCurrentState) {
    page()->hide();
    run_->step();
    // Changed elsewhere while the page was closed.
    run_->singleton().disable_limits = true;
    mixer().set_bus_mute(mixer().get_bus_index("SFX"), true);
    run_->step();
    EXPECT_FALSE(box("CameraFix")->is_pressed());
    page()->show();
    run_->step();
    EXPECT_TRUE(box("CameraFix")->is_pressed());
    EXPECT_TRUE(box("MuteSFX")->is_pressed());
    // Ticking the box to match the state must not count as a click that changes the state again.
    EXPECT_TRUE(run_->singleton().disable_limits);
}

// Entries are found by node name, so each action's id has to be the name of its node in the scene.
// The view is copied to a string because find_node is given a C string, which a view need not end
// like.
TEST_F(OptionsTest, EveryRebindableActionHasAnEntryWithItsLabel) {
    for (std::string_view action : Singleton::WHITELISTED_ACTIONS) {
        RebindOption* e = entry(std::string(action).c_str());
        ASSERT_NE(e, nullptr) << action;
        EXPECT_EQ(e->get_action_id(), action);
    }
    EXPECT_EQ(dynamic_cast<Label*>(entry("pound")->get_node_or_null("ActionName"))->get_text(), "Ground Pound");
}

TEST_F(OptionsTest, BindingASecondKeyKeepsTheFirstAndSurvivesARestart) {
    // The starting keys are read, not written out, so the test holds whatever the defaults are as
    // long as there is one.
    const std::string before = keys_of("jump");
    ASSERT_FALSE(before.empty());
    entry("jump")->set_pressed(true);
    ASSERT_TRUE(entry("jump")->is_listening());
    // Mouse input never binds.
    send(InputEvent::make_mouse_button(MouseButton::Left, true, Vector2(5, 5)));
    EXPECT_TRUE(entry("jump")->is_listening());
    send(InputEvent::make_key(Key::J, true));
    EXPECT_FALSE(entry("jump")->is_listening());
    EXPECT_EQ(keys_of("jump"), before + ", J");
    // The quotes are part of the search, so an action whose name merely contains the word does not
    // match.
    EXPECT_NE(saved().find("\"jump\""), std::string::npos);

    // Nothing is bound after this point: the J in the new game can only come from the file.
    start();
    EXPECT_EQ(keys_of("jump"), before + ", J");
    InputEvent j = InputEvent::make_key(Key::J, true);
    EXPECT_TRUE(run_->tree.get_input().get_input_map().event_is_action(j, "jump"));
}

// The limit lies between 0.2 and 0.3, and the case of -0.2 shows that the direction does not help
// a weak push.
TEST_F(OptionsTest, AStickBindsOnlyPastAQuarterOfItsTravel) {
    struct Case {
        real_t value;
        bool binds;
    } cases[] = {{0.2f, false}, {-0.2f, false}, {0.3f, true}};
    for (const Case& c : cases) {
        // A case that binds nothing leaves its entry listening, so each starts in a new game. The
        // file stays, however, so the case that binds has to be last: its saved stick would show
        // up in the list of any case after it.
        start();
        entry("zoom+")->set_pressed(true);
        send(InputEvent::make_joy_motion(0, JoyAxis::RightX, c.value));
        EXPECT_EQ(entry("zoom+")->is_listening(), !c.binds) << c.value;
        EXPECT_EQ(keys_of("zoom+").find("Right Stick Right") != std::string::npos, c.binds) << c.value;
    }
}

TEST_F(OptionsTest, RightClickClearsTheActionAndTheFileForgetsIt) {
    RebindOption* e = entry("dive");
    InputEvent click = InputEvent::make_mouse_button(MouseButton::Right, true, e->get_global_rect().center());
    send(click);
    EXPECT_EQ(keys_of("dive"), "");
    EXPECT_TRUE(run_->tree.get_input().get_input_map().get_action_list("dive").empty());
    // Without this check a file that was never written would pass the next one.
    ASSERT_FALSE(saved().empty());
    EXPECT_EQ(saved().find("\"dive\""), std::string::npos);
    // Clearing one action leaves the others in the file.
    EXPECT_NE(saved().find("\"jump\""), std::string::npos);
}

TEST_F(OptionsTest, ResetPutsBackTheStartingBindings) {
    const std::string before = keys_of("spin");
    // Emptied in the map directly, past the page, so both the label and the file have to be
    // brought back by the reset.
    run_->tree.get_input().get_input_map().action_erase_events("spin");
    // Clicked as the player clicks it.
    ResetBinds* reset = dynamic_cast<ResetBinds*>(page()->find_node("ResetBinds"));
    const Vector2 at = reset->get_global_rect().center();
    send(InputEvent::make_mouse_button(MouseButton::Left, true, at));
    send(InputEvent::make_mouse_button(MouseButton::Left, false, at));
    EXPECT_EQ(keys_of("spin"), before);
    EXPECT_NE(saved().find("\"spin\""), std::string::npos);
}

// The events carry no brand, so the same two buttons change their names once a pad is added: the
// names are chosen at the time of the call.
TEST_F(OptionsTest, PadInputsAreNamedForThePadInUse) {
    RebindOption* e = entry("jump");
    const std::vector<InputEvent> buttons = {InputEvent::make_joy_button(0, JoyButton::A, true),
                                             InputEvent::make_joy_button(0, JoyButton::Y, true)};
    EXPECT_EQ(e->get_brand_id(), 0);
    EXPECT_EQ(e->join_action_array(buttons), "(B), (X)");
    run_->tree.get_input().add_joypad(0, "Shapes pad", SHAPES_PAD_GUID);
    EXPECT_EQ(e->get_brand_id(), 2);
    EXPECT_EQ(e->join_action_array(buttons), "(X), (/\\)");

    // The sign of the value picks the direction, as with -1 on LeftY for up. An axis without a
    // name still gets a text, "(?)".
    struct Case {
        JoyAxis axis;
        real_t value;
        const char* text;
    } axes[] = {{JoyAxis::LeftY, -1, "(Left Stick Up)"}, {JoyAxis::LeftX, 1, "(Left Stick Right)"},
                {JoyAxis::TriggerLeft, 1, "(Left Trigger)"}, {JoyAxis(6), 1, "(?)"}};
    for (const Case& c : axes) {
        InputEvent motion = InputEvent::make_joy_motion(0, c.axis, c.value);
        EXPECT_EQ(e->join_action_array({motion}), c.text);
    }
}

TEST_F(OptionsTest, KeyboardAndPadAloneAddAndClearInputs) {
    GuiRoot& gui = run_->tree.service<GuiRoot>();
    RebindOption* jump = entry("jump");
    struct Way {
        const char* name;
        InputEvent accept, bound, clear;
        const char* shown;
    };
    const Way ways[] = {
        {"keys", InputEvent::make_key(Key::Enter, true), InputEvent::make_key(Key::J, true),
         InputEvent::make_key(Key::Delete, true), "J"},
        {"pad", InputEvent::make_joy_button(0, JoyButton::A, true), InputEvent::make_joy_button(0, JoyButton::Y, true),
         InputEvent::make_joy_button(0, JoyButton::X, true), "(X)"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Accept and clear go to the entry that has the focus, so each round takes it first.
        jump->grab_focus();
        ASSERT_EQ(gui.get_focus_owner(), jump);
        const std::string before = keys_of("jump");
        send(way.accept);
        EXPECT_TRUE(jump->is_listening());
        InputEvent let_go = way.accept;
        let_go.pressed = false;
        send(let_go);
        EXPECT_TRUE(jump->is_listening()) << "letting go of the key that started it binds nothing";
        EXPECT_EQ(keys_of("jump"), before);
        send(way.bound);
        EXPECT_FALSE(jump->is_listening());
        // No pad has been added, so the Y button is shown under its default name, "(X)".
        EXPECT_EQ(keys_of("jump"), before + ", " + way.shown);
        InputEvent bound_up = way.bound;
        bound_up.pressed = false;
        send(bound_up);
        send(way.clear);
        EXPECT_EQ(keys_of("jump"), "") << "the clear key empties the entry";
        EXPECT_EQ(saved().find("\"jump\""), std::string::npos) << "and the file says so";
        InputEvent clear_up = way.clear;
        clear_up.pressed = false;
        send(clear_up);
        // The clear left the list empty. Without the defaults back, the second round would start
        // from "" and expect ", (X)".
        run_->singleton().load_input_map(run_->singleton().default_input_map);
        run_->step();
    }
}

TEST_F(OptionsTest, KeysAreNamedAsPeopleNameThem) {
    RebindOption* e = entry("jump");
    const std::pair<Key, const char*> keys[] = {
        {Key::KpAdd, "Keypad +"}, {Key::Kp7, "Keypad 7"}, {Key::PageUp, "Page Up"}, {Key::Space, "Space"},
        {Key::QuoteLeft, "`"},    {Key::Left, "Left Arrow"}, {Key::Equal, "="}, {Key::F5, "F5"}, {Key::W, "W"},
        {Key(9999), "Key 9999"},
    };
    // A key without a name falls back to its number, as 9999 does, so its entry is not left blank.
    for (const auto& [key, text] : keys) EXPECT_EQ(e->join_action_array({InputEvent::make_key(key, true)}), text);
}

TEST_F(OptionsTest, ChoosingALanguageRetranslatesThePage) {
    auto* select = dynamic_cast<LocaleSelect*>(page()->find_node("LocaleSelect"));
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->get_item_count(), int(Singleton::LOCALES.size()));
    EXPECT_EQ(select->get_item_text(1), "Español [es]");
    EXPECT_EQ(select->get_selected(), 0);
    // Emitting the signal stands for the player's pick; item 1 is the Spanish one checked above.
    select->emit_signal("item_selected", 1);
    run_->step();
    EXPECT_EQ(run_->tree.service<TranslationServer>().get_locale(), "es");
    auto* name = dynamic_cast<Label*>(entry("left")->get_node_or_null("ActionName"));
    // A label keeps its source text and translates what it displays, hence get_displayed_text
    // here. The key list is put together from names already translated, so keys_of can read its
    // plain text below.
    EXPECT_EQ(name->get_displayed_text(), "Izquierda");
    EXPECT_EQ(dynamic_cast<Label*>(page()->find_node("LanguageHeading"))->get_displayed_text(), "Idioma");
    // Pad names in the key list follow the language too.
    run_->tree.get_input().get_input_map().action_add_event("left", InputEvent::make_joy_button(0, JoyButton::DPadUp, true));
    run_->step();
    EXPECT_NE(keys_of("left").find("(Cruceta arriba)"), std::string::npos);
}

TEST(LocaleSelectItems, TheCurrentLocaleIsPreselectedByCodeThenByLanguage) {
    struct Case {
        const char* locale;
        int item;
    } cases[] = {{"en", 0}, {"pt-BR", 3}, {"pt_BR", 3}, {"pt", 3}, {"en_GB", 0}, {"nl", 5}, {"de", -1}};
    // Both "pt-BR" and "pt_BR" name item 3, and "pt" finds it by language alone. "en_GB" falls
    // back to the item of "en", while "de" has none and gives -1.
    for (const Case& c : cases) EXPECT_EQ(LocaleSelect::item_for_locale(c.locale), c.item) << c.locale;
}

}  // namespace
}  // namespace pello
