#pragma once
// The global objects of the core services. They exist from InitCoreGlobals to FreeCoreGlobals,
// which the program calls at start-up and in its exit routine; the configuration store is the
// first object created and the first one released.

class ConfigStore;

// The one configuration store of the program; every subsystem keeps its sections in it.
ConfigStore& ConfigObject();

void InitCoreGlobals();
void FreeCoreGlobals();
