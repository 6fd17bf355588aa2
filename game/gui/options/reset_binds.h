#pragma once
// ResetBinds: puts back the bindings the game started with (before the player's file was
// read) and writes them as the player's file.

#include "engine/ui/button.h"

namespace pello {

class ResetBinds : public Button {
    PELLO_CLASS(ResetBinds, Button)
public:
    static void bind(ClassBinder<ResetBinds>& b);

protected:
    void _pressed() override;
};

}  // namespace pello
