/*
 * Owns the single installed host; installing another one destroys the one before.
 */
#include "THost.h"

namespace {

std::unique_ptr<THost>& Slot()
{
    static std::unique_ptr<THost> Host;
    return Host;
}

} // namespace

void InstallHost(std::unique_ptr<THost> Host) { Slot() = std::move(Host); }

THost* InstalledHost() { return Slot().get(); }
