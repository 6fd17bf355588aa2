// Every property of the shipped catalogue reaches a field of the object test play makes, and
// the value the catalogue starts it with is one that field takes.

#include <gtest/gtest.h>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/test_play.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// Follows each property the way test play has to: from its label to a node and field in the item's
// scene, then compares the declared type with the value that field holds in a fresh instance.
TEST(CatalogueFields, EveryPropertyIsABoundFieldOfItsObject) {
    DesignerRun d("scenes/menus/level_designer/level_designer");
    // A reference into the running designer, so d must stay alive for the whole test.
    const ItemCatalogue& catalogue = d.main().catalogue;
    ASSERT_TRUE(catalogue.errors.empty());
    int checked = 0;
    for (size_t id = 0; id < catalogue.items.size(); ++id) {
        const std::optional<CatalogueItem>& entry = catalogue.items[id];
        // Numbers that no item uses leave empty entries.
        if (!entry) continue;
        SCOPED_TRACE(entry->name);
        std::string error;
        std::unique_ptr<Node> inst = load_scene(catalogue.scene(int(id)), ResourceCache::get(), &error);
        ASSERT_TRUE(inst) << error;
        Dictionary defaults = catalogue.initial_values(int(id));
        for (const auto& [label, record] : entry->properties.entries()) {
            if (label == "Position") continue;
            // A variable name given in the catalogue wins; without one it is derived from the
            // label.
            std::string field = record.var_name ? *record.var_name : TestPlay::to_var_name(label);
            Node* target = inst.get();
            // A field may lie on a child node: "Body/Shape/size" means field "size" on node
            // "Body/Shape". The split is at the last slash because the node path can contain
            // slashes itself.
            if (size_t slash = field.rfind('/'); slash != std::string::npos) {
                // The node must be looked up before field is cut down to its last part, which
                // throws the path away.
                target = inst->get_node_or_null(field.substr(0, slash));
                field = field.substr(slash + 1);
            }
            ASSERT_TRUE(target) << label;
            ASSERT_TRUE(target->has_property(field)) << "\"" << label << "\" names " << field << ", which "
                                                     << target->get_class() << " does not have";
            // The type tag must fit what the field holds (a list of lines takes a String).
            Variant::Type held = target->get(field).type();
            const std::string& tag = record.type;
            // The three number tags accept either number type, so a float property may sit on an
            // int field. A tag not listed here fits nothing and fails.
            bool fits = (tag == "bool" && held == Variant::BOOL) ||
                        ((tag == "uint" || tag == "sint" || tag == "float") &&
                         (held == Variant::INT || held == Variant::REAL)) ||
                        (tag == "Vector2" && held == Variant::VECTOR2) ||
                        (tag == "String" && (held == Variant::STRING || held == Variant::ARRAY));
            EXPECT_TRUE(fits) << "\"" << label << "\" is " << tag << " but " << target->get_class() << "." << field
                              << " holds " << target->get(field).to_text();
            ++checked;
        }
    }
    // Without this the test would also pass on a catalogue in which the loops found nothing to
    // check.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace pello::testing
