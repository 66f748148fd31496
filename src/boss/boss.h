// The bosses and their bullet patterns.
#pragma once

void UpdateBoss();
void DrawBoss();
void UpdateBossBullets();
void DrawBossBullets();
