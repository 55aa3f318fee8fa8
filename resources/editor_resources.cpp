#include "resources/resources.h"

ResourceTables EditorResources() {
  ResourceTables tables;
  return tables;
}
