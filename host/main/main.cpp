// The game on the desktop: one window, the saves in the user's data folder, and the frame loop.
#include "host/desktop/DesktopGame.h"

int main() { return host::runDesktopGame(); }
