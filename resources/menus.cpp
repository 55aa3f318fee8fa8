#include "resources/resources.h"

// Not filled yet.
ResourceTables MenuResources() { return {}; }
