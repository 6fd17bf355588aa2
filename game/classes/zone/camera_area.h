#pragma once
// CameraArea: the outline a room's camera may look within (the child `CameraArea` of `Main`).
//
// The outline is turned into a solid frame: its bounding rectangle grown by FRAME_MARGIN with
// the outline cut out of it, the hole joined to the outside by a zero-width slit straight up
// from the topmost vertex (so the whole frame is one outline). A small kinematic proxy, whose
// footprint is a diamond as large as the world area the view covers, is moved with sliding
// toward the player every physics step; the frame stops it at the area's borders, and the
// player camera is placed where the proxy is, through a BaseModifier on its position. The
// view therefore follows the player freely inside the area and stops at its edges.
//
// The footprint grows in from nothing over the first 0.2 s of a level. With the
// `disable_limits` option the footprint shrinks to nothing and the camera follows the player
// everywhere; when the option goes off, the proxy returns to where the bounds last held it
// and slides on toward the player from there, so the bounds are back on the next step even
// if the player has walked beyond the frame meanwhile.
//
// Without a room player (the level designer shows the outline) the area stays a drawing.

#include <vector>

#include "engine/core/object_id.h"
#include "engine/math/rect2.h"
#include "engine/render/polygon_2d.h"
#include "game/classes/base_modifier/base_modifier.h"

namespace pello {

class Camera2D;
class CollisionPolygon2D;
class KinematicBody2D;
class Node2D;
class StaticBody2D;

class CameraArea : public Polygon2D {
    PELLO_CLASS(CameraArea, Polygon2D)
public:
    // Width of the frame around the outline's bounding box, in pixels.
    static constexpr double FRAME_MARGIN = 20;
    // Length of the upward cast that finds where the slit meets the frame's outer edge;
    // longer than any room is tall.
    static constexpr double SLIT_RAY_LENGTH = 10000;
    // The footprint grows from 0 to full size at this rate per second (0.2 s).
    static constexpr double FOOTPRINT_GROWTH_RATE = 5;
    // Length of the settling move after the proxy's main move (see _physics_process).
    static constexpr double SETTLE_DISTANCE = 8;
    // Frame and proxy meet on a layer of their own: nothing else collides with either.
    static constexpr uint32_t FRAME_LAYER = 1u << 15;

    CameraArea();
    static void bind(ClassBinder<CameraArea>& b);

    // Builds the frame from `polygon` and installs it as this object's polygon and the
    // frame's collision outline.
    void set_physics_polygon(const std::vector<Vector2>& polygon);
    // The footprint becomes the diamond of `size` (w, h): (0, -h/2), (w/2, 0), (0, h/2), (-w/2, 0).
    void set_hitbox_extends(Vector2 size);
    // Bounding rectangle of `polygon` grown by `margin` on every side.
    static Rect2 get_rect(const std::vector<Vector2>& polygon, double margin);
    // The frame outline for an area outline (see the note at the top).
    static std::vector<Vector2> frame_outline(const std::vector<Vector2>& polygon);

    double window_prev_length = 0;
    double shrink_number = 0;
    bool frozen = false;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void make_parts();
    bool footprint_is_point() const;
    // The footprint's smallest width across any direction; 0 for a point.
    double footprint_narrowest_width() const;
    Node2D* player() const;
    Camera2D* camera() const;
    Vector2 window_size() const;

    StaticBody2D* frame_ = nullptr;
    CollisionPolygon2D* frame_shape_ = nullptr;
    KinematicBody2D* proxy_ = nullptr;
    CollisionPolygon2D* footprint_ = nullptr;
    ObjectId player_;
    ObjectId camera_;
    BaseModifier modifier_;
    // The area's outline, as given (local coordinates).
    std::vector<Vector2> outline_;
    // Where the proxy stood when the bounds were switched off.
    Vector2 bounded_position_;
    bool limits_off_ = false;
    bool active_ = false;
};

}  // namespace pello
