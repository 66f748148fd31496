// --watch: the current stage's files looked at four times a second (as the data's layers resolve
// them: a mod's own where it has one); when one changed on disk the stage is read again and goes
// on where the hero stands.
#pragma once

void WatchStageFiles(int frame);
