#include "resources/resources.h"

// Not filled yet.
ResourceTables DialogResources() { return {}; }
