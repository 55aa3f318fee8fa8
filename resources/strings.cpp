#include "resources/resources.h"

// Not filled yet.
ResourceTables StringTable() { return {}; }
