/*
 * Gives the program its one transfer selection, made on first call.
 */
#include "params/transfer_state.h"

TransferSelection& Transfer() {
    static TransferSelection selection;
    return selection;
}
