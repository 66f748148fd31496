// The dialogue scripts of the story scenes.
#pragma once

void WriteStory();
