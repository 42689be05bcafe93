#include "core/Globals.h"

#include "core/config/ConfigStore.h"

#include <cassert>
#include <memory>

namespace {
std::unique_ptr<ConfigStore> gConfigObject;
}

ConfigStore& ConfigObject()
{
    assert(gConfigObject && "used before InitCoreGlobals or after FreeCoreGlobals");
    return *gConfigObject;
}

void InitCoreGlobals()
{
    gConfigObject = std::make_unique<ConfigStore>();
}

void FreeCoreGlobals()
{
    // Destroying the store closes the ini file and releases its lock.
    gConfigObject.reset();
}
