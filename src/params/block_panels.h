#pragma once

// The exchange between the parameter blocks (params/parameter_block.h) and the panels
// that show them: the parameter page, the groups page (COLOR GROUP, group table, hold
// table) and the teach page (teach table).
//
// Between transfers the panels are the working copy; the blocks follow them only at
// PanelsToBlock, and BlockToPanels shows what a GET brought.

// Reads the 17 parameter words and the teach rows of the running version from the panels
// into the blocks. HOLD FAIL (word 4) comes from the first hold cell. The spare word of
// every row is left as it is. A control that cannot be read leaves its word unchanged.
void PanelsToBlock();

// Writes the blocks into the panels. EXTERN TEACH goes first and the TRIGGER list is made
// to hold the trigger modes it allows, so that the TRIGGER word finds its item. The
// layout rules are not run here; GET runs them afterwards. A value that a list does not
// offer gets an item of its own, labelled with the number, so that it is shown and the next
// PanelsToBlock reads it back unchanged; such an item goes again when a later load brings
// another value.
void BlockToPanels();
