// talvexscope10: the operator program, version 1.0 (31 teach rows, one frame).

#include "app/shell.h"
#include "panels/version_profile.h"

int main(int argc, char** argv) {
    return RunTalvexProgram(kVersion10, argc, argv);
}
