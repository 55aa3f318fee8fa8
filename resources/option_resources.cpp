#include "resources/resources.h"

ResourceTables OptionResources() {
  ResourceTables tables;
  return tables;
}
