/*
 * Expands the role list into id and name pairs and registers the whole table with the run-time
 * layer.
 */
#include "panels/roles.h"

#include "platform/panels.h"

void RegisterControlRoles() {
    static const ControlName names[] = {
#define TALVEX_ROLE_NAME(name) {name, #name},
        TALVEX_CONTROL_ROLES(TALVEX_ROLE_NAME)
#undef TALVEX_ROLE_NAME
    };
    RegisterControlNames(names, static_cast<int>(sizeof names / sizeof names[0]));
}
