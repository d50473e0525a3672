// The book's way to the ingredient book, which is the development scene's ingredient picker in its reading kind.
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"

void CBookWindow::openStuffBook() {
    // The book opens beside this window, on the window's own parent.
    engine::Node* host = parent() ? parent()->parent() : nullptr;
    auto* book = host ? engine::create<CNeoStuffWindow>() : nullptr;
    if (!book) return;
    book->setup(CNeoStuffWindow::KindBook);
    host->addChild(book);
    book->show(true);
}
