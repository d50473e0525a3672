#include "Classes/scenes/home/window/CMemorialItemWindow.h"

void CMemorialItemWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    bindCloseButton(layout);
}

bool CMemorialItemWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMemorialItemWindowLayer>("CMemorialItemWindow", Beside::Closes);
    return mLayer != nullptr;
}
