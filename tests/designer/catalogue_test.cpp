// Reading the item catalogue: order of properties, inheritance, numbering, errors.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"

namespace pello {
namespace {

// Returns the labels in the map's own order, so a comparison checks the order as well as the set.
std::vector<std::string> labels(const PropertyMap& map) {
    std::vector<std::string> out;
    for (const auto& [label, record] : map.entries()) out.push_back(label);
    return out;
}

// The item takes Position, Speed and Hp from Base and then adds Extra. Its own Speed replaces the
// inherited record but stays in second place instead of moving behind Extra.
TEST(Catalogue, InheritedLabelKeepsItsPlaceAndTakesTheItemsRecord) {
    ItemCatalogue c;
    LogCapture quiet;
    ASSERT_TRUE(c.read_items_text(R"xml(<c>
      <static label="Position" type="Vector2" description="p"/>
      <class name="Base">
        <implement label="Position" name="Position"/>
        <property label="Speed" type="float" default="1.5" description="base speed"/>
        <property label="Hp" type="uint" description="health"/>
      </class>
      <item id="0" name="Thing">
        <inherit name="Base"/>
        <property label="Extra" type="bool" description="e"/>
        <property label="Speed" type="sint" var="spd" default="-3" description="own speed"/>
      </item>
    </c>)xml", "cat.xml"));
    EXPECT_TRUE(c.errors.empty());
    const CatalogueItem* item = c.item(0);
    ASSERT_TRUE(item);
    // The reader gives every kind a name, after what it declares, outside its record.
    EXPECT_EQ(labels(item->properties), (std::vector<std::string>{"Position", "Speed", "Hp", "Extra", "Name"}));
    // file_properties runs parallel to the labels above: index 3 is Extra, which the item
    // declared, and index 4 is the added Name.
    EXPECT_TRUE(item->file_properties[3].in_record);
    EXPECT_FALSE(item->file_properties[4].in_record);
    const PropertyRecord* speed = item->properties.find("Speed");
    EXPECT_EQ(speed->type, "sint");
    EXPECT_EQ(speed->var_name, std::optional<std::string>("spd"));
    // The override has to reach this list too, at the same index 1; if only the map changed, the
    // two would disagree about the type.
    EXPECT_EQ(item->file_properties[1].type, "sint");
    // The class itself is untouched by what the item did.
    EXPECT_EQ(c.item_classes["Base"].find("Speed")->type, "float");
    // Hp gives no increment, and a uint then gets 1.
    EXPECT_EQ(c.item_classes["Base"].find("Hp")->increment, Variant(1));
}

TEST(Catalogue, ItemNumbersWithGapsLeaveEmptyEntries) {
    ItemCatalogue c;
    ASSERT_TRUE(c.read_items_text(R"xml(<c>
      <item id="0" name="A"><property label="Position" type="Vector2" description=""/>
        <texture tag="Placed" path="a.png"/><scene path="s/a"/></item>
      <item id="1" name="B"><property label="Position" type="Vector2" description=""/></item>
      <item id="5" name="F"><property label="Position" type="Vector2" description=""/>
        <texture tag="List" path="f.png"/></item>
    </c>)xml", "cat.xml"));
    // The item number is the index, so a highest number of 5 needs 6 entries. The three lists are
    // kept at the same length, so one number is valid in all of them.
    ASSERT_EQ(c.items.size(), 6u);
    ASSERT_EQ(c.item_textures.size(), 6u);
    ASSERT_EQ(c.item_scenes.size(), 6u);
    for (int id : {2, 3, 4}) EXPECT_FALSE(c.items[size_t(id)]) << id;
    EXPECT_EQ(c.texture(0, "Placed"), "a.png");
    EXPECT_EQ(c.scene(0), "s/a");
    // Item 1 names no texture and has no map at all, which differs from a map whose paths are
    // empty.
    EXPECT_FALSE(c.item_textures[1]);
    // The first texture makes the map with both tags.
    EXPECT_EQ(c.texture(5, "List"), "f.png");
    EXPECT_EQ(c.texture(5, "Placed"), "");
}

TEST(Catalogue, InitialValuesUseDefaultsOrTheTypesDefault) {
    ItemCatalogue c;
    ASSERT_TRUE(c.read_items_text(R"xml(<c><item id="0" name="A">
      <property label="Position" type="Vector2" default="Vector2(8, -16)" description=""/>
      <property label="On" type="bool" description=""/>
      <property label="Off" type="bool" default="true" description=""/>
      <property label="Name" type="String" description=""/>
      <property label="Said" type="String" default="Hello there" description=""/>
      <property label="Count" type="uint" default="" description=""/>
      <property label="Rate" type="float" default="2" description=""/>
    </item></c>)xml", "cat.xml"));
    // A default is read according to the declared type, and a property without one starts at that
    // type's own default, such as false for a bool.
    Dictionary v = c.initial_values(0);
    EXPECT_EQ(v.get("Position", {}), Variant(Vector2(8, -16)));
    EXPECT_EQ(v.get("On", {}), Variant(false));
    EXPECT_EQ(v.get("Off", {}), Variant(true));
    EXPECT_EQ(v.get("Name", {}), Variant(""));
    // A String default is taken as it stands, without the quotes that a string needs in Variant
    // text.
    EXPECT_EQ(v.get("Said", {}), Variant("Hello there"));
    // An empty default attribute counts as no default and is not reported as a bad number.
    EXPECT_EQ(v.get("Count", {}), Variant(0));
    // The text "2" alone would read as an int; the declared float must turn it into a real.
    EXPECT_EQ(v.get("Rate", {}).type(), Variant::REAL);
}

// A mistake in one property costs that property only: one error is recorded, and both the item
// around it and the item after it are still read.
TEST(Catalogue, ErrorsNameTheFileAndLineAndTheRestIsRead) {
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {R"xml(<implement label="P" name="Nope"/>)xml", "shared property \"Nope\""},
        {R"xml(<inherit name="Later"/>)xml", "class \"Later\""},
        {R"xml(<property label="X" description="d"/>)xml", "needs a \"type\" and a \"description\""},
        {R"xml(<property label="X" type="int" description="d"/>)xml", "unknown type \"int\""},
        {R"xml(<property label="X" type="uint" default="lots" description="d"/>)xml", "default \"lots\" is not a uint"},
    };
    for (const Case& k : cases) {
        ItemCatalogue c;
        LogCapture quiet;
        std::string text = "<c>\n<item id=\"0\" name=\"A\">\n<property label=\"Position\" type=\"Vector2\" description=\"\"/>\n" +
                           std::string(k.body) + "\n</item>\n<item id=\"1\" name=\"B\">" +
                           "<property label=\"Position\" type=\"Vector2\" description=\"\"/></item>\n</c>";
        c.read_items_text(text, "res://items.xml");
        ASSERT_EQ(c.errors.size(), 1u) << k.body;
        // rfind with start 0 can match only at the very beginning, so this checks that the message
        // starts with the file and line.
        EXPECT_EQ(c.errors[0].rfind("res://items.xml:4: ", 0), 0u) << c.errors[0];
        EXPECT_NE(c.errors[0].find(k.message), std::string::npos) << c.errors[0];
        // The bad part is skipped; the items are there.
        EXPECT_TRUE(c.item(0) && c.item(1)) << k.body;
        // The faulty line added nothing, not even a property with a default type or value.
        EXPECT_EQ(c.item(0)->properties.size(), 2u) << k.body;  // Position and the name
    }
}

TEST(Catalogue, AnItemWithoutAPositionVectorIsReportedAndLeftOut) {
    ItemCatalogue c;
    LogCapture quiet;
    c.read_items_text("<c>\n\n<item id=\"3\" name=\"A\"><property label=\"Position\" type=\"float\" description=\"\"/></item></c>",
                      "cat.xml");
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0], "cat.xml:3: item 3 has no \"Position\" property of type \"Vector2\"");
    EXPECT_EQ(c.item(3), nullptr) << "left out: nothing could place it or store it in a level";
}

TEST(Catalogue, BrokenXmlAndMissingFileAreReportedWithTheirPlace) {
    ItemCatalogue c;
    LogCapture quiet;
    EXPECT_FALSE(c.read_items_text("<c>\n<item id=\"0\">\n</c>", "cat.xml"));
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0].rfind("cat.xml:3: ", 0), 0u) << c.errors[0];
    EXPECT_FALSE(c.read_items("res://tests/designer/no_such_catalogue.xml"));
    // Looks at the last error, so the check holds whether or not the one from the broken text is
    // still in the list.
    EXPECT_NE(c.errors.back().find("no_such_catalogue.xml"), std::string::npos);
}

TEST(Catalogue, TheShippedCatalogueReadsCleanly) {
    ItemCatalogue c;
    EXPECT_TRUE(c.read_items("res://scenes/menus/level_designer/items.xml"));
    // front() is evaluated only when the check fails, because the macro skips the streamed part on
    // success; the list then has at least one entry.
    EXPECT_TRUE(c.errors.empty()) << c.errors.front();
    for (size_t id = 0; id < c.items.size(); ++id) {
        if (!c.items[id]) continue;
        // Reading without errors does not prove this: the gaps test above accepts an item with
        // neither scene nor texture, so the shipped items are checked for both here.
        EXPECT_FALSE(c.scene(int(id)).empty()) << id;
        EXPECT_FALSE(c.texture(int(id), "Placed").empty()) << id;
    }
}

}  // namespace
}  // namespace pello
