#include "resources/resources.h"

// Not filled yet.
ResourceTables ImageResources() { return {}; }
