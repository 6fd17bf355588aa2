/*
 * Checks how objects are reached indirectly: instances by id, classes by name, and properties and
 * methods by name with Variant values. Walker declares its members in bind, and the tests then
 * set, get and call them through strings and compare the outcome with the plain C++ members. Where
 * types differ, values are converted if a sensible conversion exists. A refused access has to log
 * an error, report failure to the caller and leave the object unchanged.
 */
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/object_db.h"

namespace pello {
namespace {

// Its starting values, hp 3 and speed 1.5 among them, are what later tests expect to find after a
// refused change.
class Walker : public Node {
    PELLO_CLASS(Walker, Node)

public:
    enum class Facing { LEFT = -1, RIGHT = 1 };

    // The list after take_damage holds defaults for the last parameters, so the 1 belongs to
    // knockback and arrives there as true. The names given here are the ones used in lookups and
    // in error messages.
    static void bind(ClassBinder<Walker>& b) {
        b.property("hp", &Walker::get_hp, &Walker::set_hp)
            .field("speed", &Walker::speed)
            .field("facing", &Walker::facing)
            .field("tag", &Walker::tag)
            .field("patrol", &Walker::patrol)
            .field("internal_counter", &Walker::internal_counter, PropertyUsage::NONE)
            .property_read_only("is_dead", &Walker::is_dead)
            .method("take_damage", &Walker::take_damage, {Variant(1)})
            .method("describe", &Walker::describe)
            .method("scaled", [](Walker& w, double k) { return w.speed * k; })
            .signal("hurt", {"amount"});
    }

    int get_hp() const { return hp_; }
    // Clamping at 0 is what lets is_dead test for equality alone.
    void set_hp(int hp) { hp_ = hp < 0 ? 0 : hp; }
    bool is_dead() const { return hp_ == 0; }
    // The knockback flag is stored only so that a test can see what the argument was converted to.
    int take_damage(int amount, bool knockback) {
        set_hp(hp_ - amount);
        last_knockback = knockback;
        return hp_;
    }
    std::string describe(const std::string& prefix, Vector2 at) const {
        return prefix + " " + Variant(at).to_text();
    }

    double speed = 1.5;
    Facing facing = Facing::RIGHT;
    std::string tag = "grub";
    std::vector<Vector2> patrol;
    int internal_counter = 0;
    bool last_knockback = false;

private:
    int hp_ = 3;
};

// Derives without its own bind: sees the base's members.
class FastWalker : public Walker {
    PELLO_CLASS(FastWalker, Walker)
};

TEST(ObjectId, StaysDeadAfterFreeEvenWhenTheSlotIsReused) {
    ObjectId old_id;
    {
        // The inner scope destroys n, so the id is looked up below after its object is gone.
        Node n;
        old_id = n.get_instance_id();
        EXPECT_EQ(ObjectDB::get(old_id), &n);
    }
    EXPECT_EQ(ObjectDB::get(old_id), nullptr);
    // The freed slot is the first to be reused; the new object must not answer to the old id.
    Node reuse;
    // Equal slots with unequal ids show that an id carries more than its slot, which is what keeps
    // an old one from matching a new object.
    EXPECT_EQ(reuse.get_instance_id().slot(), old_id.slot());
    EXPECT_NE(reuse.get_instance_id(), old_id);
    EXPECT_EQ(ObjectDB::get(old_id), nullptr);
    EXPECT_EQ(ObjectDB::get(ObjectId()), nullptr);
    EXPECT_EQ(Variant(old_id).as_object(), nullptr);
}

TEST(ClassDB, ClassNamesAndInheritance) {
    ClassDB::register_class<FastWalker>();
    FastWalker w;
    EXPECT_EQ(w.get_class(), "FastWalker");
    EXPECT_TRUE(w.is_class("Walker"));
    EXPECT_TRUE(w.is_class("Node"));
    EXPECT_TRUE(w.is_class("Object"));
    EXPECT_FALSE(w.is_class("Node2D"));
    EXPECT_TRUE(ClassDB::is_parent_class("FastWalker", "Walker"));
    std::unique_ptr<Object> made = ClassDB::instantiate("FastWalker");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_class(), "FastWalker");

