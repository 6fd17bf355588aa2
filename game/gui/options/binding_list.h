#pragma once
// BindingList: the column of rebind entries, one per rebindable action in Singleton's
// order, made when the list enters the page (so a new action needs no scene edit).

#include "engine/ui/box_container.h"

namespace pello {

class BindingList : public VBoxContainer {
    PELLO_CLASS(BindingList, VBoxContainer)
public:
    static void bind(ClassBinder<BindingList>& b);

protected:
    void _ready() override;
};

}  // namespace pello
