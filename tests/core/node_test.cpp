/*
 * Exercises the node tree: hook order, sibling names, ownership, path lookup, groups and
 * duplication. Several tests build a scene of Recorder nodes and compare the journal they write
 * with the expected order, or use the scene as a fixed shape to search. Adding a node hands its
 * ownership to the parent and returns a raw pointer, and removing it hands the ownership back.
 * Where Recorder nodes enter a tree, the journal is declared before the tree, because nodes still
 * write to it while the tree is being torn down.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/message_queue.h"
#include "engine/core/scene_tree.h"
#include "tests/core/recorder.h"

namespace pello {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

// Main
//   A
//     A1
//     A2
//   B
std::unique_ptr<Recorder> make_scene(Journal& j) {
    // Each node keeps a pointer to j, so j has to outlive the returned scene.
    auto main = std::make_unique<Recorder>("Main", &j);
    Recorder* a = main->add_child<Recorder>("A", &j);
    a->add_child<Recorder>("A1", &j);
    a->add_child<Recorder>("A2", &j);
    main->add_child<Recorder>("B", &j);
    return main;
}

TEST(NodeTree, EnterParentsFirstReadyChildrenFirstExitChildrenFirst) {
    Journal j;  // outlives the tree, which records into it as it goes
    SceneTree tree;
    Node* main = tree.get_root()->add_child(make_scene(j));
    // The whole branch enters before the first ready, so a node's ready hook can count on its
    // siblings and children being in the tree.
    EXPECT_EQ(j, (Journal{"Main:enter", "A:enter", "A1:enter", "A2:enter", "B:enter", "A1:ready", "A2:ready",
                          "A:ready", "B:ready", "Main:ready"}));
    j.clear();
    std::unique_ptr<Node> out = tree.get_root()->remove_child(main);
    // Exit is the exact reverse of entry, so B goes before A and a parent is still inside while
    // its children leave.
    EXPECT_EQ(j, (Journal{"B:exit", "A2:exit", "A1:exit", "A:exit", "Main:exit"}));
    EXPECT_FALSE(out->is_inside_tree());
    // Ready runs once per node: re-entering only enters.
    j.clear();
    tree.get_root()->add_child(std::move(out));
    EXPECT_EQ(j, (Journal{"Main:enter", "A:enter", "A1:enter", "A2:enter", "B:enter"}));
}

TEST(NodeTree, NodesOutsideATreeGetNoHooks) {
    Journal j;
    auto main = make_scene(j);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(main->get_child(0)->is_inside_tree());
}

TEST(NodeTree, TreeSignalsFireWithTheHooks) {
    SceneTree tree;
    auto n = std::make_unique<Node>();
    Journal j;
    // The lambda copies s, because the loop variable is gone by the time the signals fire.
    for (const char* s : {"tree_entered", "ready", "tree_exiting", "tree_exited"})
        n->connect(s, nullptr, [&j, s](const Array&) { j.push_back(s); });
    Node* raw = tree.get_root()->add_child(std::move(n));
    // The returned owner is discarded, so the node is also freed here, while the journal it writes
    // to still exists.
    tree.get_root()->remove_child(raw);
    EXPECT_EQ(j, (Journal{"tree_entered", "ready", "tree_exiting", "tree_exited"}));
}

TEST(NodeNames, SiblingsGetUniqueNames) {
    Node parent;
    struct Case {
        const char* wanted;
        const char* expected;
    };
    // The cases run in order against one parent. A taken name loses its number and gets one above
    // the highest in use: with Coin, Coin2 and Coin3 present, a second Coin2 becomes Coin4. An
    // empty name comes out as Node, and the path characters / and . turn into underscores.
    const Case cases[] = {
        {"Coin", "Coin"}, {"Coin", "Coin2"}, {"Coin", "Coin3"}, {"Coin2", "Coin4"},
        {"", "Node"},     {"a/b.c", "a_b_c"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        auto n = std::make_unique<Node>();
        n->set_name(c.wanted);
        EXPECT_EQ(parent.add_child(std::move(n))->get_name(), c.expected) << c.wanted;
    }
    // Renaming into a clash is resolved too; a node does not clash with itself.
    parent.get_child(4)->set_name("Coin");
    // This child was Node until now; its siblings go up to Coin4, so the next number is 5.
    EXPECT_EQ(parent.get_child(4)->get_name(), "Coin5");
    parent.get_child(2)->set_name("Coin");
    // The child gives up Coin3, but the gap it leaves is not filled: Coin5 is the highest, so it
    // becomes Coin6.
    EXPECT_EQ(parent.get_child(2)->get_name(), "Coin6") << "above every number already taken";
    parent.get_child(0)->set_name("Coin");
    EXPECT_EQ(parent.get_child(0)->get_name(), "Coin");
}

TEST(NodeChildren, OrderMoveAndRemove) {
    Node p;
    Node* a = p.add_child(std::make_unique<Node>());
    a->set_name("a");
    Node* b = p.add_child<Node>();
    b->set_name("b");
    Node* c = p.add_child<Node>();
    c->set_name("c");
    // The order a, b, c becomes c, a, b, so b ends up at index 2, which -1 also reaches by
    // counting from the end.
    p.move_child(c, 0);
    EXPECT_EQ(p.get_child(0), c);
    EXPECT_EQ(p.get_child(-1), b);
    EXPECT_EQ(b->get_index(), 2);
    EXPECT_EQ(p.get_child(3), nullptr);
    // The raw pointer a stays valid below only because got now owns the node.
    std::unique_ptr<Node> got = p.remove_child(a);
    EXPECT_EQ(got.get(), a);
    EXPECT_EQ(a->get_parent(), nullptr);
    EXPECT_EQ(p.get_child_count(), 2);

    LogCapture log;
    // Removing a node that is no longer a child, and adding a null one, each give null and one
    // error.
    EXPECT_EQ(p.remove_child(a), nullptr);
    EXPECT_EQ(got->add_child(std::unique_ptr<Node>()), nullptr);
    EXPECT_EQ(log.error_count(), 2);
}

TEST(NodeChildren, CannotAdoptAnAncestorOrANodeWithAParent) {
    auto top = std::make_unique<Node>();
    Node* top_raw = top.get();
    Node* mid = top->add_child<Node>();
    Node* low = mid->add_child<Node>();
    Node other;
    LogCapture log;
    // Both calls are handed pointers someone else owns; add_child must refuse and let go.
    EXPECT_EQ(other.add_child(std::unique_ptr<Node>(mid)), nullptr);
    // low sits two levels below top, so accepting this would close a loop in which the nodes own
    // each other.
    EXPECT_EQ(low->add_child(std::move(top)), nullptr);
    EXPECT_EQ(log.error_count(), 2);
    EXPECT_EQ(mid->get_parent(), top_raw);
    EXPECT_EQ(other.get_child_count(), 0);
    // The refused call let go of top without deleting it, so the test has to free it. Its children
    // go with it, which is why mid must not have been deleted by the first refusal.
    delete top_raw;
}

TEST(NodePaths, ResolveRelativeParentAndAbsolute) {
    Journal j;
    SceneTree tree;
    Node* main = tree.get_root()->add_child(make_scene(j));
    Node* a1 = main->get_node("A/A1");
    ASSERT_NE(a1, nullptr);
    struct Case {
        const Node* from;
        const char* path;
        const char* expected;  // path of the result, or null for none
    };
    // Empty steps and single dots are skipped, so A//A1/ means A/A1, yet a wholly empty path finds
    // nothing. An absolute path begins with the root's own name, which is why /Main misses and
    // /root/Main would not. Going up from the root gives null.
    const Case cases[] = {
        {main, "A/A2", "/root/Main/A/A2"},
        {a1, "..", "/root/Main/A"},
        {a1, "../../B", "/root/Main/B"},
        {a1, "./../A2", "/root/Main/A/A2"},
        {a1, "/root/Main/B", "/root/Main/B"},
        {a1, "/root", "/root"},
        {main, "A//A1/", "/root/Main/A/A1"},
        {main, "C", nullptr},
        {main, "A/A1/X", nullptr},
        {main, "/Main", nullptr},
        {tree.get_root(), "..", nullptr},
        {main, "", nullptr},
    };
    for (const Case& c : cases) {
        Node* got = c.from->get_node_or_null(c.path);
        if (c.expected) {
            ASSERT_NE(got, nullptr) << c.path;
            EXPECT_EQ(got->get_path().to_string(), c.expected) << c.path;
        } else {
            EXPECT_EQ(got, nullptr) << c.path;
        }
    }
    // Up from A1 to A, up again to Main, then down to B.
    EXPECT_EQ(a1->get_path_to(main->get_node("B")).to_string(), "../../B");
    EXPECT_EQ(main->get_path_to(a1).to_string(), "A/A1");
    // The question mark stands for exactly one character, so A itself does not match and A1 is the
    // first that does.
    EXPECT_EQ(main->find_node("A?")->get_name(), "A1");
    EXPECT_EQ(main->find_node("*2")->get_name(), "A2");
}

TEST(NodePaths, MissingNodeGivesNullAndOneError) {
    Journal j;
    auto main = make_scene(j);
    LogCapture log;
    EXPECT_EQ(main->get_node("A/Nope"), nullptr);
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("'A/Nope'"));
    log.clear();
    // Same lookup, but this variant treats a miss as normal and logs nothing.
    EXPECT_EQ(main->get_node_or_null("A/Nope"), nullptr);
    EXPECT_EQ(main->get_node_as<Recorder>("A"), main->get_child(0));
    EXPECT_EQ(log.error_count(), 0);
    class Other : public Node {
        PELLO_CLASS(Other, Node)
    };
    // The node exists but has another class, which counts as an error just like a missing node.
    EXPECT_EQ(main->get_node_as<Other>("A"), nullptr);
    EXPECT_EQ(log.error_count(), 1);
    // Outside a tree, absolute paths start at the topmost node.
    EXPECT_EQ(main->get_node("A/A1")->get_path().to_string(), "/Main/A/A1");
    EXPECT_EQ(main->get_node("A/A1")->get_node("/Main/B"), main->get_child(1));
}

TEST(NodeGroups, MembershipAndTreeOrderedQueries) {
    Journal j;
    SceneTree tree;
    auto scene = make_scene(j);
    scene->get_node("B")->add_to_group("enemies");
    scene->get_node("A/A2")->add_to_group("enemies");
    scene->get_node("A/A2")->add_to_group("enemies");  // twice is once
    Node* main = tree.get_root()->add_child(std::move(scene));
    Node* a1 = main->get_node("A/A1");
    a1->add_to_group("enemies");  // joins while inside
    // The members joined in the order B, A2, A1. The result follows their place in the tree
    // instead.
    std::vector<Node*> got = tree.get_nodes_in_group("enemies");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], a1);
    EXPECT_EQ(got[1]->get_name(), "A2");
    EXPECT_EQ(got[2]->get_name(), "B");
    a1->remove_from_group("enemies");
    EXPECT_FALSE(a1->is_in_group("enemies"));
    // Leaving the tree takes a node out of the tree's lists but keeps its membership.
    std::unique_ptr<Node> b = main->remove_child(main->get_node("B"));
    // A1 gave up its membership and B left the tree, so A2 is the one left.
    EXPECT_EQ(tree.get_nodes_in_group("enemies").size(), 1u);
    EXPECT_TRUE(b->is_in_group("enemies"));
    EXPECT_FALSE(tree.has_group("nobody"));
}

TEST(NodeGroups, CallGroupSurvivesMembersFreeingEachOther) {
    class Member : public Node {
        PELLO_CLASS(Member, Node)

    public:
        // call_group finds poke by name, so the method has to be bound.
        static void bind(ClassBinder<Member>& b) { b.method("poke", &Member::poke); }
        void poke(int n) {
            pokes += n;
            if (victim) victim->get_parent()->remove_child(victim);  // freed at once
            // The pointer dangles after the removal, so it is cleared before another poke could
            // use it.
            victim = nullptr;
        }
        Node* victim = nullptr;
        int pokes = 0;
    };
    SceneTree tree;
    Member* m1 = tree.get_root()->add_child<Member>();
    Member* m2 = tree.get_root()->add_child<Member>();
    m1->add_to_group("g");
    m2->add_to_group("g");
    m1->victim = m2;
    // m2 is still a member when the call starts, and m1 frees it before its turn. The call has to
    // notice that and skip it, not use the dead pointer.
    tree.call_group("g", "poke", {2});
    EXPECT_EQ(m1->pokes, 2);
    EXPECT_EQ(tree.get_nodes_in_group("g").size(), 1u);
}

TEST(NodeDuplicate, CopiesExportedPropertiesChildrenGroupsAndOwners) {
    class Crate : public Node {
        PELLO_CLASS(Crate, Node)

    public:
        static void bind(ClassBinder<Crate>& b) {
            b.field("coins", &Crate::coins).field("scratch", &Crate::scratch, PropertyUsage::NONE);
        }
        int coins = 1;
        int scratch = 0;
    };
    auto crate = std::make_unique<Crate>();
    crate->set_name("Crate");
    // Values that differ from the defaults of 1 and 0 show whether something was really copied or
    // just constructed afresh.
    crate->coins = 5;
    crate->scratch = 9;
    crate->set_process_priority(3);
    crate->add_to_group("breakable");
    Crate* inner = crate->add_child<Crate>();
    inner->set_name("Inner");
    inner->coins = 2;
    // The owner points into the original scene. Copied as it is, it would tie the duplicate to a
    // node that may be freed first.
    inner->set_owner(crate.get());
    std::unique_ptr<Node> copy = crate->duplicate();
    ASSERT_NE(copy, nullptr);
    // The duplicate is returned as a Node but must have been created as the original's own class.
    auto* c = dynamic_cast<Crate*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->coins, 5);
    EXPECT_EQ(c->scratch, 0);  // not exported
    EXPECT_EQ(c->get_process_priority(), 3);
    EXPECT_EQ(c->get_name(), "Crate");
    EXPECT_TRUE(c->is_in_group("breakable"));
    auto* ci = c->get_node_as<Crate>("Inner");
    ASSERT_NE(ci, nullptr);
    EXPECT_EQ(ci->coins, 2);
    // The owner has been mapped to the matching node inside the copy.
    EXPECT_EQ(ci->get_owner(), c);
}

}  // namespace
}  // namespace pello
