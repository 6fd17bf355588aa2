#pragma once
// Telescoping: a platform of two end pieces and `width` middle segments, whose collision
// rectangle and safety net follow the width.
//
// The parts are found by exported paths; a missing one is skipped. With w middle segments
// the middle picture is 16 w wide from -8 w, the ends sit at -8 w and +8 w, and the
// collision half-width is 8 w + 15 (half a segment per segment plus the ends' reach), so a
// width of 0 is just the two ends touching. When the node itself is a solid, disabling turns
// its layer bit 0 off; the safety net stops either way.

#include <string>

#include "engine/physics/static_body_2d.h"

namespace pello {

class Area2D;
class CollisionShape2D;
class Node2D;

class Telescoping : public StaticBody2D {
    PELLO_CLASS(Telescoping, StaticBody2D)
public:
    static void bind(ClassBinder<Telescoping>& b);

    int get_width() const { return width; }
    virtual void set_width(int value);
    bool get_disabled() const { return disabled; }
    virtual void set_disabled(bool value);
    // Half-width of the collision rectangle for the current width.
    double collision_half_width() const;

    std::string _safety_net_path = "SafetyNet";
    std::string _collision_path = "Collision";
    std::string _left_end_path = "LeftEnd";
    std::string _right_end_path = "RightEnd";
    std::string _middle_section_path = "MiddleSection";
    double middle_segment_width = 16;
    double end_segment_width = 8;
    double end_collision_width = 15;

protected:
    void _ready() override;

    Area2D* safety_net() const;
    CollisionShape2D* collision_shape() const;
    // Sets the half-width of a rectangle shape, keeping its height.
    static void set_half_width(CollisionShape2D* shape, double half_width);

    int width = 1;
    bool disabled = false;
};

}  // namespace pello
