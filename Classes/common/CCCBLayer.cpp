/*
 * Wraps each named action so that a closed gate, asked at every press, stops both click and
 * action.
 */
#include "Classes/common/CCCBLayer.h"

#include "Classes/common/CVendraSound.h"

void CLayoutBindings::add(std::string_view name, Action action, bool click) {
    mBindings.handler(name, [active = mActive, action = std::move(action), click](engine::Node& sender) {
        if (active && !active()) return;
        if (click) PlaySe(CVendraSound::SeClick);
        action(sender);
    });
}
