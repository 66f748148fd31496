// The pictures of the demo data.
#pragma once

#include "canvas.h"

void WritePlayerArt();
void WriteEnemyArt();
void WriteBossArt();
void WriteWorldArt();  // tiles and stage backgrounds
void WriteScreenArt(); // title, splash, end screens, story pictures, items, effects
