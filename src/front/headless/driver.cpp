// pakuso-headless: the game with no window and no sound device (README, "The headless driver").
#include "front/headless/run.h"

int main(int argc, char** argv) {
    return RunHeadless(argc, argv, ProgramHeadless, nullptr);
}
