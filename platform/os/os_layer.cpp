/*
 * Stores a copy of the handed services until stop resets them to empty.
 */
#include "platform/os/os_layer.h"

namespace {
OsServices handed;
}

void startOsLayer(const OsServices& services) { handed = services; }

void stopOsLayer() { handed = {}; }

const OsServices& osServices() { return handed; }