    LogCapture log;
    EXPECT_EQ(ClassDB::instantiate("NoSuchClass"), nullptr);
    EXPECT_TRUE(log.contains("NoSuchClass"));
}

TEST(ObjectProperties, SetAndGetByNameWithConversions) {
    Walker w;
    EXPECT_TRUE(w.set("hp", 10));
    EXPECT_EQ(w.get_hp(), 10);
    EXPECT_TRUE(w.set("hp", 4.9));  // real into int truncates
    EXPECT_EQ(w.get("hp"), Variant(4));
    EXPECT_TRUE(w.set("speed", 3));  // int into real
    EXPECT_EQ(w.speed, 3.0);
    EXPECT_TRUE(w.set("facing", -1));
    EXPECT_EQ(w.facing, Walker::Facing::LEFT);
    // The second element is a pair of numbers, not a Vector2. It is converted on the way in, so
    // reading the property back shows two vectors.
    EXPECT_TRUE(w.set("patrol", Variant::parse("[Vector2(1, 2), [3, 4]]").value()));
    ASSERT_EQ(w.patrol.size(), 2u);
    EXPECT_EQ(w.patrol[1], Vector2(3, 4));
    EXPECT_EQ(w.get("patrol").to_text(), "[Vector2(1, 2), Vector2(3, 4)]");
    // Inherited from Node.
    EXPECT_TRUE(w.set("process_priority", 5));
    EXPECT_EQ(w.get_process_priority(), 5);
}

TEST(ObjectProperties, RefusesUnknownReadOnlyAndMistypedValuesAndKeepsTheOldValue) {
    Walker w;
    LogCapture log;
    struct Case {
        const char* property;
        Variant value;
        const char* message;
    };
    // The last value is an array, but its element 1 cannot become a Vector2, and one bad element
    // is enough to refuse the whole array.
    const Case cases[] = {
        {"nope", Variant(1), "no property 'nope'"},
        {"is_dead", Variant(true), "read-only"},
        {"hp", Variant("lots"), "Walker.hp: expected int, got String"},
        {"speed", Variant(Vector2()), "expected float"},
        {"patrol", Variant(Array{1}), "expected Array"},
    };
    for (const Case& c : cases) {
        // Clearing for each case makes the count of one below belong to that case alone.
        log.clear();
        EXPECT_FALSE(w.set(c.property, c.value)) << c.property;
        EXPECT_EQ(log.error_count(), 1) << c.property;
        EXPECT_TRUE(log.contains(c.message)) << c.property << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    EXPECT_EQ(w.get_hp(), 3);
    EXPECT_EQ(w.speed, 1.5);
    // It starts as true so that the call has to write it. The flag tells an unknown name from a
    // property that happens to hold nil.
    bool valid = true;
    EXPECT_TRUE(w.get("nope", &valid).is_nil());
    EXPECT_FALSE(valid);
}

TEST(ObjectProperties, ListHasTypesUsageAndDefaultsBaseFirst) {
    Walker w;
    std::vector<PropertyInfo> list = w.get_property_list();
    // The result points into list, which is what allows the index subtraction below and means list
    // must not change in the meantime.
    auto find = [&](const std::string& name) -> const PropertyInfo* {
        for (const PropertyInfo& p : list)
            if (p.name == name) return &p;
        return nullptr;
    };
    ASSERT_NE(find("pause_mode"), nullptr);
    ASSERT_NE(find("speed"), nullptr);
    // pause_mode is inherited from Node, so it comes before Walker's own properties.
    EXPECT_LT(find("pause_mode") - list.data(), find("speed") - list.data());
    EXPECT_EQ(find("speed")->type, Variant::REAL);
    EXPECT_EQ(find("tag")->type, Variant::STRING);
    EXPECT_EQ(find("patrol")->type, Variant::ARRAY);
    EXPECT_EQ(find("speed")->usage, PropertyUsage::EXPORTED);
    EXPECT_EQ(find("internal_counter")->usage, PropertyUsage::NONE);
    EXPECT_TRUE(find("is_dead")->read_only);

    w.speed = 99;  // defaults come from a fresh instance, not this one
    const ClassInfo& info = w.get_class_info();
    EXPECT_EQ(ClassDB::get_property_default(info, "speed"), Variant(1.5));
    EXPECT_EQ(ClassDB::get_property_default(info, "tag"), Variant("grub"));
    EXPECT_TRUE(ClassDB::get_property_default(info, "nope").is_nil());
}

TEST(ObjectMethods, CallByNameConvertsArgumentsAndFillsDefaults) {
    Walker w;
    // From 3 hp, one damage leaves 2, and the next call leaves 1.
    EXPECT_EQ(w.call("take_damage", {1, true}), Variant(2));
    EXPECT_TRUE(w.last_knockback);
    EXPECT_EQ(w.call("take_damage", {1.0, 0}), Variant(1));  // real into int, int into bool
    EXPECT_FALSE(w.last_knockback);
    // The two-number array becomes the Vector2 parameter.
    EXPECT_EQ(w.call("describe", {"at", Array{1, 2}}), Variant("at Vector2(1, 2)"));
    // The lambda is called like a member, with the object passed as its first parameter: 1.5 * 2 =
    // 3.
    EXPECT_EQ(w.call("scaled", {2}), Variant(3.0));
    // Default for the last argument.
    Walker d;
    EXPECT_EQ(d.call("take_damage", {2}), Variant(1));
    EXPECT_EQ(d.get_class_info().find_method("take_damage")->info.arg_types,
              (std::vector<Variant::Type>{Variant::INT, Variant::BOOL}));
}

TEST(ObjectMethods, BadCallsAreLoggedAndDoNothing) {
    Walker w;
    LogCapture log;
    bool ok = true;
    EXPECT_TRUE(w.call("fly", {}, &ok).is_nil());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains("no method 'fly'"));
    // One of the two parameters has a default, hence a minimum of 1 in the message.
    EXPECT_TRUE(w.call("take_damage", {}, &ok).is_nil());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains("expected 1 to 2 arguments, got 0"));
    EXPECT_TRUE(w.call("take_damage", {"x", true}, &ok).is_nil());
    EXPECT_TRUE(log.contains("argument 1 expected int, got String"));
    // The third call had the right number of arguments, so this shows that conversion fails before
    // the method body runs.
    EXPECT_EQ(w.get_hp(), 3);
    EXPECT_EQ(log.error_count(), 3);
}

TEST(ObjectMethods, ObjectArgumentsResolveLiveObjectsOfTheRightKind) {
    struct Holder : Node {
        PELLO_CLASS(Holder, Node)
    public:
        static void bind(ClassBinder<Holder>& b) { b.method("hold", &Holder::hold); }
        void hold(Walker* w) { held = w; }
        Walker* held = nullptr;
    };
    Holder h;
    Walker w;
    Node other;
    EXPECT_TRUE(h.call("hold", {Variant(&w)}).is_nil());
    EXPECT_EQ(h.held, &w);
    LogCapture log;
    bool ok = true;
    // The argument is a live object but not a Walker. The call is refused before hold runs, so
    // held keeps its old value and is not set to null.
    h.call("hold", {Variant(&other)}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(h.held, &w);
}

TEST(ObjectMeta, StoresFreeFormValues) {
    Node n;
    EXPECT_FALSE(n.has_meta("x"));
    n.set_meta("x", 5);
    EXPECT_EQ(n.get_meta("x"), Variant(5));
    n.remove_meta("x");
    // The second argument is returned when the key is missing.
    EXPECT_EQ(n.get_meta("x", "none"), Variant("none"));
}

}  // namespace
}  // namespace pello
