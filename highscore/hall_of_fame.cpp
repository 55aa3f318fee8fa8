// Placeholder until the Hall of Fame lands: records nothing.
#include "highscore/hall_of_fame.h"

void EnterHighscore(WORD, WORD) {}
void ShowHighscores() {}
