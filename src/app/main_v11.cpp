// talvexscope11: the operator program, version 1.1.

#include "app/shell.h"
#include "panels/version_profile.h"

int main(int argc, char** argv) {
    return RunTalvexProgram(kVersion11, argc, argv);
}
