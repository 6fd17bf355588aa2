/*
 * Parses input scripts given as text and checks the events, or the error, that come out. The
 * parser gets a name for its messages and a function that tells which actions exist; a script that
 * parses is then asked for the events of one step at a time. Step numbers start at 1, and one bad
 * line makes the whole script fail.
 */
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <set>

namespace pello {
namespace {

bool known(std::string_view action) {
    // "fly" is left out on purpose: an error case below needs an unknown action.
    static const std::set<std::string_view> actions = {"jump", "left", "right", "dive"};
    return actions.contains(action);
}

TEST(InputScriptTest, EventsComeOutByStepInFileOrder) {
    // Step 3 stands after a step 10 line, so lookup must not depend on file order, while the three
    // events of step 10 keep theirs. Blank lines, comments, tabs and a Windows line end are mixed
    // in.
    const char* text =
        "# walk right, then jump\n"
        "\n"
        "10 +right\n"
        "3 +jump   # early\n"
        "10 -jump\n"
        "\t10\t+dive\r\n";
    std::string error;
    auto script = InputScript::parse(text, "walk.txt", known, &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 4u);
    auto step3 = script->events_before(3);
    ASSERT_EQ(step3.size(), 1u);
    EXPECT_EQ(step3[0].action, "jump");
    EXPECT_TRUE(step3[0].pressed);
    auto step10 = script->events_before(10);
    ASSERT_EQ(step10.size(), 3u);
    EXPECT_EQ(step10[0].action, "right");
    EXPECT_EQ(step10[1].action, "jump");
    EXPECT_FALSE(step10[1].pressed);
    EXPECT_EQ(step10[2].action, "dive");
    EXPECT_TRUE(script->events_before(4).empty());
    EXPECT_TRUE(script->events_before(11).empty());
}

TEST(InputScriptTest, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1 +jump\n2 +fly\n", "walk.txt:2: unknown action 'fly'"},
        {"\n\nx +jump\n", "walk.txt:3: 'x' is not a step number"},
        {"0 +jump\n", "walk.txt:1: step numbers start at 1"},
        {"-4 +jump\n", "walk.txt:1: step numbers start at 1"},
        {"5 jump\n", "walk.txt:1: 'jump' should be +action"},
        {"5 +\n", "walk.txt:1: '+' should be +action"},
        {"5\n", "walk.txt:1: expected \"STEP +action\""},
        {"5 +jump +left\n", "walk.txt:1: expected \"STEP +action\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "walk.txt", known, &error)) << c.text;
        // rfind from position 0 can match only at the very start, so the error has to begin with
        // the file name and line.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/walk.txt", known, &error));
    EXPECT_NE(error.find("/nonexistent/walk.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace pello
