/*
 * Looks the session up by name under Singleton and makes it on the first call, so each later
 * designer scene gets the same node back.
 */
#include "game/scenes/menus/level_designer/designer_session.h"

#include "engine/core/class_binder.h"
#include "game/classes/global/singleton.h"

namespace pello {

void DesignerSession::bind(ClassBinder<DesignerSession>& b) { b.field("file_path", &DesignerSession::file_path); }

DesignerSession* DesignerSession::of(Node& node) {
    Singleton* singleton = Singleton::of(node);
    if (!singleton) return nullptr;
    if (auto* found = dynamic_cast<DesignerSession*>(singleton->get_node_or_null(NODE_NAME))) return found;
    auto made = std::make_unique<DesignerSession>();
    // Named before it is added, so the next call's lookup finds it.
    made->set_name(NODE_NAME);
    return singleton->add_child(std::move(made));
}

}  // namespace pello
