#pragma once
// LevelInfo: the pause menu's page while no tab is down: the level's name. English shows it
// in capitals in the display font RUBY; other languages keep their own casing (and accents,
// which RUBY lacks) in BYLIGHT.

#include <memory>
#include <string>

#include "engine/ui/control.h"

namespace pello {

class Font;

class LevelInfo : public Control {
    PELLO_CLASS(LevelInfo, Control)
public:
    static constexpr const char* RUBY = "res://fonts/ruby/ruby.font";
    static constexpr const char* BYLIGHT = "res://fonts/bylight/bylight.font";
    // The lobby's name (a translation key); a course's room shows its course's name.
    static constexpr const char* LOBBY_NAME = "Castle Lobby";

    static void bind(ClassBinder<LevelInfo>& b);

    // Sets the name's font and casing for the current locale.
    void refresh_caps();
    // True for locales whose name shows in capitals ("en", "en-GB", ...).
    static bool uses_caps(const std::string& locale);

    // The translation key of the level's name; empty takes it from the course list (the name
    // of the course the room belongs to, or the lobby's), else from the room itself.
    std::string level_name;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    std::string name_for_room() const;
    std::shared_ptr<Font> ruby_;
    std::shared_ptr<Font> bylight_;
    int applied_caps_ = -1;
};

}  // namespace pello
