#include "resources/resources.h"

ResourceTables HighscoreResources() {
  ResourceTables tables;
  return tables;
}
