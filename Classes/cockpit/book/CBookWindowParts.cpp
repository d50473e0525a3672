// The book's reach up: the running scene the dish list works for, and the ingredient book, which is the development
// scene's ingredient picker in its reading kind.
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"

void CBookWindow::openDishBook() {
    auto* picker = engine::create<CCookMenu>();
    if (!picker || !parent()) return;
    // Its tutorial hand and the covering of the scene below go to the running scene, as in the other pickers.
    picker->setParentScene(CBaseScene::getCurrentScene());
    parent()->addChild(picker);
    picker->setup(CookMenuKind::Book);
    picker->show(true);
}

void CBookWindow::openStuffBook() {
    // The book opens beside this window, on the window's own parent.
    engine::Node* host = parent() ? parent()->parent() : nullptr;
    auto* book = host ? engine::create<CNeoStuffWindow>() : nullptr;
    if (!book) return;
    book->setup(CNeoStuffWindow::KindBook);
    host->addChild(book);
    book->show(true);
}
