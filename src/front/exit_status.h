// The exit statuses of the programs (the game, the headless driver, the data check).
#pragma once

enum {
    ExitDone = 0,
    ExitFailed = 1,     // no data folder, a file that cannot be read or written, a recording left
                        // incomplete, problems found by the data check, a game that cannot start
    ExitBadCommand = 2, // the command line is wrong (the usage follows)
    ExitVerdict = 3,    // the driver's soak or autopilot did not hold
};
