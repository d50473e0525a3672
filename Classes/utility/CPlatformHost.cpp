/*
 * Keeps the installed host in one process-wide pointer, which is never null.
 */
#include "Classes/utility/CPlatformHost.h"

namespace {
CPlatformHost gBareHost;
CPlatformHost* gHost = &gBareHost;
}  // namespace

CPlatformHost& PlatformHost() { return *gHost; }

void SetPlatformHost(CPlatformHost* host) { gHost = host ? host : &gBareHost; }
