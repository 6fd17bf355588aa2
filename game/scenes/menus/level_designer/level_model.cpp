/*
 * Turns the bytes of a level file into a LevelModel by letting the Serializer drive the model as
 * its LevelFileDesigner. The reader gets adapters from create_item and create_terrain, fills them,
 * and gives them back through add_item and add_terrain, which move the plain values out into
 * `items` and `polygons`. An item adapter asks its model for the property layout as soon as it
 * gets a number. Adapters of items are reused, so one must be emptied before it goes out again.
 */
#include "game/scenes/menus/level_designer/level_model.h"

#include <typeinfo>

#include "game/classes/serializers/serializer.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"

namespace pello {

namespace {

// The file's values go into the item's slots, laid out for its kind when the reader gives
// the item its number.
class ModelItem final : public LevelFileItem {
public:
    explicit ModelItem(const LevelModel& model) : model_(&model) {}
    const LevelModel* model() const { return model_; }
    LevelModel::Item item;
    int get_item_id() const override { return item.id; }
    void set_item_id(int id) override {
        item.id = id;
        // A blank item simply gets the layout for its number. One that already holds values has
        // them carried over by label into the new layout, so changing the number does not lose
        // them.
        if (item.values.blank()) {
            item.values = ItemValues(model_->get_item_properties(id));
            return;
        }
        Dictionary held = item.values.to_dictionary();
        item.values = ItemValues(model_->get_item_properties(id));
        for (auto& [label, value] : held) item.values.set(label, std::move(value));
    }
    const Dictionary& get_properties() const override {
        // The slots are the real store; this dictionary is rebuilt on every call. The returned
        // reference shows the values as of the latest call, and a later call overwrites it.
        shown_ = item.values.to_dictionary();
        return shown_;
    }
    void set_property(const std::string& label, Variant value) override { item.values.at(label) = std::move(value); }
    bool takes_records() const override { return true; }
    void set_record(const std::vector<const std::string*>& labels, std::vector<Variant>&& values) override {
        // The slots are offered the record as a whole first; the base class's way takes over when
        // they refuse it.
        if (!item.values.take_all(labels, values)) LevelFileItem::set_record(labels, std::move(values));
    }
    void set_placed_texture(const std::string&) override {}
    void set_item_position(Vector2 position) override { item.position = position; }

private:
    const LevelModel* model_;
    mutable Dictionary shown_;
};

class ModelPolygon : public LevelFileTerrain {
public:
    LevelModel::Polygon polygon;
    const std::vector<Vector2>& get_outline() const override { return polygon.points; }
    void set_outline(std::vector<Vector2> outline) override { polygon.points = std::move(outline); }
    // The outline is already in level coordinates, so the offset is zero.
    Vector2 get_level_position() const override { return {}; }
    int get_drawing_order() const override { return polygon.z_index; }
    void set_drawing_order(int z_index) override { polygon.z_index = z_index; }
    void set_terrain_material(uint32_t material) override { polygon.material = material; }
    uint32_t get_terrain_material() const override { return polygon.material; }
    PolygonKind get_polygon_kind() const override { return polygon.kind; }
    void set_polygon_kind(PolygonKind kind) override { polygon.kind = kind; }
};

}  // namespace

std::optional<LevelModel> LevelModel::read(const Bytes& bytes, const ItemCatalogue& catalogue, std::string* error) {
    LevelModel model(catalogue);
    Serializer serializer;
    serializer.quiet = true;
    serializer.load_buffer(bytes, model);
    model.version = serializer.version_read;
    // Reading without an error is not enough, the reader must also stop exactly at the end: a
    // 120-byte buffer with the pointer at 118 is refused.
    if (serializer.read_failed() || serializer.pointer != int64_t(bytes.size())) {
        if (error)
            *error = serializer.logged_errors.empty() ? "the data does not end where the level does"
                                                      : serializer.logged_errors.front();
        return std::nullopt;
    }
    // The result does not take over the spare adapter, which still points at this local model (see
    // SpareItem).
    return model;
}

std::string LevelModel::item_name(int id) const {
    const CatalogueItem* entry = catalogue_->item(id);
    // A catalogue entry with an empty name also falls back to its number.
    return entry && !entry->name.empty() ? entry->name : "#" + std::to_string(id);
}

const std::vector<CatalogueProperty>* LevelModel::get_item_properties(int item_id) const {
    const CatalogueItem* entry = catalogue_->item(item_id);
    // Points into the catalogue, which must outlive the model; null for a number it does not know.
    return entry ? &entry->file_properties : nullptr;
}

const std::string& LevelModel::get_placed_texture(int item_id) const {
    return catalogue_->texture(item_id, ItemCatalogue::PLACED);
}

// The reader hands every item back at once; one adapter serves them all.
std::unique_ptr<LevelFileItem> LevelModel::create_item() {
    // Moving the spare out empties the slot, so a second call before the next add_item makes a
    // fresh adapter instead of sharing one.
    if (spare_item_.item) return std::move(spare_item_.item);
    return std::make_unique<ModelItem>(*this);
}

std::unique_ptr<LevelFileTerrain> LevelModel::create_terrain() { return std::make_unique<ModelPolygon>(); }

void LevelModel::add_item(std::unique_ptr<LevelFileItem> item) {
    // The exact type match is what makes the static_cast below valid; null and other kinds of item
    // are dropped.
    if (!item || typeid(*item) != typeid(ModelItem)) return;
    auto& adapter = static_cast<ModelItem&>(*item);
    items.push_back(std::move(adapter.item));
    // Without this reset the next item would start with leftovers of this one, such as its number
    // and position.
    adapter.item = Item();
    // Only an adapter that asks this very model for layouts is kept; one made by another model is
    // freed on return.
    if (adapter.model() == this) spare_item_.item = std::move(item);
}

void LevelModel::add_terrain(std::unique_ptr<LevelFileTerrain> terrain) {
    // The cast gives null for a null pointer or another type, and nothing is added then.
    if (auto* m = dynamic_cast<ModelPolygon*>(terrain.get())) polygons.push_back(std::move(m->polygon));
}

}  // namespace pello
