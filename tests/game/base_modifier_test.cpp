/*
 * Checks how a BaseModifier combines a base value with keyed add and multiply modifiers, and
 * writes the result into a bound field. The field is read straight after the last call, so a
 * change must reach the object at once, without a later update.
 */
#include "game/classes/base_modifier/base_modifier.h"

#include <gtest/gtest.h>

#include "engine/core/class_binder.h"

namespace pello {
namespace {

class Target : public Object {
    PELLO_CLASS(Target, Object)
public:
    double value = 0;
    Vector2 offset;
    // The names bound here are the strings the tests pass to pick a field.
    static void bind(ClassBinder<Target>& b) { b.field("value", &Target::value).field("offset", &Target::offset); }
};

TEST(BaseModifier, AddsEverythingThenMultiplies) {
    Target t;
    BaseModifier m;
    m.set_base(t, "value", 10.0);
    m.add_modifier(t, "value", "a", 2.0);
    m.mul_modifier(t, "value", "double", 2.0);
    m.add_modifier(t, "value", "b", 3.0);
    m.mul_modifier(t, "value", "half", 0.5);
    // (10 + 2 + 3) * 2 * 0.5 = 15. Applied in call order it would be ((10 + 2) * 2 + 3) * 0.5 =
    // 13.5.
    EXPECT_DOUBLE_EQ(t.value, 15.0);
}

TEST(BaseModifier, SameKeyReplacesAndRemovingRestoresBase) {
    Target t;
    BaseModifier m;
    m.set_base(t, "value", 10.0);
    m.add_modifier(t, "value", "a", 2.0);
    m.add_modifier(t, "value", "a", 5.0);
    EXPECT_DOUBLE_EQ(t.value, 15.0);
    m.remove_modifier(t, "value", "a");
    EXPECT_DOUBLE_EQ(t.value, 10.0);
}

TEST(BaseModifier, SetBaseAgainDropsModifiers) {
    Target t;
    BaseModifier m;
    m.set_base(t, "value", 1.0);
    m.mul_modifier(t, "value", "x", 3.0);
    m.set_base(t, "value", 4.0);
    EXPECT_DOUBLE_EQ(t.value, 4.0);
}

TEST(BaseModifier, VectorBaseScalesBothComponents) {
    Target t;
    BaseModifier m;
    m.set_base(t, "offset", Vector2(1, 2));
    m.add_modifier(t, "offset", "shift", Vector2(3, -1));
    m.mul_modifier(t, "offset", "zoom", 2.0);
    // (1 + 3) * 2 = 8 and (2 - 1) * 2 = 2.
    EXPECT_EQ(t.offset, Vector2(8, 2));
}

TEST(BaseModifier, FirstModifierStartsFromCurrentValue) {
    Target t;
    t.value = 7;
    BaseModifier m;
    m.add_modifier(t, "value", "a", 1.0);
    EXPECT_DOUBLE_EQ(t.value, 8.0);
}

}  // namespace
}  // namespace pello
