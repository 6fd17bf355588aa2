#pragma once
// FlagServer: remembers, per room, which objects have been used up (collected coins and
// pickups, coins already dropped), so they stay gone when the room is entered again.
//
// A room is the file path of the current scene. Objects claim small ids while they are set
// up, in scene order, so the same object gets the same id on every visit; every warp resets
// the counter. A global node, reachable by name from every scene.

#include <map>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object_id.h"

namespace pello {

class FlagServer : public Node {
    PELLO_CLASS(FlagServer, Node)
public:
    static void bind(ClassBinder<FlagServer>& b);

    // The global instance in the tree of `node`; null outside a game tree.
    static FlagServer* of(const Node& node);

    // The current room's next id; a first claim in a room starts as false.
    int claim_flag_id();
    // That many successive claims, in order.
    std::vector<int> claim_flag_id_array(int count);
    bool get_flag_state(int id) const;
    void set_flag_state(int id, bool state);
    // Called by every warp: the next room's objects count from 0 again.
    void reset_assign_id() { _assign_id = 0; }
    // Forgets every flag of every room.
    void reset_flag_dict() { _flag_dict.clear(); }
    // Forgets every flag of every room once the current room has been left: until the scene
    // changes, its objects may still be collected in the step under way, and what they record
    // must land in their room's flags (and go with the rest) rather than in a cleared list.
    void reset_flag_dict_on_leaving();

    int _assign_id = 0;
    std::map<std::string, std::vector<bool>> _flag_dict;

private:
    std::string room_id() const;
    // Applies a reset waiting for the room to be left, once it has been.
    void settle_reset();

    // The scene whose leaving clears every flag; none when no reset waits.
    ObjectId reset_on_leaving_;
};

}  // namespace pello
