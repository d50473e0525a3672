// The book's way to the ingredient book, which comes with the development scene's pickers; until it does, the
// ingredient button only clicks.
#include "Classes/cockpit/book/CBookWindow.h"

void CBookWindow::openStuffBook() {}
