/*
 * Keeps the water's top edge as a row of vertices and moves it with a ripple and running waves.
 * set_outline builds the resting points, the current points and the surface map, whose keys index
 * both lists. Each advance shrinks and moves the waves, sums their bumps into offsets_, then
 * writes rest height, ripple and offset together into surface_ and points_. Set water_segment_size
 * before calling set_outline, which cuts the edge with it; add_offsets divides by the same value.
 */
#include "game/classes/water/water_surface.h"

#include <algorithm>
#include <cmath>

namespace pello {

namespace {

bool runs_plus_x(Vector2 from, Vector2 to) { return to.y == from.y && to.x > from.x; }

double sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

std::vector<Vector2> WaterSurface::subdivide_surface(const std::vector<Vector2>& outline, double spacing) {
    std::vector<Vector2> out;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 v = outline[i];
        Vector2 next = outline[(i + 1) % n];
        out.push_back(v);
        if (spacing <= 0 || !runs_plus_x(v, next)) continue;
        // An edge from x = 0 to 50 at spacing 20 gives 0, 20, 40 and 50; the next round adds 50
        // again as its own start.
        for (double x = v.x + spacing; x < next.x; x += spacing) out.push_back({x, v.y});
        out.push_back(next);
    }
    return out;
}

std::map<int, Vector2> WaterSurface::find_surface(const std::vector<Vector2>& points) {
    std::map<int, Vector2> out;
    const int n = int(points.size());
    for (int i = 0; i < n; ++i) {
        Vector2 prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
        if (runs_plus_x(here, next) || runs_plus_x(prev, here)) out[i] = here;
    }
    return out;
}

void WaterSurface::set_outline(const std::vector<Vector2>& outline) {
    rest_points_ = subdivide_surface(outline, water_segment_size);
    points_ = rest_points_;
    surface_ = find_surface(points_);
}

int WaterSurface::nearest_surface_vertex(Vector2 point) const {
    int best = -1;
    double best_d = 0;
    for (const auto& [index, p] : surface_) {
        double d = p.distance_squared_to(point);
        if (best < 0 || d < best_d) {
            best = index;
            best_d = d;
        }
    }
    return best;
}

int WaterSurface::create_wave(Vector2 point, double speed) {
    int vertex = nearest_surface_vertex(point);
    if (vertex < 0) return 0;
    WaterWave w;
    w.id = ++wave_id_counter;
    w.current_position = point;
    w.current_vertex_key = vertex;
    // With the nearest vertex as its next one too, a wave that starts short of it runs there
    // first, and one already past it goes on to the following vertex.
    w.next_vertex_key = vertex;
    w.speed = speed;
    waves.push_back(w);
    return w.id;
}

// The pointer leads into `waves`, so it must not be kept once a wave is added or dropped.
WaterWave* WaterSurface::find_wave(int id) {
    for (WaterWave& w : waves)
        if (w.id == id) return &w;
    return nullptr;
}

int WaterSurface::next_vertex(const WaterWave& wave) const {
    int c = (wave.speed >= 0 ? 1 : -1) * wave.direction;
    if (is_surface_vertex(wave.current_vertex_key + c)) return wave.current_vertex_key + c;
    if (is_surface_vertex(wave.current_vertex_key - c)) return wave.current_vertex_key - c;
    return wave.current_vertex_key;
}

void WaterSurface::advance_wave(WaterWave& wave, double dt) {
    double step = wave.speed * wave.direction * dt;
    wave.current_position.x += step;
    wave.travelled_distance += std::abs(step);

    double motion = wave.speed * wave.direction;
    auto next = surface_.find(wave.next_vertex_key);
    if (next == surface_.end()) return;
    double next_x = next->second.x;
    if ((motion >= 0 && wave.current_position.x >= next_x) || (motion <= 0 && wave.current_position.x <= next_x)) {
        wave.current_vertex_key = wave.next_vertex_key;
        wave.next_vertex_key = next_vertex(wave);
        // Past the surface's end the next vertex lies behind: the wave turns back.
        double ahead = wave.next_vertex_key >= wave.current_vertex_key ? 1 : -1;
        // Turning back flips speed and leaves direction alone: at key 0 with speed 100 and
        // direction -1, the next key is 1, so ahead is 1, the motion's sign is -1 and speed
        // becomes -100.
        wave.speed *= ahead * sign_of(motion);
    }
}

void WaterSurface::add_offsets(const WaterWave& wave) {
    const int current = wave.current_vertex_key;
    // Width 32 at spacing 20 gives k = 1.6: around key 5 the range is 4 and 5, where the half sine
    // is 0 and 1.
    double k = wave.width / water_segment_size;
    int from = int(std::round(current - k / 2));
    int to = int(std::round(current + k / 2));
    for (int i = current; i >= from; --i) {
        if (!is_surface_vertex(i)) {
            from = i + 1;
            break;
        }
    }
    for (int i = current; i <= to - 1; ++i) {
        if (!is_surface_vertex(i)) {
            // The range ends before the first vertex that is not on the surface.
            to = i;
            break;
        }
    }
    const int n = to - from;
    for (int i = from, j = 0; i < to; ++i, ++j)
        offsets_[i] += -std::sin(double(j) / n * PI) * wave.height * wave.height_direction;
}

void WaterSurface::advance(double dt, double range_left, double range_right, double origin_x) {
    elapsed_time += dt;
    offsets_.clear();

    // Every wave moves this frame, also those that end in it (they add nothing).
    std::vector<int> ended;
    for (WaterWave& w : waves) {
        w.height -= w.reduce * dt;
        w.width -= w.reduce_width * dt;
        if (w.height <= WAVE_END_SIZE || w.width <= WAVE_END_SIZE) {
            w.height = 0;
            ended.push_back(w.id);
        }
        advance_wave(w, dt);
        add_offsets(w);
    }
    // Dropped after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(waves, [&](const WaterWave& w) { return std::find(ended.begin(), ended.end(), w.id) != ended.end(); });

    const WaterWaveProperties& p = surface_wave_properties;
    for (auto& [index, point] : surface_) {
        double gx = point.x + origin_x;
        if (gx >= range_right) break;
        if (gx < range_left) continue;
        double ripple = p.width != 0 ? std::sin(gx * PI / p.width + elapsed_time * TAU * p.speed) * p.height : 0;
        auto off = offsets_.find(index);
        // Starting from the rest height keeps offsets from piling up over frames. Vertices outside
        // the range keep the height they last had.
        point.y = rest_points_[size_t(index)].y + ripple + (off != offsets_.end() ? off->second : 0);
        points_[size_t(index)] = point;
    }
}

}  // namespace pello
