#include "Classes/common/CCCBLayer.h"

#include "Classes/common/CVendraSound.h"

void CLayoutBindings::buttonWhileActive(std::string_view name, Action action) {
    mBindings.handler(name, [active = mActive, action = std::move(action)](engine::Node& sender) {
        if (active && !active()) return;
        PlaySe(CVendraSound::SeClick);
        action(sender);
    });
}

void CLayoutBindings::quietButtonWhileActive(std::string_view name, Action action) {
    mBindings.handler(name, [active = mActive, action = std::move(action)](engine::Node& sender) {
        if (active && !active()) return;
        action(sender);
    });
}
