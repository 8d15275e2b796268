#pragma once

// The teach table's operations: the rearrangement between 2D and 3D, teaching the values on
// show into a row, and the resets of the teach, group and hold tables.

// On a CALCULATION MODE change: takes the panels into the blocks and, when the change
// crosses between 2D and 3D, moves every row's cells to the new meaning in the table.
void RearrangeTeachColumns();

// Writes the record's X/Y/INT (s/i/M) into teach row No. with the default tolerances (in the
// THD modes the two thresholds into teach rows 0 and 1), advances No. when auto-increment is
// on, and in automatic colour mode gives row No. the current colour. Uses the modes and
// No. as their controls show them.
void TeachDataToRow();

// No. := 0, every value cell := 1, and every plot of the colour graphs deleted. The blocks
// follow at the next PanelsToBlock.
void ResetTeachTable();
// Every group cell := 0 on white.
void ResetGroupTable();
// Every hold cell, HOLD FAIL included, := the reset value.
void ResetHoldTable();
