/*
 * Holds the current listener as a never-null, non-owning pointer, so callers need no null check.
 */
#include "Classes/savedata/CSavedataListener.h"

namespace {
CSavedataListener gQuietListener;
CSavedataListener* gListener = &gQuietListener;
}  // namespace

CSavedataListener& SavedataListener() { return *gListener; }

void SetSavedataListener(CSavedataListener* listener) { gListener = listener ? listener : &gQuietListener; }
