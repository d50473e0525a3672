// The job list's way into the store. Until the store is built, "ストアへ" only closes the message.
#include "Classes/scenes/home/window/CJobListWindow.h"

void CJobListWindow::openStoreJobs() {}
