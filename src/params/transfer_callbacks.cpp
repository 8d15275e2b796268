#include "params/transfer.h"

void RegisterTransferCallbacks() {}
