#pragma once
// LdPolygon: a water body or a camera area as the level designer shows it while editing: its
// outline, filled translucent (water blue, camera areas a pale frame colour), with a click
// area of the same shape on the designer's click layer so the selection finds it like an
// item. Test play makes the real water body or camera area from the outline.
//
// Like a terrain polygon it stands at the top-left of its points' box, its outline relative
// to that, first point repeated at the end.

#include "engine/render/polygon_2d.h"
#include "game/classes/serializers/level_settings.h"

namespace pello {

class Area2D;
class CollisionPolygon2D;

class LdPolygon : public Polygon2D {
    PELLO_CLASS(LdPolygon, Polygon2D)
public:
    static constexpr Color WATER_COLOR{0.25f, 0.55f, 1.0f, 0.45f};
    static constexpr Color CAMERA_COLOR{1.0f, 0.85f, 0.35f, 0.18f};

    LdPolygon();
    static void bind(ClassBinder<LdPolygon>& b);

    PolygonKind get_kind() const { return kind_; }
    void set_kind(PolygonKind kind);
    void set_glowing(bool on);
    bool is_glowing() const { return glowing_; }

protected:
    void _process(double delta) override;
    void _draw() override;

private:
    void refresh();
    PolygonKind kind_ = PolygonKind::WATER;
    bool glowing_ = false;
    std::vector<Vector2> shaped_;
    Area2D* click_area_ = nullptr;
    CollisionPolygon2D* click_shape_ = nullptr;
};

}  // namespace pello
