/*
 * Publishes Probe's members under the string names that scene text uses, and registers the probe
 * kinds with ClassDB so that they can be found by type name.
 */
#include "tests/scene/probe_nodes.h"

namespace pello::test {

void Probe::bind(ClassBinder<Probe>& b) {
    b.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("title", &Probe::title)
        .field("on", &Probe::on)
        .field("offset", &Probe::offset)
        .field("area", &Probe::area)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("items", &Probe::items)
        .field("extra", &Probe::extra)
        .field("shape", &Probe::shape)
        .field("texture", &Probe::texture)
        .method("hit", &Probe::hit)
        .signal("fired", {"amount"});
}

// Called from the fixture's SetUp, so later tests in one process register the same kinds again.
void register_probe_types() {
    ClassDB::register_class<Node>();
    ClassDB::register_class<Probe>();
    ClassDB::register_class<ProbeShape>();
    ClassDB::register_class<Texture>();
}

}  // namespace pello::test
