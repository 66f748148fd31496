// The cache of turned pictures (turned_cache.cpp), for KitHostMemoryInUse.
#pragma once

long long KitTurnedBytes();
