// The shared records of the items and their stage list: defined here, below every part that reads
// and writes them.
#include "game_state/item.h"

ItemSlot ItemTable[ItemCapacity];
ItemListEntry ItemList[ItemCapacity];
